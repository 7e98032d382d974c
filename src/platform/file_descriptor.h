#pragma once

// An open file descriptor that this object owns: closed when the object goes,
// handed on by moving, never copied. An object holding no descriptor holds -1.
class FileDescriptor {
public:
    // Holds no descriptor.
    FileDescriptor() = default;
    // Takes fd (-1 for none) to own.
    explicit FileDescriptor(int fd) : fd_(fd) {}
    // Closes the descriptor, if any; a failure goes unheard.
    ~FileDescriptor() { close(); }
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    // The descriptor, or -1.
    int get() const { return fd_; }
    // Whether a descriptor is held.
    bool isOpen() const { return fd_ >= 0; }
    // Gives the descriptor up without closing it; -1 when none is held.
    int release();
    // Closes the descriptor now; 0, or the errno of a close that failed (an
    // interrupted close counts as done: Linux releases the descriptor anyway).
    // Holding none, it does nothing and gives 0.
    int close();

private:
    int fd_ = -1;
};
