#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <sys/types.h>

#include "platform/printer_port.h"

// A printer that is another program: the bytes go to the standard input of
// a helper started at the first byte, as git runs its remote helpers, and
// the helper's exit status says whether it did its job. The helper reads
// all its input before it says anything on standard error; that is what
// keeps the two pipes from blocking each other.
class HelperPrinterPort : public PrinterPort {
public:
    // A port that will run program (a path) with arguments, which writes the
    // file document when one is named; nothing is started yet.
    HelperPrinterPort(std::string program, std::vector<std::string> arguments, std::string document = {});
    // Ends the helper's input and waits for it, reporting nothing.
    ~HelperPrinterPort() override;
    HelperPrinterPort(const HelperPrinterPort&) = delete;
    HelperPrinterPort& operator=(const HelperPrinterPort&) = delete;

    // Starts the helper on the first non-empty call, then passes the bytes
    // on in blocks; after the first failure every further byte is dropped.
    void write(const char* bytes, std::size_t size) override;
    // Ends the helper's input and waits for it; false when it could not be
    // started or fed, or did not exit with status 0. A helper that was never
    // given a byte is not started. A second call gives the same answer.
    bool finish() override;
    // The helper's last line on standard error without its "name: " prefix,
    // e.g. "cannot create out/label.pdf: No such file or directory"; else
    // how it ended. Empty while nothing has failed.
    const std::string& error() const override;
    // The document, when it is named and exists already.
    std::vector<FileIdentity> destinationFiles() const override;

private:
    bool start();
    void flush();
    // Closes the helper's input, collects its messages and its exit status.
    void wait();
    void fail(const std::string& message);

    std::string program_;
    std::vector<std::string> arguments_;
    std::string document_;
    std::string buffer_;
    std::string error_;
    int input_ = -1;     // the helper's standard input
    int messages_ = -1;  // the helper's standard error
    pid_t child_ = -1;
    bool finished_ = false;
};
