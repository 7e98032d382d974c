#pragma once
// The input of a drawing program read in pieces of bounded size.

#include <cstddef>
#include <string>
#include <string_view>

#include "tape/side_file_source.h"

// Bytes read from the input at a time: however long the stream, only this
// much of it is held by the reading.
constexpr std::size_t kInputPieceSize = 65536;

// The renderer's input, read piece by piece into one buffer.
class InputPieces {
public:
    // Reads input, which must outlive it; label names the input in a failure ("standard input").
    InputPieces(ByteSource& input, std::string label);

    // Reads the next piece; false at the end or on a failure, which error() then gives.
    bool next();
    // The piece last read; empty before the first read and at the end.
    std::string_view piece() const { return {buffer_.data(), length_}; }
    // "cannot read LABEL: REASON" after a failed read; empty while none has failed.
    const std::string& error() const { return error_; }

private:
    ByteSource& input_;
    std::string label_;
    std::string buffer_;
    std::size_t length_ = 0;
    std::string error_;
};
