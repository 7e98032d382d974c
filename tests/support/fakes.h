#pragma once

// Test doubles for the operating-system boundaries.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/console.h"
#include "platform/output_file.h"
#include "platform/print_service.h"
#include "platform/printer_port.h"
#include "platform/side_file_source.h"

// A console whose typed input and keys come from one scripted text and whose
// output is collected in memory; it reaches the device a test says (by
// default a pipe in a single-byte locale).
class FakeConsole : public Console {
public:
    explicit FakeConsole(const std::string& input = "", DialogueDevice device = {})
        : input_(input), device_(device) {}

    std::ostream& out() override { return output_; }
    std::istream& in() override { return input_; }
    std::ostream& err() override { return errors_; }
    // Keys come from the same stream as typed lines, as with piped input.
    int readKey() override {
        const int c = input_.get();
        return c == std::char_traits<char>::eof() ? kEndOfInput : c;
    }
    void endKeys() override { ++keyRunsEnded_; }
    DialogueDevice device() const override { return device_; }

    // How often a run of keys has been ended.
    int keyRunsEnded() const { return keyRunsEnded_; }

    // Everything written to the dialogue stream so far.
    std::string output() const { return output_.str(); }
    // Everything written to the error stream so far.
    std::string errors() const { return errors_.str(); }

private:
    std::istringstream input_;
    std::ostringstream output_;
    std::ostringstream errors_;
    DialogueDevice device_;
    int keyRunsEnded_ = 0;
};

// A printer that keeps every byte it is given; it can be told to fail on
// delivery, as a missing or full device does.
class MemoryPrinterPort : public PrinterPort {
public:
    void write(const char* bytes, std::size_t size) override { bytes_.append(bytes, size); }
    bool finish() override {
        finished_ = true;
        return error_.empty();
    }
    const std::string& error() const override { return error_; }
    void setJobTitle(std::string_view labelTitle) override { jobTitle_ = labelTitle; }

    // The job title last given, or empty.
    const std::string& jobTitle() const { return jobTitle_; }
    // All bytes written so far, in order.
    const std::string& bytes() const { return bytes_; }
    // Whether finish has been called.
    bool finished() const { return finished_; }
    // Makes finish report this failure.
    void failWith(const std::string& error) { error_ = error; }

private:
    std::string bytes_;
    std::string error_;
    std::string jobTitle_;
    bool finished_ = false;
};

// The bytes of one in-memory file, handed out at most chunk bytes per read,
// so block boundaries fall where a test wants them.
class MemoryByteSource : public ByteSource {
public:
    explicit MemoryByteSource(std::string bytes, std::size_t chunk = 4096) : bytes_(std::move(bytes)), chunk_(chunk) {}
    ReadResult read(char* buffer, std::size_t capacity) override {
        if (next_ >= bytes_.size()) return {ReadStatus::end, 0, 0};
        const std::size_t size = std::min({capacity, chunk_, bytes_.size() - next_});
        std::memcpy(buffer, bytes_.data() + next_, size);
        next_ += size;
        return {ReadStatus::data, size, 0};
    }

private:
    std::string bytes_;
    std::size_t chunk_;
    std::size_t next_ = 0;
};

// Side files served from memory by name; a name that was never added cannot be opened.
class MemorySideFileSource : public SideFileSource {
public:
    // Makes name open to bytes, delivered at most chunk bytes per read.
    void add(const std::string& name, const std::string& bytes, std::size_t chunk = 4096) {
        files_[name] = {bytes, chunk};
    }
    std::unique_ptr<ByteSource> open(const std::string& name) override {
        opened_.push_back(name);
        const auto file = files_.find(name);
        if (file == files_.end()) return nullptr;
        return std::make_unique<MemoryByteSource>(file->second.first, file->second.second);
    }
    // Every name asked for, in order, whether it opened or not.
    const std::vector<std::string>& opened() const { return opened_; }

private:
    std::map<std::string, std::pair<std::string, std::size_t>> files_;
    std::vector<std::string> opened_;
};

// A print service that keeps every job it is given, with the document copied,
// and answers each with one scripted reply (Queued unless told otherwise).
class FakePrintService : public PrintService {
public:
    // A job as the service saw it, its bytes kept beyond the call.
    struct Received {
        std::string queue;
        std::string title;
        QueueDocument document;
        std::string bytes;
    };

    QueueReply print(const QueueJob& job) override {
        jobs_.push_back(Received{job.queue, job.title, job.document, std::string(job.bytes)});
        return reply_;
    }

    // Every job handed over so far, in order.
    const std::vector<Received>& jobs() const { return jobs_; }
    // Makes every further job get this reply.
    void replyWith(QueueReply reply) { reply_ = std::move(reply); }

private:
    std::vector<Received> jobs_;
    QueueReply reply_{QueueStatus::Queued, ""};
};

// A document file kept in memory: what was written, and whether it was
// committed; it can be told to fail, as a full disk does.
class MemoryOutputFile : public OutputFile {
public:
    void write(const char* bytes, std::size_t size) override { bytes_.append(bytes, size); }
    bool commit() override {
        committed_ = error_.empty();
        return committed_;
    }
    const std::string& error() const override { return error_; }

    // All bytes written so far.
    const std::string& bytes() const { return bytes_; }
    // Whether a commit succeeded.
    bool committed() const { return committed_; }
    // Makes commit fail with this reason.
    void failWith(const std::string& error) { error_ = error; }

private:
    std::string bytes_;
    std::string error_;
    bool committed_ = false;
};
