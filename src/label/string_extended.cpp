#include "label/string.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// Room for the decimal text of any 32-bit value, "-2147483648" and its NUL.
constexpr std::size_t kNumberBufferSize = 16;
constexpr std::uint32_t kDecimalBase = 10;

// The number a text begins with, read as the C library reads decimals but
// wrapping in 32 bits; the arithmetic is unsigned so overflow is defined.
std::uint32_t leadingNumber(const char* text) {
    while (*text == ' ' || (*text >= '\t' && *text <= '\r')) {
        ++text;
    }
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+') {
        ++text;
    }
    std::uint32_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * kDecimalBase + static_cast<std::uint32_t>(*text - '0');
    }
    return negative ? 0U - value : value;
}

// Caps a length at the longest text a String holds.
std::size_t capped(std::size_t length) {
    return length < String::kMaxLength ? length : String::kMaxLength;
}

}  // namespace

void String::setLong(std::int32_t value) {
    char scratch[kNumberBufferSize];
    std::snprintf(scratch, sizeof scratch, "%ld", static_cast<long>(value));
    *this = scratch;
}

String& String::operator=(std::int16_t value) {
    char scratch[kNumberBufferSize];
    std::snprintf(scratch, sizeof scratch, "%d", static_cast<int>(value));
    return *this = scratch;
}

String& String::operator=(char c) {
    assignRange(&c, c == '\0' ? 0 : 1);
    return *this;
}

std::int16_t& String::toInt(std::int16_t& value) const {
    // Keeps the low 16 bits; the conversion to the signed type is modular.
    value = static_cast<std::int16_t>(static_cast<std::uint16_t>(leadingNumber(chars())));
    return value;
}

std::int32_t& String::toLong(std::int32_t& value) const {
    value = static_cast<std::int32_t>(leadingNumber(chars()));
    return value;
}

int String::scan(const char* formatText, ...) const {
    va_list targets;
    va_start(targets, formatText);
    const int stored = std::vsscanf(chars(), formatText, targets);
    va_end(targets);
    return stored;
}

String& String::insert(std::uint16_t position, const String& other) {
    const std::size_t len = length();
    const std::size_t otherLength = other.length();
    if (position > len) {
        position = static_cast<std::uint16_t>(len);
    }
    const std::size_t total = capped(len + otherLength);
    // Everything is copied into the new buffer before the old one goes, so
    // other may be this String itself.
    std::unique_ptr<char[]> buffer(new char[total + 1]);
    const std::size_t inserted = std::min(otherLength, total - position);
    std::memcpy(buffer.get(), chars(), position);
    std::memcpy(buffer.get() + position, other.chars(), inserted);
    std::memcpy(buffer.get() + position + inserted, chars() + position, total - position - inserted);
    buffer[total] = '\0';
    adopt(std::move(buffer));
    return *this;
}

String& String::erase(std::uint16_t position, std::uint16_t count) {
    const std::size_t len = length();
    if (position >= len || count == 0) {
        return *this;
    }
    if (len - position < count) {
        count = static_cast<std::uint16_t>(len - position);
    }
    std::unique_ptr<char[]> buffer(new char[len - count + 1]);
    std::memcpy(buffer.get(), chars(), position);
    std::memcpy(buffer.get() + position, chars() + position + count, len - position - count);
    buffer[len - count] = '\0';
    adopt(std::move(buffer));
    return *this;
}

char* String::copyOut(char*& p) const {
    const std::size_t len = length();
    p = new char[len + 1];
    std::memcpy(p, chars(), len + 1);
    return p;
}

String& String::operator+=(char c) {
    // A NUL makes the empty text, so the text stays as it was.
    const char text[] = {c, '\0'};
    return *this += text;
}

String& String::operator*=(std::uint16_t n) {
    const std::size_t len = length();
    const std::size_t copies = n > 1 ? n : 1;
    const std::size_t total = capped(len * copies);
    std::unique_ptr<char[]> buffer(new char[total + 1]);
    // The copies made so far are copied again, so a long result takes few copies.
    std::memcpy(buffer.get(), buffer_.get(), std::min(len, total));
    for (std::size_t filled = std::min(len, total); filled < total;) {
        const std::size_t chunk = std::min(filled, total - filled);
        std::memcpy(buffer.get() + filled, buffer.get(), chunk);
        filled += chunk;
    }
    buffer[total] = '\0';
    adopt(std::move(buffer));
    return *this;
}

char& String::operator[](std::uint16_t index) {
    const std::uint16_t len = length();
    if (len == 0) {
        // The empty text has no character to refer to; a store through the
        // terminating NUL would lengthen the text past its buffer.
        scratch_ = '\0';
        return scratch_;
    }
    return buffer_[index >= len ? len - 1 : index];
}

// The copying forms work on a plain copy, so they see at most the first
// kDefaultCount characters, and return a plain copy of the result.
String String::left(std::uint16_t n) const {
    const String copy(*this);
    const String piece(copy, 0, n);
    return String(piece);
}

String String::right(std::uint16_t n) const {
    const String copy(*this);
    const String piece(copy, static_cast<std::uint16_t>(copy.length() - n), n);
    return String(piece);
}

String String::mid(std::uint16_t start, std::uint16_t count) const {
    const String copy(*this);
    const String piece(copy, start, count);
    return String(piece);
}

String String::upper() const {
    String copy(*this);
    copy.toUpper();
    return String(copy);
}

String String::lower() const {
    String copy(*this);
    copy.toLower();
    return String(copy);
}

String String::justified(Align align, std::uint16_t width, std::int16_t truncate) const {
    String copy(*this);
    copy.justify(align, width, truncate);
    return String(copy);
}

String String::trimmed(Align align) const {
    String copy(*this);
    copy.trim(align);
    return String(copy);
}

String operator+(const char* left, const String& right) {
    return String(left) + right;
}

String mid(const String& s, std::uint16_t start, std::uint16_t count) {
    return s.mid(start, count);
}
