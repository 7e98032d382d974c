#include "label/string.h"

#include <algorithm>
#include <cstring>

namespace {

// The white space that trim with character 0 and justify remove: exactly
// space, tab, line feed, vertical tab, form feed and carriage return.
bool isWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

String::String(char c, std::uint16_t count) {
    // A NUL fill is the empty text; the buffer still fits the text exactly.
    const std::size_t length = c == '\0' ? 0 : (count > kMaxLength ? kMaxLength : count);
    buffer_.reset(new char[length + 1]);
    std::memset(buffer_.get(), c, length);
    buffer_[length] = '\0';
}

String& String::keepLeft(std::uint16_t n) {
    return keepMid(0, n);
}

String& String::keepRight(std::uint16_t n) {
    // The start wraps to a large value when n exceeds the length; keepMid
    // clamps it to the end, leaving the empty text.
    return keepMid(static_cast<std::uint16_t>(length() - n), n);
}

String& String::keepMid(std::uint16_t start, std::uint16_t count) {
    const std::uint16_t len = length();
    if (start > len) {
        start = len;
    }
    if (len - start < count) {
        count = static_cast<std::uint16_t>(len - start);
    }
    assignRange(buffer_.get() + start, count);
    return *this;
}

String& String::trim(Align align, char c) {
    const auto matches = [c](char x) { return c == '\0' ? isWhiteSpace(x) : x == c; };
    const char* text = buffer_.get();
    // Signed and wider than 16 bits: end is -1 for the empty text.
    int start = 0;
    int end = static_cast<int>(length()) - 1;
    if (align == alignLeft || align == alignCenter) {
        while (start <= end && matches(text[start])) {
            ++start;
        }
    }
    if (align == alignRight || align == alignCenter) {
        while (end >= start && matches(text[end])) {
            --end;
        }
    }
    assignRange(text + start, static_cast<std::size_t>(end - start + 1));
    return *this;
}

String& String::justify(Align align, std::uint16_t width, std::int16_t truncate) {
    trim(alignCenter);
    const std::uint16_t len = length();
    const bool cut = truncate != 0;
    if (len >= width && !cut) {
        return *this;
    }
    if (len > width) {
        switch (align) {
        case alignLeft:
            keepLeft(width);
            break;
        case alignCenter:
            // The left side loses the smaller half of the excess.
            keepMid(static_cast<std::uint16_t>((len - width) >> 1), width);
            break;
        case alignRight:
            keepRight(width);
            break;
        default:
            break;
        }
        return *this;
    }
    // The fill goes through concatenation, so the result keeps at most
    // kDefaultCount characters.
    const std::uint16_t spare = static_cast<std::uint16_t>(width - len);
    switch (align) {
    case alignLeft:
        *this = *this + String(' ', spare);
        break;
    case alignCenter: {
        // An odd space goes to the right.
        const auto before = static_cast<std::uint16_t>(spare >> 1);
        const auto after = static_cast<std::uint16_t>(width - ((width + len) >> 1));
        *this = String(' ', before) + *this + String(' ', after);
        break;
    }
    case alignRight:
        *this = String(' ', spare) + *this;
        break;
    default:
        break;
    }
    return *this;
}

String operator*(const String& source, std::int16_t n) {
    String repeated(source);
    // Copies past kDefaultCount characters would be cut off by the copy
    // returned, so only as many as reach it are made, in one buffer.
    const std::size_t length = repeated.length();
    if (n > 1 && length > 0) {
        const std::size_t reaching = (String::kDefaultCount + length - 1) / length;
        repeated *= static_cast<std::uint16_t>(std::min<std::size_t>(static_cast<std::size_t>(n), reaching));
    }
    return String(repeated);
}
