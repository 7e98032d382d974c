/*
 * Loads and saves the side files of a session, and stores a cover picture beside them. A load
 * gives the text with a version computed from its bytes; a save must bring that version back and
 * is refused when the file on disk no longer matches it. Saving checks every side first, then
 * writes all the temporary files, and then puts them in place one by one, undoing the earlier ones
 * if a later one fails. The object holds names and no contents, so what is on disk decides each
 * time.
 */
#include "app/edit/edited_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_writing.h"
#include "platform/files.h"
#include "text/utf8.h"

namespace {

constexpr std::size_t kWriteBlock = 64 * 1024;
// Cannot be mistaken for a real version, since those contain a hyphen.
constexpr const char* kAbsentVersion = "absent";
constexpr const char* kCoverSuffix = "-cover.";
constexpr const char* kCoverExtensions[] = {"png", "jpg", "webp"};

// The bytes now at path, nothing when no file is there, or why they cannot be read.
std::expected<std::optional<std::string>, std::string> readCurrent(const std::string& path) {
    // O_NONBLOCK keeps the open from hanging on a named pipe that has no writer; the regular-file
    // check below then turns the pipe away.
    const std::expected<FileDescriptor, int> fd = openDescriptor(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (!fd) {
        // A missing file is a normal state, a side not yet written, so it comes back as an empty
        // optional inside a successful result.
        if (fd.error() == ENOENT) return std::optional<std::string>();
        return std::unexpected("cannot read " + path + ": " + std::strerror(fd.error()));
    }
    struct stat status {};
    // Asks the open descriptor and not the path, so the file checked is the file read even if the
    // name is replaced in between.
    if (fstat(fd->get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::unexpected("cannot read " + path + ": not a regular file");
    }
    std::expected<std::string, std::string> bytes = readDescriptorToEnd(fd->get(), kMostSideText);
    if (!bytes) return std::unexpected("cannot read " + path + ": " + bytes.error());
    return std::optional<std::string>(std::move(*bytes));
}

// Writes bytes into the temporary file of file (for path); why not otherwise.
std::expected<void, std::string> writeInto(AtomicFile& file, const std::string& path, const std::string& bytes) {
    std::expected<FileDescriptor, std::string> fd = file.create();
    if (!fd) return std::unexpected("cannot write " + path + ": " + fd.error());
    // Noted before the descriptor moves into the writer, because fsync below needs the number.
    const int descriptor = fd->get();
    DescriptorWriter writer(kWriteBlock);
    writer.own(std::move(*fd));
    writer.write(bytes);
    // On disk before the rename, so that a crash leaves the old file or the new, whole.
    if (!writer.flush() || fsync(descriptor) != 0 || !writer.close()) {
        // When the writer itself reports no failure, the step that failed was fsync, and errno
        // holds its reason.
        return std::unexpected("cannot write " + path + ": " + (writer.failed() ? writer.reason() : std::strerror(errno)));
    }
    return {};
}

}  // namespace

// Length in hexadecimal, a hyphen, then 16 digits of hash. An empty file gives
// "0-cbf29ce484222325", the untouched starting hash, and so differs from an absent one; a 300-byte
// text starts with "12c-".
std::string versionOf(const std::string& bytes) {
    // FNV-1a over the bytes, with their count: two texts a user saves in turn
    // never share a version in practice.
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    char text[48];
    std::snprintf(text, sizeof text, "%zx-%016llx", bytes.size(), static_cast<unsigned long long>(hash));
    return text;
}

EditedFiles::EditedFiles(std::vector<std::string> names) : names_(std::move(names)) {}

std::expected<LoadedSide, std::string> EditedFiles::load(std::size_t place) const {
    // at throws for a place past the end, so callers check against count first, as the server's
    // side route does.
    const std::string& path = names_.at(place);
    const std::expected<std::optional<std::string>, std::string> bytes = readCurrent(path);
    if (!bytes) return std::unexpected(bytes.error());
    // A name with no file yet loads as an empty text, and the "absent" version lets the first save
    // create it.
    if (!*bytes) return LoadedSide{path, "", kAbsentVersion};
    // The page edits Unicode text; other bytes would come back changed on the first save.
    if (!isUtf8(**bytes)) {
        return std::unexpected(path + " is not UTF-8; convert it first (iconv -f CP437 -t UTF-8, or -f WINDOWS-1252)");
    }
    return LoadedSide{path, **bytes, versionOf(**bytes)};
}

SaveResult EditedFiles::save(const std::vector<std::string>& texts, const std::vector<std::string>& versions) const {
    SaveResult result;
    // Checked up front because the loops below index both lists by the files' places.
    if (texts.size() != names_.size() || versions.size() != names_.size()) {
        result.error = "the page sent " + std::to_string(texts.size()) + " texts for " + std::to_string(names_.size()) +
                       " files";
        return result;
    }
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (texts[i].size() > kMostSideText) {
            result.error = names_[i] + " would be larger than " + byteCount(kMostSideText);
            return result;
        }
        const std::expected<std::optional<std::string>, std::string> current = readCurrent(names_[i]);
        if (!current) {
            result.error = current.error();
            return result;
        }
        const std::string now = *current ? versionOf(**current) : kAbsentVersion;
        // If a side was absent when loaded and another program has since created it, now is a real
        // version against "absent": a conflict. A file deleted since then conflicts too, with ""
        // as its text on disk. The loop goes on, so that all conflicts are reported together.
        if (now != versions[i]) result.conflicts.push_back({names_[i], current->value_or(""), texts[i]});
    }
    if (!result.conflicts.empty()) return result;
    // Both sides or neither: each is written beside its name, and the first is
    // put back when the second cannot be put in place.
    std::vector<std::unique_ptr<AtomicFile>> files;
    for (std::size_t i = 0; i < names_.size(); ++i) {
        files.push_back(std::make_unique<AtomicFile>(names_[i]));
        if (const std::expected<void, std::string> written = writeInto(*files.back(), names_[i], texts[i]); !written) {
            result.error = written.error();
            return result;
        }
    }
    // Counts the files put in place. If the second fails, it stands at 1, so the loop after this
    // one undoes the first file and leaves the failed one alone.
    std::size_t committed = 0;
    for (; committed < files.size(); ++committed) {
        const std::expected<void, std::string> done = files[committed]->commitKeepingOld();
        if (!done) {
            result.error = "cannot save " + names_[committed] + ": " + done.error();
            break;
        }
    }
    for (std::size_t i = 0; i < committed; ++i) {
        if (result.error.empty()) {
            files[i]->settle();
        } else {
            files[i]->undo();
        }
    }
    if (!result.error.empty()) return result;
    // Computed from the texts just written, without reading the files again.
    for (const std::string& text : texts) result.versions.push_back(versionOf(text));
    return result;
}

std::expected<std::string, std::string> EditedFiles::saveCover(const std::string& bytes, const std::string& ext) const {
    // The extension becomes part of a path, so it must be one of the listed words.
    if (std::ranges::find(kCoverExtensions, ext) == std::end(kCoverExtensions)) {
        return std::unexpected("a cover is a PNG, JPEG or WebP picture, not '" + ext + "'");
    }
    if (bytes.size() > kMostCoverBytes) return std::unexpected("a cover picture is at most " + byteCount(kMostCoverBytes));
    const std::filesystem::path sideA(names_.front());
    std::string stem = sideA.stem().string();
    // For side A "mix-a.txt" the stem "mix-a" becomes "mix" and the cover "mix-cover.png";
    // "mix.txt" leads to the same name. The picture lands in side A's folder.
    if (stem.ends_with("-a")) stem.resize(stem.size() - 2);
    const std::string fileName = stem + kCoverSuffix + ext;
    const std::string path = (sideA.parent_path() / fileName).string();
    struct stat status {};
    // lstat does not follow links, so a symbolic link under the cover's name is refused as well.
    // An earlier cover that is a regular file is replaced.
    if (lstat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        return std::unexpected("will not replace " + path + ": not a regular file");
    }
    AtomicFile file(path);
    if (const std::expected<void, std::string> written = writeInto(file, path, bytes); !written) {
        return std::unexpected(written.error());
    }
    // A single file has no partner to be undone with, so the plain commit is enough.
    if (const std::expected<void, std::string> done = file.commit(); !done) {
        return std::unexpected("cannot save " + path + ": " + done.error());
    }
    return fileName;
}
