#pragma once

// The operating-system boundaries served from memory, so that a benchmark
// times the program's own work and no system call.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/printer_port.h"
#include "platform/side_file_source.h"

namespace bench {

// A read-only view of bytes kept elsewhere, handed out as fast as asked for.
class ViewByteSource : public ByteSource {
public:
    // Reads from bytes, which must outlive the source.
    explicit ViewByteSource(std::string_view bytes) : rest_(bytes) {}
    ReadResult read(char* buffer, std::size_t capacity) override {
        if (rest_.empty()) return {ReadStatus::end, 0, 0};
        const std::size_t size = std::min(capacity, rest_.size());
        std::memcpy(buffer, rest_.data(), size);
        rest_.remove_prefix(size);
        return {ReadStatus::data, size, 0};
    }

private:
    std::string_view rest_;
};

// Side files by name, each a view of bytes kept by the caller.
class ViewSideFileSource : public SideFileSource {
public:
    // Makes name open to bytes, which must outlive the source.
    void add(const std::string& name, std::string_view bytes) { files_[name] = bytes; }
    std::unique_ptr<ByteSource> open(const std::string& name) override {
        const auto file = files_.find(name);
        return file == files_.end() ? nullptr : std::make_unique<ViewByteSource>(file->second);
    }

private:
    std::map<std::string, std::string_view> files_;
};

// A printer that keeps the bytes of the latest label; clear() between labels
// keeps the memory, so a run does not pay for growing it again.
class CollectingPrinterPort : public PrinterPort {
public:
    void write(const char* bytes, std::size_t size) override { bytes_.append(bytes, size); }
    bool finish() override { return true; }
    const std::string& error() const override { return error_; }

    // The bytes written since the last clear.
    const std::string& bytes() const { return bytes_; }
    // Forgets the bytes, keeping the memory.
    void clear() { bytes_.clear(); }

private:
    std::string bytes_;
    std::string error_;
};

// A console whose output is formatted and then dropped, and whose input is
// empty: a benchmark that asks for a name or a key ends at once.
class DiscardingConsole : public Console {
public:
    std::ostream& out() override { return out_; }
    std::istream& in() override { return in_; }
    std::ostream& err() override { return out_; }
    int readKey() override { return kEndOfInput; }
    bool flushOut() override { return true; }
    std::string outError() const override { return {}; }

private:
    // Takes every character and keeps none.
    class DiscardingBuffer : public std::streambuf {
    protected:
        int_type overflow(int_type c) override { return traits_type::not_eof(c); }
        std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
    };
    DiscardingBuffer buffer_;
    std::ostream out_{&buffer_};
    std::istringstream in_;
};

}  // namespace bench
