#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/printer_port.h"

// A label rendered into a document that then goes to a print queue: the
// bytes go to the renderer, which writes the document into a private
// temporary folder; when the label is finished the document is handed to the
// queue and the folder removed.
class RenderedQueuePort : public PrinterPort {
public:
    // renderer takes the printer bytes and writes the document to documentPath
    // inside folder (a folder this port owns and removes); queue takes the document.
    RenderedQueuePort(std::unique_ptr<PrinterPort> renderer, std::unique_ptr<PrinterPort> queue, std::string folder,
                      std::string documentPath);
    // Removes the temporary folder and what is in it.
    ~RenderedQueuePort() override;
    RenderedQueuePort(const RenderedQueuePort&) = delete;
    RenderedQueuePort& operator=(const RenderedQueuePort&) = delete;

    // Passes the title on to the queue.
    void setJobTitle(std::string_view labelTitle) override;
    // Hands the bytes to the renderer.
    void write(const char* bytes, std::size_t size) override;
    // Finishes the renderer, then sends its document to the queue; false when
    // either failed. A renderer that was given nothing sends nothing.
    bool finish() override;
    // The renderer's failure, else the document's, else the queue's; empty while none.
    const std::string& error() const override;

private:
    void removeFolder();

    std::unique_ptr<PrinterPort> renderer_;
    std::unique_ptr<PrinterPort> queue_;
    std::string folder_;
    std::string documentPath_;
    std::string error_;
    bool wroteAnything_ = false;
    bool finished_ = false;
};

// A fresh private folder for temporary files (under TMPDIR, else /tmp), or
// the empty text with errorText set when none can be made.
std::string makePrivateFolder(std::string& errorText);
