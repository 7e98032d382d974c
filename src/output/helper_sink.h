#pragma once
// A sink that is another program: the bytes go to its standard input.

#include <cstddef>
#include <string>
#include <vector>

#include "output/basic_sink.h"
#include "platform/file_writing.h"
#include "platform/process.h"

// An output that is another program: the bytes go to the standard input of
// a helper started at the first byte, as git runs its remote helpers, and
// the helper's exit status says whether it did its job. The helper reads
// all its input before it says anything on standard error; that is what
// keeps the two pipes from blocking each other.
class HelperSink : public BasicSink {
public:
    // A sink that will run program (a path) with arguments, which writes the
    // file document when one is named and signs its lines on standard error
    // "signature: " (by default with its own file name); nothing is started yet.
    HelperSink(std::string program, std::vector<std::string> arguments, std::string document = {},
               std::string signature = {});
    // Ends the helper's input and waits for it, reporting nothing.
    ~HelperSink() override;
    HelperSink(const HelperSink&) = delete;
    HelperSink& operator=(const HelperSink&) = delete;

    // The document, when it is named and exists already.
    std::vector<FileIdentity> destinationFiles() const override;
    // Every line the helper wrote on standard error, its signature dropped,
    // except the one that became the failure.
    std::vector<std::string> notes() const override { return notes_; }

private:
    // Starts the helper on the first call, then passes the bytes on in blocks.
    void deliver(const char* bytes, std::size_t size) override;
    // Ends the helper's input and waits for it; a failure when it could not
    // be started or fed, or did not exit with status 0: the helper's last
    // line on standard error without its signature, e.g. "cannot
    // create out/label.pdf: No such file or directory", else how it ended. A
    // helper that was never given a byte is not started.
    void end() override;
    // Stops the helper before it has read the end of its input, so it
    // writes no document; true.
    bool drop() override;
    bool start();
    // Closes the helper's input, collects its messages and its exit status.
    void wait();
    // Keeps a failure to feed the helper, unless it is one the helper explains.
    void reportWriteFailure();

    std::string program_;
    std::vector<std::string> arguments_;
    std::string document_;
    std::string signature_;
    std::vector<std::string> notes_;
    ChildProcess child_;
    DescriptorWriter input_;  // the helper's standard input
    bool started_ = false;
};
