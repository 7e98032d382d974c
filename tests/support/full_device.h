#pragma once

// A full device of a test's own (every write fails with ENOSPC, as on
// /dev/full): a node made in the test's folder, so no test writes to the
// real /dev.

#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

// The numbers Linux gives the full device.
constexpr unsigned kMemoryDevices = 1;
constexpr unsigned kFullDevice = 7;

// The path of a new full device node called name in folder; empty when none
// can be made or opened here (no right to make devices, or a folder on a
// nodev mount).
inline std::string makeFullDevice(const std::filesystem::path& folder, const std::string& name = "full") {
    const std::string node = (folder / name).string();
    if (::mknod(node.c_str(), S_IFCHR | 0600, makedev(kMemoryDevices, kFullDevice)) != 0) return {};
    const int fd = ::open(node.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        ::unlink(node.c_str());
        return {};
    }
    ::close(fd);
    return node;
}

// A descriptor open for writing on a full device of the test's own, made in
// folder and gone from it again before this returns; -1 when none can be made.
inline int openFullDevice(const std::filesystem::path& folder) {
    const std::string node = makeFullDevice(folder, ".full-device");
    if (node.empty()) return -1;
    const int fd = ::open(node.c_str(), O_WRONLY);
    ::unlink(node.c_str());
    return fd;
}
