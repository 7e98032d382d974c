#pragma once

// What each String operation gives, written plainly over std::string from
// the operations' documented behaviour, including where String caps lengths
// or clamps positions. The String fuzz target checks String against it.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "text/string.h"

namespace model {

constexpr std::size_t kMaxLength = String::kMaxLength;
constexpr std::size_t kCopyLength = String::kDefaultCount;
// Longest line readLine takes and longest word operator>> takes.
constexpr std::size_t kInputLimit = 255;
// Longest text format keeps.
constexpr std::size_t kFormatLimit = 79;

inline std::string capped(std::string s, std::size_t limit) {
    if (s.size() > limit) s.resize(limit);
    return s;
}

// A plain text as a String takes it: up to its first NUL, at most kMaxLength characters.
inline std::string plainText(const std::string& bytes) { return capped(bytes.substr(0, bytes.find('\0')), kMaxLength); }

// count characters from start, both clamped to the text.
inline std::string slice(const std::string& s, std::uint16_t start, std::uint16_t count) {
    const std::size_t from = std::min<std::size_t>(start, s.size());
    return s.substr(from, std::min<std::size_t>(count, s.size() - from));
}

// The plain copy every copying form starts from.
inline std::string plainCopy(const std::string& s) { return capped(s, kCopyLength); }

inline std::string lastOf(const std::string& s, std::uint16_t n) { return n > s.size() ? "" : s.substr(s.size() - n); }

inline std::string repeated(const std::string& s, std::size_t times, std::size_t limit) {
    std::string result;
    for (std::size_t i = 0; i < times && result.size() < limit && !s.empty(); ++i) result += s;
    return capped(result, limit);
}

inline std::string upper(std::string s) {
    for (char& c : s) if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

inline std::string lower(std::string s) {
    for (char& c : s) if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

inline bool isWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

inline std::string trim(const std::string& s, Align align, char c) {
    const auto matches = [c](char x) { return c == '\0' ? isWhiteSpace(x) : x == c; };
    std::size_t start = 0;
    std::size_t end = s.size();
    if (align == alignLeft || align == alignCenter) while (start < end && matches(s[start])) ++start;
    if (align == alignRight || align == alignCenter) while (end > start && matches(s[end - 1])) --end;
    return s.substr(start, end - start);
}

// Spaces as String(' ', count) makes them.
inline std::string spaces(std::size_t count) { return std::string(std::min(count, kMaxLength), ' '); }

inline std::string justify(const std::string& s, Align align, std::uint16_t width, std::int16_t truncate) {
    const std::string t = trim(s, alignCenter, '\0');
    if (t.size() >= width && truncate == 0) return t;
    if (t.size() > width) {
        if (align == alignLeft) return t.substr(0, width);
        if (align == alignCenter) return t.substr((t.size() - width) / 2, width);
        if (align == alignRight) return t.substr(t.size() - width);
        return t;
    }
    // Filled through concatenation, so at most kCopyLength characters.
    const std::size_t spare = width - t.size();
    if (align == alignLeft) return capped(t + spaces(spare), kCopyLength);
    if (align == alignCenter) return capped(capped(spaces(spare / 2) + t, kCopyLength) + spaces(spare - spare / 2), kCopyLength);
    if (align == alignRight) return capped(spaces(spare) + t, kCopyLength);
    return t;
}

inline std::int16_t find(const std::string& s, const std::string& pattern) {
    const std::size_t at = s.find(pattern);
    return at == std::string::npos ? -1 : static_cast<std::int16_t>(at);
}

inline std::string insert(const std::string& s, std::uint16_t position, const std::string& other) {
    const std::size_t at = std::min<std::size_t>(position, s.size());
    return capped(s.substr(0, at) + other + s.substr(at), kMaxLength);
}

inline std::string erase(const std::string& s, std::uint16_t position, std::uint16_t count) {
    if (position >= s.size()) return s;
    std::string result = s;
    return result.erase(position, count);
}

// Where pattern (not empty) next occurs in text at or after from, or npos.
// Knuth-Morris-Pratt, so that the model stays linear on texts of one repeated
// character, as String does.
inline std::size_t findFrom(const std::string& text, const std::string& pattern, std::size_t from) {
    std::vector<std::size_t> border(pattern.size() + 1, 0);
    for (std::size_t i = 1, k = 0; i < pattern.size(); ++i) {
        while (k > 0 && pattern[i] != pattern[k]) k = border[k];
        if (pattern[i] == pattern[k]) ++k;
        border[i + 1] = k;
    }
    for (std::size_t i = from, k = 0; i < text.size(); ++i) {
        while (k > 0 && text[i] != pattern[k]) k = border[k];
        if (text[i] == pattern[k]) ++k;
        if (k == pattern.size()) return i + 1 - k;
    }
    return std::string::npos;
}

// The pieces between separators, each cut from the plain copy of s.
inline std::vector<std::string> split(const std::string& s, const std::string& separator) {
    const std::string copy = plainCopy(s);
    const auto piece = [&copy](std::size_t start, std::size_t end) {
        return slice(copy, static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(end - start));
    };
    if (separator.empty()) return {copy};
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t at = findFrom(s, separator, 0); at != std::string::npos; at = findFrom(s, separator, start)) {
        pieces.push_back(piece(start, at));
        start = at + separator.size();
    }
    pieces.push_back(piece(start, s.size()));
    return pieces;
}

// Replaces from left to right, not looking into inserted replacements; each
// replacement joins the copying forms left and right around it, which see
// the plain copy only. Returns how many were replaced.
inline std::uint16_t replace(const std::string& pattern, const std::string& replacement, std::string& target,
                             std::int16_t max) {
    if (pattern.empty()) return 0;
    int count = 0;
    for (std::size_t p = findFrom(target, pattern, 0); p != std::string::npos; p = findFrom(target, pattern, p)) {
        const std::string copy = plainCopy(target);
        const auto after = static_cast<std::uint16_t>(target.size() - p - pattern.size());
        target = capped(slice(copy, 0, static_cast<std::uint16_t>(p)) + replacement + lastOf(copy, after), kCopyLength);
        p += replacement.size();
        if (++count == max) break;
    }
    return static_cast<std::uint16_t>(count);
}

// The number a text begins with, wrapping in 32 bits.
inline std::uint32_t leadingNumber(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size() && isWhiteSpace(s[i])) ++i;
    const bool negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    std::uint32_t value = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) value = value * 10U + static_cast<std::uint32_t>(s[i] - '0');
    return negative ? 0U - value : value;
}

// An input stream's bytes, position and state flags.
struct Stream {
    std::string bytes;
    std::size_t position = 0;
    bool eof = false;
    bool fail = false;
};

// String::readLine: -1 at the end, else the line (cut at a NUL) and its length.
inline int readLine(Stream& in, std::string& text) {
    if (in.eof) return -1;
    std::string line;
    while (!in.fail && line.size() < kInputLimit) {
        if (in.position == in.bytes.size()) {
            in.eof = true;
            in.fail = line.empty();
            break;
        }
        const char c = in.bytes[in.position++];
        if (c == '\n') break;
        line += c;
    }
    text = plainText(line);
    return static_cast<int>(text.size());
}

// operator>> into a String: one word after white space, or the empty text.
inline void readWord(Stream& in, std::string& text) {
    text.clear();
    if (in.eof || in.fail) return;
    while (in.position < in.bytes.size() && isWhiteSpace(in.bytes[in.position])) ++in.position;
    if (in.position == in.bytes.size()) {
        in.eof = in.fail = true;
        return;
    }
    std::string word;
    while (word.size() < kInputLimit && in.position < in.bytes.size() && !isWhiteSpace(in.bytes[in.position])) {
        word += in.bytes[in.position++];
    }
    if (in.position == in.bytes.size()) in.eof = true;
    text = plainText(word);
}

}  // namespace model
