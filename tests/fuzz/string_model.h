#pragma once

// What each String operation gives, written plainly over std::string from
// the operations' documented behaviour, including where String caps lengths
// or clamps positions. The String fuzz target checks String against it. Its
// definitions are built without coverage instrumentation and sanitizers, so
// that the fuzzer spends its time on String, not on the model.

#include <cstdint>
#include <string>
#include <vector>

#include "label/string.h"

namespace model {

constexpr std::size_t kMaxLength = String::kMaxLength;
constexpr std::size_t kCopyLength = String::kDefaultCount;
// Longest line readLine takes and longest word operator>> takes.
constexpr std::size_t kInputLimit = 255;
// Longest text format keeps.
constexpr std::size_t kFormatLimit = 79;
// s cut to at most limit characters.
std::string capped(std::string s, std::size_t limit);
// A plain text as a String takes it: up to its first NUL, at most kMaxLength characters.
std::string plainText(const std::string& bytes);
// count characters from start, both clamped to the text.
std::string slice(const std::string& s, std::uint16_t start, std::uint16_t count);
// The plain copy every copying form starts from.
std::string plainCopy(const std::string& s);
// The last n characters of s, or the empty text when s is shorter.
std::string lastOf(const std::string& s, std::uint16_t n);
// s repeated times times (at least once), cut to limit characters.
std::string repeated(const std::string& s, std::size_t times, std::size_t limit);
// s with its ASCII letters raised.
std::string upper(std::string s);
// s with its ASCII letters lowered.
std::string lower(std::string s);
// Whether c is white space as the C locale has it.
bool isWhiteSpace(char c);
// s without its runs of c (white space for NUL) on the sides align names.
std::string trim(const std::string& s, Align align, char c);
// Spaces as String(' ', count) makes them.
std::string spaces(std::size_t count);
// String::justify: trimmed, then cut or filled with spaces to width.
std::string justify(const std::string& s, Align align, std::uint16_t width, std::int16_t truncate);
// Where pattern first occurs in s, or -1.
std::int16_t find(const std::string& s, const std::string& pattern);
// other inserted at position (clamped to s), cut to kMaxLength characters.
std::string insert(const std::string& s, std::uint16_t position, const std::string& other);
// s without count characters from position; unchanged when position lies past the end.
std::string erase(const std::string& s, std::uint16_t position, std::uint16_t count);
// Where pattern (not empty) next occurs in text at or after from, or npos.
// Knuth-Morris-Pratt, so that the model stays linear on texts of one repeated
// character, as String does.
std::size_t findFrom(const std::string& text, const std::string& pattern, std::size_t from);
// The pieces between separators, each cut from the plain copy of s.
std::vector<std::string> split(const std::string& s, const std::string& separator);
// Replaces from left to right, not looking into inserted replacements; each
// replacement joins the copying forms left and right around it, which see
// the plain copy only. Returns how many were replaced.
std::uint16_t replace(const std::string& pattern, const std::string& replacement, std::string& target,
                      std::int16_t max);
// The number a text begins with, wrapping in 32 bits.
std::uint32_t leadingNumber(const std::string& s);
// An input stream's bytes, position and state flags.
struct Stream {
    std::string bytes;
    std::size_t position = 0;
    bool eof = false;
    bool fail = false;
};
// String::readLine: -1 at the end, else the line (cut at a NUL) and its length.
int readLine(Stream& in, std::string& text);
// operator>> into a String: one word after white space, or the empty text.
void readWord(Stream& in, std::string& text);

}  // namespace model
