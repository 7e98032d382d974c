#include "label/string.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <ostream>

namespace {

// Size of the scratch buffer format writes into: 79 characters and a NUL.
constexpr std::size_t kFormatBufferSize = 80;

// Length of a plain text, a null pointer counting as the empty text; a String
// never holds more than kMaxLength characters, so longer texts count as that.
std::size_t plainLength(const char* text) {
    if (text == nullptr) {
        return 0;
    }
    const std::size_t length = std::strlen(text);
    return length < String::kMaxLength ? length : String::kMaxLength;
}

// Narrows start and count to the part of a text of length that they name, as
// 16-bit unsigned values: a start past the end is the end, a count past the end stops there.
void clampSlice(std::size_t length, std::uint16_t& start, std::uint16_t& count) {
    if (start > length) {
        start = static_cast<std::uint16_t>(length);
    }
    if (length - start < count) {
        count = static_cast<std::uint16_t>(length - start);
    }
}

}  // namespace

std::unique_ptr<char[]> String::copyOf(const char* text, std::size_t count) {
    std::unique_ptr<char[]> buffer(new char[count + 1]);
    if (count > 0) {
        std::memcpy(buffer.get(), text, count);
    }
    buffer[count] = '\0';
    return buffer;
}

void String::adopt(std::unique_ptr<char[]> buffer) {
    // unique_ptr stores the new pointer before deleting the old one, so text
    // copied out of the old buffer into the new one is already safe.
    buffer_ = std::move(buffer);
}

void String::assignRange(const char* text, std::size_t count) {
    adopt(copyOf(text, count));
}

String::String() : buffer_(copyOf(nullptr, 0)) {}

String::String(const char* text, std::uint16_t start, std::uint16_t count) {
    const std::size_t length = plainLength(text);
    clampSlice(length, start, count);
    buffer_ = copyOf(text == nullptr ? nullptr : text + start, count);
}

String::String(const String& source, std::uint16_t start, std::uint16_t count) {
    clampSlice(source.length(), start, count);
    buffer_ = copyOf(source.chars() + start, count);
}

String::~String() = default;

String& String::operator=(const char* text) {
    assignRange(text, plainLength(text));
    return *this;
}

String& String::operator=(const String& other) {
    // Copying into a fresh buffer first makes self-assignment harmless.
    assignRange(other.chars(), other.length());
    return *this;
}

const char* String::chars() const {
    return buffer_.get();
}

const char* String::charsFrom(std::int16_t offset) const {
    // An offset outside the text gives the empty tail rather than a stray pointer.
    const std::uint16_t length = this->length();
    if (offset < 0 || static_cast<std::uint16_t>(offset) > length) {
        return buffer_.get() + length;
    }
    return buffer_.get() + offset;
}

std::uint16_t String::length() const {
    return static_cast<std::uint16_t>(std::strlen(buffer_.get()));
}

int String::equals(const char* text) const {
    return std::strcmp(buffer_.get(), text == nullptr ? "" : text) == 0 ? 1 : 0;
}

std::int16_t String::find(const String& pattern) const {
    const char* hit = std::strstr(buffer_.get(), pattern.chars());
    return hit == nullptr ? kNotFound : static_cast<std::int16_t>(hit - buffer_.get());
}

String String::substr(std::uint16_t start, std::uint16_t count) const {
    const String piece(*this, start, count);
    return String(piece);
}

String& String::operator+=(const char* text) {
    const std::size_t oldLength = length();
    std::size_t added = plainLength(text);
    if (oldLength + added > kMaxLength) {
        added = kMaxLength - oldLength;
    }
    // Both parts are copied before adopt releases the old buffer, so text may
    // point into it.
    std::unique_ptr<char[]> buffer(new char[oldLength + added + 1]);
    std::memcpy(buffer.get(), buffer_.get(), oldLength);
    if (added > 0) {
        std::memcpy(buffer.get() + oldLength, text, added);
    }
    buffer[oldLength + added] = '\0';
    adopt(std::move(buffer));
    return *this;
}

String& String::operator+=(const String& other) {
    return *this += other.chars();
}

String& String::toUpper() {
    for (char* p = buffer_.get(); *p != '\0'; ++p) {
        if (*p >= 'a' && *p <= 'z') {
            *p = static_cast<char>(*p - 'a' + 'A');
        }
    }
    return *this;
}

String& String::toLower() {
    for (char* p = buffer_.get(); *p != '\0'; ++p) {
        if (*p >= 'A' && *p <= 'Z') {
            *p = static_cast<char>(*p - 'A' + 'a');
        }
    }
    return *this;
}

std::int16_t String::readLine(std::istream& in) {
    if (in.eof()) {
        return kEndOfInput;
    }
    char line[kLineLimit + 1];
    std::size_t stored = 0;
    // The sentry flushes the tied output stream so a prompt shows before input is awaited.
    const std::istream::sentry ready(in, true);
    std::streambuf* source = in.rdbuf();
    if (ready && source != nullptr) {
        // Character by character, so that a line of exactly kLineLimit characters
        // leaves its line feed in the stream as the next, empty, line.
        while (stored < kLineLimit) {
            const int c = source->sbumpc();
            if (c == std::char_traits<char>::eof()) {
                in.setstate(stored == 0 ? std::ios::eofbit | std::ios::failbit : std::ios::eofbit);
                break;
            }
            if (c == '\n') {
                break;
            }
            line[stored++] = static_cast<char>(c);
        }
    }
    line[stored] = '\0';
    *this = line;
    return static_cast<std::int16_t>(length());
}

std::int16_t String::readLine() {
    return readLine(std::cin);
}

std::int16_t String::format(const char* formatText, ...) {
    char scratch[kFormatBufferSize];
    va_list values;
    va_start(values, formatText);
    // vsnprintf never writes past the scratch buffer; longer output is cut.
    const int written = std::vsnprintf(scratch, sizeof scratch, formatText, values);
    va_end(values);
    if (written < 0) {
        scratch[0] = '\0';
    }
    *this = scratch;
    return static_cast<std::int16_t>(length());
}

String operator+(const String& left, const char* right) {
    String joined(left);
    joined += right;
    return String(joined);
}

String operator+(const String& left, const String& right) {
    return left + right.chars();
}

std::ostream& operator<<(std::ostream& out, const String& s) {
    return out << s.chars();
}
