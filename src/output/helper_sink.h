#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "output/sink.h"
#include "platform/child_process.h"
#include "platform/descriptor_writer.h"

// An output that is another program: the bytes go to the standard input of
// a helper started at the first byte, as git runs its remote helpers, and
// the helper's exit status says whether it did its job. The helper reads
// all its input before it says anything on standard error; that is what
// keeps the two pipes from blocking each other.
class HelperSink : public Sink {
public:
    // A sink that will run program (a path) with arguments, which writes the
    // file document when one is named; nothing is started yet.
    HelperSink(std::string program, std::vector<std::string> arguments, std::string document = {});
    // Ends the helper's input and waits for it, reporting nothing.
    ~HelperSink() override;
    HelperSink(const HelperSink&) = delete;
    HelperSink& operator=(const HelperSink&) = delete;

    // Starts the helper on the first non-empty call, then passes the bytes
    // on in blocks; after the first failure every further byte is dropped.
    void write(const char* bytes, std::size_t size) override;
    // Ends the helper's input and waits for it; false when it could not be
    // started or fed, or did not exit with status 0. A helper that was never
    // given a byte is not started. A second call gives the same answer.
    bool finish() override;
    // Stops the helper before it has read the end of its input, so it
    // writes no document; true.
    bool abandon() override;
    // The helper's last line on standard error without its "name: " prefix,
    // e.g. "cannot create out/label.pdf: No such file or directory"; else
    // how it ended. Empty while nothing has failed.
    const std::string& error() const override { return error_; }
    // The document, when it is named and exists already.
    std::vector<FileIdentity> destinationFiles() const override;

private:
    bool start();
    // Closes the helper's input, collects its messages and its exit status.
    void wait();
    // Keeps a failure to feed the helper, unless it is one the helper explains.
    void reportWriteFailure();
    void fail(const std::string& message);

    std::string program_;
    std::vector<std::string> arguments_;
    std::string document_;
    ChildProcess child_;
    DescriptorWriter input_;  // the helper's standard input
    std::string error_;
    bool started_ = false;
    bool finished_ = false;
};
