#include "platform/folder_removal.h"

#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Room for a few directory entries per system call; small, because it sits on
// the stack of a signal handler once for every level.
constexpr std::size_t kEntryBlock = 1024;

bool isDotOrDotDot(const char* name) {
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

void removeEntries(int folder, int depth);

// Removes one entry of folder, a folder emptied first; whether it is gone.
bool removeEntry(int folder, const char* name, unsigned char type, int depth) {
    // Most entries are files; a folder refuses to be unlinked, whatever its type said.
    if (type != DT_DIR && ::unlinkat(folder, name, 0) == 0) return true;
    if (depth <= 0) return false;
    const int inner = ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (inner < 0) return false;
    removeEntries(inner, depth - 1);
    ::close(inner);
    return ::unlinkat(folder, name, AT_REMOVEDIR) == 0;
}

// Removing entries while reading a folder may skip some, so the folder is
// read again from the start until a whole pass removes nothing more (an
// entry that cannot be removed is met on every pass).
void removeEntries(int folder, int depth) {
    for (bool removedAny = true; removedAny;) {
        removedAny = false;
        if (::lseek(folder, 0, SEEK_SET) < 0) return;
        alignas(dirent64) char block[kEntryBlock];
        for (;;) {
            const ssize_t got = ::getdents64(folder, block, sizeof block);
            if (got <= 0) break;
            for (ssize_t at = 0; at < got;) {
                const auto* entry = reinterpret_cast<const dirent64*>(block + at);
                at += entry->d_reclen;
                if (isDotOrDotDot(entry->d_name)) continue;
                if (removeEntry(folder, entry->d_name, entry->d_type, depth)) removedAny = true;
            }
        }
    }
}

}  // namespace

void removeFolderWithContents(const char* path) {
    if (::rmdir(path) == 0) return;
    const int folder = ::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) return;
    removeEntries(folder, kRemovalDepth);
    ::close(folder);
    ::rmdir(path);
}
