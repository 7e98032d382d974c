#include "platform/program_replacement.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_opening.h"

extern char** environ;

namespace {

// Runs the program file open as fd; returns why not.
ProgramReplacement runChecked(int fd, const std::string& path, const std::vector<std::string>& arguments) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return {ModuleLoad::unusable, path, std::strerror(errno)};
    if (!S_ISREG(info.st_mode)) return {ModuleLoad::unusable, path, "not a regular file"};
    if ((info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) == 0) return {ModuleLoad::unusable, path, "not executable"};
    std::vector<char*> argv;
    // The pointers borrow the strings in arguments, and the exec call needs a null pointer after
    // the last one: two arguments give three entries.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::fexecve(fd, argv.data(), environ);
    // Reached only when fexecve failed, since it does not return on success.
    return {ModuleLoad::unusable, path, std::strerror(errno)};
}

}  // namespace

ProgramReplacement replaceProcess(const std::vector<std::string>& paths, const std::vector<std::string>& arguments) {
    for (const std::string& path : paths) {
        // Closed on exec: the new program does not inherit its own file.
        const std::expected<FileDescriptor, int> opened = openDescriptor(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (!opened && opened.error() == ENOENT) continue;
        if (!opened) return {ModuleLoad::unusable, path, std::strerror(opened.error())};
        return runChecked(opened->get(), path, arguments);
    }
    return {ModuleLoad::missing, "", ""};
}
