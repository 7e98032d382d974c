#include "input/side_file_stream.h"

#include <utility>

namespace {

// DOS text mode drops this byte from every line end.
constexpr char kCarriageReturn = '\x0d';
// DOS text mode takes this byte as the end of the file.
constexpr char kControlZ = '\x1a';

}  // namespace

TextModeBuffer::TextModeBuffer(std::unique_ptr<ByteSource> source) : source_(std::move(source)) {
    ended_ = source_ == nullptr;
    setg(block_, block_, block_);
}

TextModeBuffer::int_type TextModeBuffer::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());

    // A block may consist of carriage returns only; keep reading until a
    // byte survives or the file ends.
    while (!ended_) {
        const ReadResult got = source_->read(block_, kBlockSize);
        if (got.status != ReadStatus::data) {
            ended_ = true;
            break;
        }

        // Filter in place: the write position never passes the read position.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < got.size; ++i) {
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

SideFileStream::SideFileStream(std::unique_ptr<ByteSource> source)
    : std::istream(nullptr), buffer_(std::move(source)) {
    // Attached only now that the buffer member exists; rdbuf also clears the
    // bad state that the null buffer gave.
    rdbuf(&buffer_);
}
