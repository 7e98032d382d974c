#pragma once
// The side files an editing session may read and write, and the cover beside them: nothing else.

#include <array>
#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <vector>

// The most text one side file may hold when read or saved from the page.
constexpr std::size_t kMostSideText = std::size_t{1} << 20;  // 1 MiB
// The most bytes a cover picture sent by the page may have.
constexpr std::size_t kMostCoverBytes = std::size_t{20} << 20;  // 20 MiB

// A side file's text as it was read, and the version that names that text.
struct LoadedSide {
    std::string name;     // the file as named at start
    std::string text;     // its bytes; empty for a file not there yet
    std::string version;  // names the bytes read ("absent" for a missing file)
};

// What saving found when a file changed on disk since its version was read.
struct SaveConflict {
    std::string name;
    std::string onDisk;  // the bytes there now
    std::string yours;   // the bytes the page sent
};

// How a save ended: every file written with its new version, or nothing
// written and why (conflicts, or one line of reason).
struct SaveResult {
    std::vector<std::string> versions;  // one for each file, when saved
    std::vector<SaveConflict> conflicts;
    std::string error;
    bool saved() const { return conflicts.empty() && error.empty(); }
};

// The files named when the session started, by their place in that list
// (0 for side A, 1 for side B); the page names files by place only, so no
// other path can be reached.
class EditedFiles {
public:
    explicit EditedFiles(std::vector<std::string> names);

    std::size_t count() const { return names_.size(); }
    const std::string& name(std::size_t place) const { return names_.at(place); }

    // The file at place read whole; why not as one line (too large, not a
    // regular file, unreadable). A missing file reads as empty, to be made by a save.
    std::expected<LoadedSide, std::string> load(std::size_t place) const;

    // Writes texts (one for each file, in order) atomically, each keeping
    // its mode, when every file still holds the version in versions; a file
    // that changed is a conflict and then nothing is written. A text over
    // kMostSideText, or a count that does not match, is refused.
    SaveResult save(const std::vector<std::string>& texts, const std::vector<std::string>& versions) const;

    // Writes a cover picture beside side A as "STEM-cover.EXT" (ext is png,
    // jpg or webp); gives the file name written (to be named in /cover), or why not.
    // An existing cover is replaced only when it is a regular file, never through a link.
    std::expected<std::string, std::string> saveCover(const std::string& bytes, const std::string& ext) const;

private:
    std::vector<std::string> names_;
};

// The version that names these bytes.
std::string versionOf(const std::string& bytes);
