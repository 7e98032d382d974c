#pragma once

#include <cstddef>
#include <istream>
#include <memory>
#include <streambuf>
#include <string>

#include "tape/side_file_decoder.h"
#include "platform/side_file_source.h"

// Reads a byte source as label text through a SideFileDecoder: decoded,
// in DOS text mode (every carriage return dropped, a Control-Z ends the file,
// so nothing after it is ever delivered), in PC437, tabs expanded. A read
// error ends the input too, and is kept for readError.
class TextModeBuffer : public std::streambuf {
public:
    // Bytes taken from the source per read.
    static constexpr std::size_t kBlockSize = 4096;

    // Reads from source, which the buffer owns, as charset says; a null source reads as empty.
    TextModeBuffer(std::unique_ptr<ByteSource> source, Charset charset, TextForm form = TextForm::label);
    TextModeBuffer(const TextModeBuffer&) = delete;
    TextModeBuffer& operator=(const TextModeBuffer&) = delete;

    // The characters shown as '?' so far; complete once the buffer has delivered its end.
    const UnprintableCharacters& unprintable() const { return decoder_.unprintable(); }
    // Whether the text was taken as PC437 but reads as Windows-1252; known once the end was delivered.
    bool looksLikeWindows1252() const { return decoder_.looksLikeWindows1252(); }
    // Why the read that failed did, or the empty text while none has.
    const std::string& readError() const { return readError_; }

protected:
    // Refills the buffer with the label text of the next blocks; eof at the end or Control-Z.
    int_type underflow() override;

private:
    std::unique_ptr<ByteSource> source_;
    SideFileDecoder decoder_;
    bool ended_ = false;  // the end of the source, a read error or a Control-Z has been met
    std::string readError_;
    char block_[kBlockSize];
    std::string text_;  // the label text being delivered
};

// The input stream of one side file, as label text. A read error looks like
// the end of the file to the reader; readError tells the two apart.
class SideFileStream : public std::istream {
public:
    // A stream over source's bytes, read as charset says, in the good state.
    explicit SideFileStream(std::unique_ptr<ByteSource> source, Charset charset = Charset::automatic,
                            TextForm form = TextForm::label);

    // The characters shown as '?'; complete once the stream has met its end.
    const UnprintableCharacters& unprintable() const { return buffer_.unprintable(); }
    // Whether the text was taken as PC437 but reads as Windows-1252; known once the stream met its end.
    bool looksLikeWindows1252() const { return buffer_.looksLikeWindows1252(); }

    // Why the read that failed did, or the empty text while none has.
    const std::string& readError() const { return buffer_.readError(); }

private:
    TextModeBuffer buffer_;
};
