#include "output/file_sink.h"

#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/files.h"

namespace {

// Bytes collected before one system call writes them.
constexpr std::size_t kBlockSize = 65536;
// How standard output is named in messages.
constexpr const char* kStandardOutputLabel = "standard output";

}  // namespace

FileSink::FileSink(std::string path) : path_(std::move(path)), atomic_(path_), writer_(kBlockSize) {}

void FileSink::deliver(const char* bytes, std::size_t size) {
    if (!writer_.hasDescriptor() && !open()) return;
    writer_.write(std::string_view(bytes, size));
    if (writer_.failed()) fail("cannot write", writer_.reason());
}

void FileSink::end() {
    if (!failed() && !writer_.hasDescriptor()) open();  // an empty document is still a file
    if (!writer_.close()) fail("cannot write", writer_.reason());
    if (replacing_ && !failed()) {
        if (const std::expected<void, std::string> committed = atomic_.commit(); !committed) fail("cannot write", committed.error());
    }
    if (failed()) atomic_.discard();
}

bool FileSink::drop() {
    if (writer_.hasDescriptor() && !replacing_) return BasicSink::drop();
    atomic_.discard();
    return true;
}

std::vector<FileIdentity> FileSink::destinationFiles() const {
    if (path_ == kStandardStreamName) return {};
    const std::optional<FileIdentity> file = identityOfPath(path_);
    return file ? std::vector<FileIdentity>{*file} : std::vector<FileIdentity>{};
}

bool FileSink::open() {
    std::expected<FileDescriptor, std::string> opened = std::unexpected(std::string());
    const char* action = "cannot create";
    if (path_ == kStandardStreamName) {
        opened = duplicateStandardOutput();
        action = "cannot write";
    } else if (isSpecialFile(path_)) {
        // A pipe or a device cannot be replaced by a file; it takes the bytes as they come.
        opened = openForWriting(path_, WriteOpening::existing);
        action = "cannot open";
    } else if (wouldBeNewInDeviceFolder(path_)) {
        // A name in /dev that is not there is a device that is missing, not a file to make.
        opened = std::unexpected(std::string(std::strerror(ENOENT)));
        action = "cannot open";
    } else {
        opened = atomic_.create();
        replacing_ = opened.has_value();
        // A folder's name fails as the rename over a folder would.
        if (!path_.empty() && path_.back() == '/') action = "cannot write";
    }
    if (!opened) {
        fail(action, opened.error());
        return false;
    }
    writer_.own(std::move(*opened));
    return true;
}

void FileSink::fail(const char* action, const std::string& reason) {
    const std::string name = path_ == kStandardStreamName ? kStandardOutputLabel : path_;
    BasicSink::fail(std::string(action) + " " + name + ": " + reason);
}
