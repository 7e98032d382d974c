#include "platform/file_system.h"

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_writing.h"
#include "platform/files.h"

namespace {

// Bytes gathered before one write(2) call.
constexpr std::size_t kBlockSize = 65536;
// The largest file read whole: far more than any playlist or CUE sheet.
constexpr std::size_t kMostReadBytes = std::size_t{16} << 20;

PathKind kindOf(const struct stat& status) {
    if (S_ISREG(status.st_mode)) return PathKind::file;
    if (S_ISDIR(status.st_mode)) return PathKind::folder;
    return PathKind::other;
}

// Closes a directory stream when it goes out of scope.
struct FolderStream {
    DIR* stream;
    ~FolderStream() {
        if (stream != nullptr) closedir(stream);
    }
};

// A staged file as an AtomicFile.
class PosixStagedFile : public StagedFile {
public:
    explicit PosixStagedFile(const std::string& path) : path_(path), file_(path) {}

    std::expected<void, std::string> write(std::string_view text) {
        std::expected<FileDescriptor, std::string> created = file_.create();
        if (!created) return std::unexpected("cannot create " + path_ + ": " + created.error());
        DescriptorWriter writer(kBlockSize);
        writer.own(std::move(created.value()));
        writer.write(text);
        if (!writer.close()) return std::unexpected("cannot write " + path_ + ": " + writer.reason());
        return {};
    }

    PlaceOutcome place(bool replace) override {
        const std::expected<void, std::string> placed = replace ? file_.commitKeepingOld() : file_.commitNew();
        if (placed) return {};
        if (!replace && placed.error() == std::strerror(EEXIST)) return {Placement::exists, path_ + " exists"};
        return {Placement::failed, "cannot write " + path_ + ": " + placed.error()};
    }

    void restore() override { file_.undo(); }

private:
    std::string path_;
    AtomicFile file_;
};

}  // namespace

PathKind PosixFileSystem::kind(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return PathKind::missing;
    return kindOf(status);
}

std::string PosixFileSystem::describe(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::strerror(errno);
    if (S_ISDIR(status.st_mode)) return std::strerror(EISDIR);
    if (access(path.c_str(), R_OK) != 0) return std::strerror(errno);
    return "not a regular file";
}

std::expected<std::string, std::string> PosixFileSystem::read(const std::string& path) {
    // "-" is an ordinary name here, never standard input.
    std::expected<std::unique_ptr<ByteSource>, std::string> file = openForReading(path, Readable::regularOnly);
    if (!file) return std::unexpected(file.error());
    return readToEnd(**file, kMostReadBytes);
}

std::expected<std::vector<FolderEntry>, std::string> PosixFileSystem::list(const std::string& folder) {
    FolderStream folderStream{opendir(folder.c_str())};
    if (folderStream.stream == nullptr) return std::unexpected(std::strerror(errno));
    const int folderFd = dirfd(folderStream.stream);
    std::vector<FolderEntry> entries;
    errno = 0;
    while (const dirent* entry = readdir(folderStream.stream)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        FolderEntry item{name, PathKind::missing, false, std::nullopt};
        struct stat status {};
        if (entry->d_type == DT_DIR) {
            item.kind = PathKind::folder;
        } else if (entry->d_type == DT_REG || entry->d_type == DT_UNKNOWN) {
            // A file system that does not fill in d_type may have given a link.
            if (::fstatat(folderFd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0) {
                item.link = S_ISLNK(status.st_mode);
                if (!item.link) item.kind = kindOf(status);
            }
        } else {
            item.link = entry->d_type == DT_LNK;
        }
        // A link is looked through to what it leads to.
        if (item.link && ::fstatat(folderFd, entry->d_name, &status, 0) == 0) item.kind = kindOf(status);
        if (item.kind == PathKind::file) item.file = identityOf(status);
        entries.push_back(std::move(item));
        errno = 0;
    }
    if (errno != 0) return std::unexpected(std::strerror(errno));
    return entries;
}

std::expected<std::unique_ptr<StagedFile>, std::string> PosixFileSystem::stage(const std::string& path, std::string_view text) {
    auto staged = std::make_unique<PosixStagedFile>(path);
    if (const std::expected<void, std::string> written = staged->write(text); !written) return std::unexpected(written.error());
    return std::unique_ptr<StagedFile>(std::move(staged));
}
