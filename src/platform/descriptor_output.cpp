/*
 * Stream output gathers in held_ and leaves through writeHeld, which filters it as ControlBytes
 * asks and passes it to the DescriptorWriter. The writer's first error is the shared state:
 * overflow and xsputn check it before they take more bytes.
 */
#include "platform/descriptor_output.h"

#include <string_view>

#include "platform/terminal_text.h"

namespace {

// The text as it goes out: as given, or each line shown safe with its line end kept.
std::string outgoing(const std::string& held, ControlBytes controls) {
    if (controls == ControlBytes::passed) return held;
    std::string shown;
    std::size_t start = 0;
    // For "a\nb" the first pass adds a and its line end; the second finds no '\n', takes b up to
    // the end and stops without adding one.
    while (start < held.size()) {
        const std::size_t end = held.find('\n', start);
        const std::size_t stop = end == std::string::npos ? held.size() : end;
        shown += shownOnTerminal(std::string_view(held).substr(start, stop - start));
        if (end == std::string::npos) break;
        shown += '\n';
        start = end + 1;
    }
    return shown;
}

}  // namespace

DescriptorOutputBuffer::DescriptorOutputBuffer(int fd, ControlBytes controls) : controls_(controls), writer_(kBlockSize) {
    writer_.borrow(fd);
}

DescriptorOutputBuffer::~DescriptorOutputBuffer() { writeHeld(); }

DescriptorOutputBuffer::int_type DescriptorOutputBuffer::overflow(int_type c) {
    if (writer_.errorNumber() != 0) return traits_type::eof();
    // A call with eof brings no character to hold; not_eof turns it into a value that does not
    // read as failure.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    held_ += traits_type::to_char_type(c);
    if (held_.size() >= kBlockSize && !writeHeld()) return traits_type::eof();
    return c;
}

std::streamsize DescriptorOutputBuffer::xsputn(const char* bytes, std::streamsize count) {
    if (writer_.errorNumber() != 0) return 0;
    held_.append(bytes, static_cast<std::size_t>(count));
    if (held_.size() >= kBlockSize && !writeHeld()) return 0;
    return count;
}

int DescriptorOutputBuffer::sync() { return writeHeld() ? 0 : -1; }

bool DescriptorOutputBuffer::writeHeld() {
    // Held here, not in the writer, so a line is shown safe whole.
    writer_.write(outgoing(held_, controls_));
    held_.clear();
    return writer_.flush();
}
