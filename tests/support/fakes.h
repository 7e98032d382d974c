#pragma once

// Test doubles for the operating-system boundaries: the console and the side files.

#include <algorithm>
#include <cerrno>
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

#include "platform/terminal.h"
#include "tape/side_file_source.h"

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

    // What the terminal answers a query (see queryTerminal) and its size;
    // without a size the console is no terminal for these.
    void answerQueries(std::string answer, std::optional<TerminalCells> cells) {
        answer_ = std::move(answer);
        cells_ = cells;
    }
    std::string queryTerminal(std::string_view query, int timeoutMs) override {
        queries_.emplace_back(query);
        lastTimeout_ = timeoutMs;
        return cells_ ? answer_ : std::string();
    }
    std::optional<TerminalCells> terminalCells() const override { return cells_; }
    // The queries sent, in order, and the last one's timeout.
    const std::vector<std::string>& queries() const { return queries_; }
    int lastTimeout() const { return lastTimeout_; }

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
    std::string answer_;
    std::optional<TerminalCells> cells_;
    std::vector<std::string> queries_;
    int lastTimeout_ = 0;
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
            return std::unexpected(std::string(std::strerror(readError_)));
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

// Side files served from memory by name; a name that was never added cannot
// be opened ("No such file or directory"), nor one refused with refuse.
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
    // Makes name fail to open for reason.
    void refuse(const std::string& name, const std::string& reason) { refused_[name] = reason; }
    OpenedSideFile open(const std::string& name) override {
        opened_.push_back(name);
        if (const auto refused = refused_.find(name); refused != refused_.end()) return std::unexpected(refused->second);
        const auto file = files_.find(name);
        if (file == files_.end()) return std::unexpected(std::string("No such file or directory"));
        const MemoryFile& f = file->second;
        return std::unique_ptr<ByteSource>(std::make_unique<CountedReads>(
            std::make_unique<MemoryByteSource>(f.bytes, f.chunk, f.readError, f.identity), bytesRead_[name]));
    }
    // Every name asked for, in order, whether it opened or not.
    const std::vector<std::string>& opened() const { return opened_; }
    // How many bytes of name have been read, over every time it was opened.
    std::size_t bytesRead(const std::string& name) const {
        const auto read = bytesRead_.find(name);
        return read == bytesRead_.end() ? 0 : read->second;
    }

private:
    // Passes another source's bytes on, counting them.
    class CountedReads : public ByteSource {
    public:
        CountedReads(std::unique_ptr<ByteSource> bytes, std::size_t& count) : bytes_(std::move(bytes)), count_(count) {}
        ReadResult read(char* buffer, std::size_t capacity) override {
            const ReadResult got = bytes_->read(buffer, capacity);
            if (got) count_ += *got;
            return got;
        }
        std::optional<FileIdentity> identity() const override { return bytes_->identity(); }

    private:
        std::unique_ptr<ByteSource> bytes_;
        std::size_t& count_;
    };
    struct MemoryFile {
        std::string bytes;
        std::size_t chunk = 4096;
        int readError = 0;
        std::optional<FileIdentity> identity;
    };
    std::map<std::string, MemoryFile> files_;
    std::map<std::string, std::string> refused_;
    std::vector<std::string> opened_;
    std::map<std::string, std::size_t> bytesRead_;
};
