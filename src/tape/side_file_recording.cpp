/*
 * Copies each side file's bytes while a reader consumes them, then serves those copies as files of
 * their own. Opening through the recording source adds an empty recording and wraps the real byte
 * source, whose reads fill it. A replay borrows the recordings rather than copying them, so it
 * holds just the bytes that were actually read.
 */
#include "tape/side_file_recording.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

namespace {

// Passes the bytes of another source on and keeps a copy of every one.
class RecordingByteSource : public ByteSource {
public:
    RecordingByteSource(std::unique_ptr<ByteSource> bytes, std::string& record)
        : bytes_(std::move(bytes)), record_(record) {}
    ReadResult read(char* buffer, std::size_t capacity) override {
        const ReadResult got = bytes_->read(buffer, capacity);
        // A failed read adds nothing, and an end of file appends zero bytes.
        if (got) record_.append(buffer, *got);
        return got;
    }
    std::optional<FileIdentity> identity() const override { return bytes_->identity(); }

private:
    std::unique_ptr<ByteSource> bytes_;
    std::string& record_;
};

// Reads recorded bytes again; they come from no file.
class RecordedByteSource : public ByteSource {
public:
    explicit RecordedByteSource(const std::string& bytes) : bytes_(bytes) {}
    ReadResult read(char* buffer, std::size_t capacity) override {
        // Once next_ reaches the size this gives 0, which readers take as the end of the file.
        const std::size_t size = std::min(capacity, bytes_.size() - next_);
        std::memcpy(buffer, bytes_.data() + next_, size);
        next_ += size;
        return size;
    }

private:
    const std::string& bytes_;
    std::size_t next_ = 0;
};

// Serves every recording once, in the order they were made.
class ReplayedSideFiles : public SideFileSource {
public:
    explicit ReplayedSideFiles(std::vector<const RecordingSideFileSource::Recording*> recordings)
        : recordings_(std::move(recordings)) {}
    OpenedSideFile open(const std::string& name) override {
        for (const RecordingSideFileSource::Recording*& recording : recordings_) {
            if (recording == nullptr || recording->name != name) continue;
            const std::string& bytes = recording->bytes;
            // Clears only this replay's borrowed pointer; the bytes stay with their owner. With
            // recordings a, b, a, opening "a" serves the first, then the third, then fails.
            recording = nullptr;
            return std::unique_ptr<ByteSource>(std::make_unique<RecordedByteSource>(bytes));
        }
        return std::unexpected(std::string("No such file or directory"));
    }

private:
    std::vector<const RecordingSideFileSource::Recording*> recordings_;  // nullptr once served
};

}  // namespace

OpenedSideFile RecordingSideFileSource::open(const std::string& name) {
    OpenedSideFile opened = files_.open(name);
    if (!opened) return opened;
    // Added before the wrapper is built, which keeps a reference to these bytes.
    recordings_.push_back(std::make_unique<Recording>(Recording{name, {}}));
    return std::unique_ptr<ByteSource>(
        std::make_unique<RecordingByteSource>(std::move(*opened), recordings_.back()->bytes));
}

std::unique_ptr<SideFileSource> RecordingSideFileSource::replay() const {
    std::vector<const Recording*> recordings;
    // Collected afresh per call, so each replay starts with every recording unserved.
    for (const std::unique_ptr<Recording>& recording : recordings_) recordings.push_back(recording.get());
    return std::make_unique<ReplayedSideFiles>(std::move(recordings));
}
