/*
 * Reads the input into one reused buffer, so a view from piece() holds good only until the next
 * call of next().
 */
#include "app/render/input_pieces.h"

#include <utility>

InputPieces::InputPieces(ByteSource& input, std::string label)
    : input_(input), label_(std::move(label)), buffer_(kInputPieceSize, '\0') {}

bool InputPieces::next() {
    const ReadResult got = input_.read(buffer_.data(), buffer_.size());
    if (!got) {
        error_ = "cannot read " + label_ + ": " + got.error();
        length_ = 0;
        return false;
    }
    length_ = *got;
    return length_ > 0;
}
