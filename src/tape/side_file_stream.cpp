#include "tape/side_file_stream.h"

#include <string_view>
#include <utility>

TextModeBuffer::TextModeBuffer(std::unique_ptr<ByteSource> source, Charset charset, TextForm form)
    : source_(std::move(source)), decoder_(charset, form) {
    ended_ = source_ == nullptr;
    setg(block_, block_, block_);
}

TextModeBuffer::int_type TextModeBuffer::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());

    // A block may yield no text (carriage returns only, or bytes the decoder
    // holds back); keep reading until some text comes or the file ends.
    text_.clear();
    while (!ended_ && text_.empty()) {
        const ReadResult got = source_->read(block_, kBlockSize);
        if (!got || *got == 0) {
            if (!got) readError_ = got.error();
            ended_ = true;
            decoder_.finish(text_);
            break;
        }
        decoder_.decode(std::string_view(block_, *got), text_);
        ended_ = decoder_.ended();
    }
    if (text_.empty()) {
        setg(block_, block_, block_);
        return traits_type::eof();
    }
    setg(text_.data(), text_.data(), text_.data() + text_.size());
    return traits_type::to_int_type(*gptr());
}

SideFileStream::SideFileStream(std::unique_ptr<ByteSource> source, Charset charset, TextForm form)
    : std::istream(nullptr), buffer_(std::move(source), charset, form) {
    // Attached only now that the buffer member exists; rdbuf also clears the
    // bad state that the null buffer gave.
    rdbuf(&buffer_);
}
