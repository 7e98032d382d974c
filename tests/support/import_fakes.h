#pragma once

// Test doubles for what cassfold-import reads and writes through: files and
// folders in memory, audio files' tags from a table, and a library's
// messages on standard error.

#include <expected>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "import/audio_tags.h"
#include "platform/error_capture.h"
#include "platform/file_system.h"

// Files and folders in memory. A folder exists when a file lies below it or
// it was added; staged files become files when placed; a path can be made to
// fail on reading, on writing or on being put in place.
class MemoryFileSystem : public FileSystem {
public:
    // Makes path a file holding bytes.
    void add(const std::string& path, const std::string& bytes) { files_[path] = bytes; }
    // Makes path an (empty) folder.
    void addFolder(const std::string& path) { folders_.insert(path); }
    // Makes reading path fail with reason.
    void failRead(const std::string& path, const std::string& reason) { readFailures_[path] = reason; }
    // Makes writing the file at path fail with reason.
    void failWrite(const std::string& path, const std::string& reason) { writeFailures_[path] = reason; }
    // Makes putting the file at path in place fail with reason.
    void failCommit(const std::string& path, const std::string& reason) { commitFailures_[path] = reason; }
    // Removes the file at path.
    void remove(const std::string& path) { files_.erase(path); }

    // The bytes of a file; empty when there is none.
    std::string contents(const std::string& path) const {
        const auto found = files_.find(path);
        return found == files_.end() ? std::string() : found->second;
    }
    bool has(const std::string& path) const { return files_.count(path) != 0; }
    // Every path asked to be read, in order.
    const std::vector<std::string>& reads() const { return reads_; }

    PathKind kind(const std::string& written) override {
        const std::string path = normal(written);
        if (files_.count(path) != 0) return PathKind::file;
        if (isFolder(path)) return PathKind::folder;
        return PathKind::missing;
    }
    std::string describe(const std::string& path) override {
        if (isFolder(path)) return "Is a directory";
        return files_.count(path) != 0 ? "Permission denied" : "No such file or directory";
    }
    std::expected<std::string, std::string> read(const std::string& path) override {
        reads_.push_back(path);
        if (const auto failure = readFailures_.find(path); failure != readFailures_.end()) {
            return std::unexpected(failure->second);
        }
        if (const auto found = files_.find(path); found != files_.end()) return found->second;
        return std::unexpected(describe(path));
    }
    std::expected<std::vector<FolderEntry>, std::string> list(const std::string& written) override {
        const std::string folder = normal(written);
        if (!isFolder(folder)) return std::unexpected("No such file or directory");
        std::map<std::string, PathKind> entries;
        const std::string prefix = folder + "/";
        for (const auto& [path, bytes] : files_) {
            if (path.compare(0, prefix.size(), prefix) != 0) continue;
            const std::string rest = path.substr(prefix.size());
            const std::size_t slash = rest.find('/');
            entries[rest.substr(0, slash)] = slash == std::string::npos ? PathKind::file : PathKind::folder;
        }
        for (const std::string& path : folders_) {
            if (path.compare(0, prefix.size(), prefix) == 0 && path.find('/', prefix.size()) == std::string::npos) {
                entries[path.substr(prefix.size())] = PathKind::folder;
            }
        }
        std::vector<FolderEntry> listed;
        // Reversed, as a real folder lists in no useful order.
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) listed.push_back({entry->first, entry->second, false, std::nullopt});
        return listed;
    }
    std::expected<std::unique_ptr<StagedFile>, std::string> stage(const std::string& path, std::string_view text) override {
        if (const auto failure = writeFailures_.find(path); failure != writeFailures_.end()) {
            return std::unexpected("cannot write " + path + ": " + failure->second);
        }
        return std::unique_ptr<StagedFile>(std::make_unique<Staged>(*this, path, std::string(text)));
    }

private:
    // path without trailing slashes, as the system reads it.
    static std::string normal(std::string path) {
        while (path.size() > 1 && path.back() == '/') path.pop_back();
        return path;
    }
    bool isFolder(const std::string& path) const {
        if (folders_.count(path) != 0) return true;
        const std::string prefix = path + "/";
        for (const auto& [file, bytes] : files_) {
            if (file.compare(0, prefix.size(), prefix) == 0) return true;
        }
        return false;
    }

    std::map<std::string, std::string> files_;
    std::set<std::string> folders_;
    std::map<std::string, std::string> readFailures_;
    std::map<std::string, std::string> writeFailures_;
    std::map<std::string, std::string> commitFailures_;
    std::vector<std::string> reads_;

    // A staged file of this file system; restore puts back what placing replaced.
    class Staged : public StagedFile {
    public:
        Staged(MemoryFileSystem& files, std::string path, std::string text)
            : files_(files), path_(std::move(path)), text_(std::move(text)) {}
        PlaceOutcome place(bool replace) override {
            if (const auto failure = files_.commitFailures_.find(path_); failure != files_.commitFailures_.end()) {
                return {Placement::failed, "cannot write " + path_ + ": " + failure->second};
            }
            if (files_.kind(path_) != PathKind::missing && !replace) return {Placement::exists, path_ + " exists"};
            if (files_.has(path_)) replaced_ = files_.contents(path_);
            files_.files_[path_] = text_;
            return {};
        }
        void restore() override {
            if (replaced_) {
                files_.files_[path_] = *replaced_;
            } else {
                files_.files_.erase(path_);
            }
        }

    private:
        MemoryFileSystem& files_;
        std::string path_;
        std::string text_;
        std::optional<std::string> replaced_;
    };
};

// Audio files by path, as a table: each gives what was added for it; any
// other path is not audio. Every path asked for is kept.
class TableAudioTagReader : public AudioTagReader {
public:
    // Makes path an audio file with these tags and length.
    void add(const std::string& path, ImportedTrack track) {
        readings_[path] = AudioReading{AudioStatus::read, std::move(track), ""};
    }
    // Makes path a broken audio file.
    void addBroken(const std::string& path, const std::string& reason) {
        readings_[path] = AudioReading{AudioStatus::broken, {}, reason};
    }
    AudioReading read(const std::string& path) override {
        asked_.push_back(path);
        const auto found = readings_.find(path);
        if (found == readings_.end()) return AudioReading{AudioStatus::notAudio, {}, ""};
        return found->second;
    }
    // Every path read, in order.
    const std::vector<std::string>& asked() const { return asked_; }

private:
    std::map<std::string, AudioReading> readings_;
    std::vector<std::string> asked_;
};

// A library's messages, scripted: what stop returns after each start.
class ScriptedErrorCapture : public ErrorCapture {
public:
    explicit ScriptedErrorCapture(std::string messages = "") : messages_(std::move(messages)) {}
    bool start() override {
        ++starts_;
        return true;
    }
    std::string stop() override { return messages_; }
    // How often start was called.
    int starts() const { return starts_; }

private:
    std::string messages_;
    int starts_ = 0;
};

// A track with a title, artist and length, for tables.
inline ImportedTrack audioTrack(std::string title, std::string artist, int seconds) {
    ImportedTrack track;
    track.title = std::move(title);
    track.artist = std::move(artist);
    track.seconds = seconds;
    return track;
}
