#pragma once
// A label rendered into a document that then goes to a print queue.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "output/basic_sink.h"
#include "platform/file_writing.h"

// A label rendered into a document that then goes to a print queue: the
// bytes go to the renderer, which writes the document into a private
// temporary folder; when the label is finished the document is handed to the
// queue and the folder removed.
class RenderedQueueSink : public BasicSink {
public:
    // renderer takes the printer bytes and writes the document to documentPath,
    // the file folder keeps; queue takes the document. The folder goes with the sink.
    RenderedQueueSink(std::unique_ptr<Sink> renderer, std::unique_ptr<Sink> queue, PrivateFolder folder,
                      std::string documentPath);

    // Passes the title on to the queue.
    void setJobTitle(std::string_view labelTitle) override;
    // What the renderer said besides a failure.
    std::vector<std::string> notes() const override { return renderer_->notes(); }

private:
    // Hands the bytes to the renderer.
    void deliver(const char* bytes, std::size_t size) override;
    // Finishes the renderer, then sends its document to the queue; a failure
    // when either failed: the renderer's, else the document's, else the
    // queue's. A renderer that was given nothing sends nothing.
    void end() override;
    // Stops the renderer and sends nothing to the queue; true.
    bool drop() override;

    std::unique_ptr<Sink> renderer_;
    std::unique_ptr<Sink> queue_;
    PrivateFolder folder_;
    std::string documentPath_;
    bool wroteAnything_ = false;
};
