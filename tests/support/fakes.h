#pragma once

// Test doubles for the operating-system boundaries.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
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
    bool isTerminal() const override { return device_.terminal; }
    bool usesUtf8() const override {
        ++utf8Questions_;
        return device_.utf8;
    }
    // How often usesUtf8 has been asked.
    int utf8Questions() const { return utf8Questions_; }
    bool flushOut() override { return outputError_ == 0; }
    std::string outError() const override {
        return outputError_ == 0 ? std::string() : std::string("write error: ") + std::strerror(outputError_);
    }

    // Makes every flush of the dialogue fail with errorNumber from now on.
    void failOutput(int errorNumber) { outputError_ = errorNumber; }

    // How often a run of keys has been ended.
    int keyRunsEnded() const { return keyRunsEnded_; }

    // Everything written to the dialogue stream so far.
    std::string output() const { return output_.str(); }
    // Everything written to the error stream so far.
    std::string errors() const { return errors_.str(); }
    // Forgets what was written to both streams, so a long series of runs
    // (a benchmark's) does not pile it up.
    void clearOutput() {
        output_.str({});
        errors_.str({});
    }

private:
    std::istringstream input_;
    std::ostringstream output_;
    std::ostringstream errors_;
    DialogueDevice device_;
    mutable int utf8Questions_ = 0;
    int keyRunsEnded_ = 0;
    int outputError_ = 0;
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
    // Forgets the bytes but keeps their memory, so the next label does not pay for growing it.
    void clear() { bytes_.clear(); }
    // Whether finish has been called.
    bool finished() const { return finished_; }
    // Makes finish report this failure.
    void failWith(const std::string& error) { error_ = error; }
    std::vector<FileIdentity> destinationFiles() const override { return destinations_; }
    // Makes the destination claim to be the existing file identity too.
    void identify(FileIdentity identity) { destinations_.push_back(identity); }

private:
    std::string bytes_;
    std::string error_;
    std::string jobTitle_;
    bool finished_ = false;
    std::vector<FileIdentity> destinations_;
};

// The bytes of one in-memory file, handed out at most chunk bytes per read,
// so block boundaries fall where a test wants them. It can end in a read
// error instead of the end of the file, and can claim to be a file.
class MemoryByteSource : public ByteSource {
public:
    explicit MemoryByteSource(std::string bytes, std::size_t chunk = 4096, int readError = 0,
                              std::optional<FileIdentity> identity = std::nullopt)
        : bytes_(std::move(bytes)), chunk_(chunk), readError_(readError), identity_(identity) {}
    ReadResult read(char* buffer, std::size_t capacity) override {
        if (next_ >= bytes_.size()) {
            if (readError_ == 0) return std::size_t{0};
            return Unexpected(std::string(std::strerror(readError_)));
        }
        const std::size_t size = std::min({capacity, chunk_, bytes_.size() - next_});
        std::memcpy(buffer, bytes_.data() + next_, size);
        next_ += size;
        return size;
    }
    std::optional<FileIdentity> identity() const override { return identity_; }

private:
    std::string bytes_;
    std::size_t chunk_;
    int readError_;
    std::optional<FileIdentity> identity_;
    std::size_t next_ = 0;
};

// Side files served from memory by name; a name that was never added cannot be opened.
class MemorySideFileSource : public SideFileSource {
public:
    // Makes name open to bytes, delivered at most chunk bytes per read.
    void add(const std::string& name, const std::string& bytes, std::size_t chunk = 4096) {
        files_[name] = MemoryFile{bytes, chunk, 0, std::nullopt};
    }
    // Makes the reads of name, once its bytes are delivered, fail with errorNumber.
    void failAfterBytes(const std::string& name, int errorNumber) { files_.at(name).readError = errorNumber; }
    // Makes name claim to be the file identity.
    void identify(const std::string& name, FileIdentity identity) { files_.at(name).identity = identity; }
    std::unique_ptr<ByteSource> open(const std::string& name) override {
        opened_.push_back(name);
        const auto file = files_.find(name);
        if (file == files_.end()) return nullptr;
        const MemoryFile& f = file->second;
        return std::make_unique<MemoryByteSource>(f.bytes, f.chunk, f.readError, f.identity);
    }
    // Every name asked for, in order, whether it opened or not.
    const std::vector<std::string>& opened() const { return opened_; }

private:
    struct MemoryFile {
        std::string bytes;
        std::size_t chunk = 4096;
        int readError = 0;
        std::optional<FileIdentity> identity;
    };
    std::map<std::string, MemoryFile> files_;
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
    // Forgets the bytes but keeps their memory, so the next document does not pay for growing it.
    void clear() {
        bytes_.clear();
        committed_ = false;
    }
    // Whether a commit succeeded.
    bool committed() const { return committed_; }
    // Makes commit fail with this reason.
    void failWith(const std::string& error) { error_ = error; }

private:
    std::string bytes_;
    std::string error_;
    bool committed_ = false;
};
