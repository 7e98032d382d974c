#include "platform/text_file_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// DOS text mode drops this byte from every line end.
constexpr char kCarriageReturn = '\x0d';
// DOS text mode takes this byte as the end of the file.
constexpr char kControlZ = '\x1a';

}  // namespace

TextFileBuffer::~TextFileBuffer() { close(); }

bool TextFileBuffer::open(const char* name) {
    close();
    if (name == nullptr || name[0] == '\0') return false;

    int fd = -1;
    do {
        fd = ::open(name, O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;

    // A directory can be opened read-only on POSIX systems, but it is no side
    // file: it must fail here rather than read as an empty side.
    struct stat info {};
    if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return false;
    }

    fd_ = fd;
    ended_ = false;
    setg(block_, block_, block_);
    return true;
}

void TextFileBuffer::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    ended_ = true;
    setg(block_, block_, block_);
}

TextFileBuffer::int_type TextFileBuffer::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());

    // A block may consist of carriage returns only; keep reading until a
    // byte survives or the file ends.
    while (!ended_) {
        ssize_t got = 0;
        do {
            got = ::read(fd_, block_, kBlockSize);
        } while (got < 0 && errno == EINTR);
        // A read error ends the input like the end of the file does: the
        // reader then simply gets no further lines.
        if (got <= 0) {
            ended_ = true;
            break;
        }

        // Filter in place: the write position never passes the read position.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < static_cast<std::size_t>(got); ++i) {
            const char c = block_[i];
            if (c == kControlZ) {
                ended_ = true;
                break;
            }
            if (c != kCarriageReturn) block_[kept++] = c;
        }
        if (kept > 0) {
            setg(block_, block_, block_ + kept);
            return traits_type::to_int_type(*gptr());
        }
    }
    setg(block_, block_, block_);
    return traits_type::eof();
}

SideFileStream::SideFileStream() : std::istream(nullptr) {
    // Attached only now that the buffer member exists; rdbuf also clears the
    // bad state that the null buffer gave.
    rdbuf(&buffer_);
}

bool SideFileStream::open(const char* name) {
    if (!buffer_.open(name)) {
        setstate(std::ios_base::failbit);
        return false;
    }
    clear();
    return true;
}

void SideFileStream::close() {
    buffer_.close();
    clear();
}
