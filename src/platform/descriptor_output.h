#pragma once

#include <cstddef>
#include <streambuf>
#include <string>

#include "platform/descriptor_writer.h"

// What a DescriptorOutputBuffer does with the bytes it is given.
enum class ControlBytes {
    passed,     // every byte goes out as given
    shownSafe,  // each line goes out through shownOnTerminal; line ends stay
};

// A stream buffer that writes to a file descriptor and keeps the first write
// error: from then on every byte is dropped and the stream goes bad. Bytes
// are held until a flush or until a block has gathered.
class DescriptorOutputBuffer : public std::streambuf {
public:
    // Bytes gathered before they are written without a flush.
    static constexpr std::size_t kBlockSize = 4096;

    // Writes to fd, which stays open and is not owned.
    DescriptorOutputBuffer(int fd, ControlBytes controls);
    // Writes out what is held; a failure goes unheard.
    ~DescriptorOutputBuffer() override;
    DescriptorOutputBuffer(const DescriptorOutputBuffer&) = delete;
    DescriptorOutputBuffer& operator=(const DescriptorOutputBuffer&) = delete;

    // The errno value of the first failed write, or 0 while every write succeeded.
    int errorNumber() const { return writer_.errorNumber(); }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* bytes, std::streamsize count) override;
    // Writes out everything held; -1 when this or an earlier write failed.
    int sync() override;

private:
    // Writes the held bytes and forgets them; false on a failure, now or before.
    bool writeHeld();

    ControlBytes controls_;
    std::string held_;
    DescriptorWriter writer_;
};
