#pragma once
// String, the label's text class: bounded, PC437 text with the label's operations.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>

// Where trim removes runs and where justify places a text.
using Align = std::int16_t;
constexpr Align alignLeft = 0;    // trim: leading run; justify: fill on the right
constexpr Align alignCenter = 1;  // trim: both runs; justify: fill on both sides
constexpr Align alignRight = 2;   // trim: trailing run; justify: fill on the left

// The program's one text type: an owned, exactly fitting, NUL-terminated
// buffer of 8-bit characters. Lengths, positions and counts are 16-bit
// unsigned; out-of-range arguments are clamped silently, never reported.
class String {
public:
    // Count used by a plain copy: a copy keeps at most this many characters.
    static constexpr std::uint16_t kDefaultCount = 10000;
    // Longest text a String holds; longer results keep their first kMaxLength characters.
    static constexpr std::uint16_t kMaxLength = 65534;
    // What find gives when the pattern does not occur.
    static constexpr std::int16_t kNotFound = -1;
    // What readLine gives when the stream already stood at its end.
    static constexpr std::int16_t kEndOfInput = -1;
    // Longest line readLine stores; the rest of a longer line is the next line.
    static constexpr std::uint16_t kLineLimit = 255;

    // The empty text.
    String();
    // count characters of text from start, both clamped to the text; a null text is empty.
    String(const char* text, std::uint16_t start = 0, std::uint16_t count = kDefaultCount);
    // count characters of source from start, clamped; with the defaults a plain copy.
    String(const String& source, std::uint16_t start = 0, std::uint16_t count = kDefaultCount);
    // count copies of c; empty when c is NUL or count is 0; 65535 is taken as kMaxLength.
    String(char c, std::uint16_t count);
    ~String();

    // Replaces the text by a copy of text, which may point into this String's own buffer;
    // a null text gives the empty text.
    String& operator=(const char* text);
    // Replaces the text by a copy of other's text; self-assignment changes nothing.
    String& operator=(const String& other);
    // Replaces the text by the decimal text of value.
    String& operator=(std::int16_t value);
    // Replaces the text by the one character c; NUL gives the empty text.
    String& operator=(char c);

    // Pointer to the first character; valid until the next change of the text.
    const char* chars() const;
    // Pointer to the character at offset, which callers keep between 0 and length();
    // an offset outside that range gives the empty tail at the end.
    const char* charsFrom(std::int16_t offset) const;
    // Number of characters before the NUL, counted afresh.
    std::uint16_t length() const;
    // 1 when the text is exactly the bytes of text (a null text counting as empty), else 0.
    int equals(const char* text) const;
    // Position of the first occurrence of pattern (as a 16-bit signed value); kNotFound when
    // absent, 0 for an empty pattern.
    std::int16_t find(const String& pattern) const;
    // count characters from start, clamped as construction clamps them; a plain copy of
    // that, so at most kDefaultCount characters.
    String substr(std::uint16_t start, std::uint16_t count) const;

    // Appends text (which may lie in this buffer); the result keeps at most kMaxLength characters.
    String& operator+=(const char* text);
    // Appends other's text as it was before the call; appending itself doubles the text.
    String& operator+=(const String& other);
    // Appends c; a NUL leaves the text as it was, as does a text already kMaxLength long.
    String& operator+=(char c);
    // Repeats the text n times in place, at least once, at most kMaxLength characters.
    String& operator*=(std::uint16_t n);

    // In place, turns ASCII a-z into A-Z; every other byte stays.
    String& toUpper();
    // In place, turns ASCII A-Z into a-z; every other byte stays.
    String& toLower();

    // Reads one line of at most 255 characters (a longer line's rest stays for the next
    // call); kEndOfInput (text unchanged) when the stream already stood at its end, an empty line
    // from a failed stream, else the new length.
    std::int16_t readLine(std::istream& in);
    // readLine on the console input stream.
    std::int16_t readLine();
    // Sets the text from printf-style formatting, cut at 79 characters; returns the new length.
    std::int16_t format(const char* formatText, ...) __attribute__((format(printf, 2, 3)));

    // Keeps the first n characters (all of them when n is at least the length).
    String& keepLeft(std::uint16_t n);
    // Keeps the last n characters; empty when n exceeds the length.
    String& keepRight(std::uint16_t n);
    // Keeps count characters from start, both clamped.
    String& keepMid(std::uint16_t start, std::uint16_t count);
    // Removes the runs of c (of white space when c is 0) at the ends align names;
    // any other align removes nothing.
    String& trim(Align align, char c = 0);
    // Trims white space, then fills with spaces to width, or cuts to width when
    // truncate is non-zero; a text as long as width or longer is not filled, and
    // a filled text keeps at most kDefaultCount characters.
    String& justify(Align align, std::uint16_t width, std::int16_t truncate);

    // Replaces the text by the decimal text of value.
    void setLong(std::int32_t value);
    // Stores the number the text begins with (low 16 bits, 0 when none) in value.
    std::int16_t& toInt(std::int16_t& value) const;
    // Stores the number the text begins with (wrapping silently, 0 when none) in value.
    std::int32_t& toLong(std::int32_t& value) const;
    // Runs sscanf over the text; returns the values stored, or -1 when the text
    // ran out before the first one.
    int scan(const char* formatText, ...) const __attribute__((format(scanf, 2, 3)));
    // Inserts other's text at position (clamped to the end); inserting itself works.
    String& insert(std::uint16_t position, const String& other);
    // Removes up to count characters from position; nothing when position is at or past the end.
    String& erase(std::uint16_t position, std::uint16_t count);
    // Stores a new[]-allocated copy of the text in p and returns it; the caller delete[]s it.
    char* copyOut(char*& p) const;
    // The character at index, or the last one when index is past the end; on
    // the empty text, a scratch byte that reads as NUL, so that what is
    // stored through it changes neither the text nor any other memory.
    char& operator[](std::uint16_t index);

    // The copying forms below start from a plain copy, so they see at most the first
    // kDefaultCount characters, and return at most kDefaultCount characters.
    // A copy of the first n characters.
    String left(std::uint16_t n) const;
    // A copy of the last n characters; empty when n exceeds the length.
    String right(std::uint16_t n) const;
    // A copy of count characters from start, clamped.
    String mid(std::uint16_t start, std::uint16_t count) const;
    // A copy with toUpper applied.
    String upper() const;
    // A copy with toLower applied.
    String lower() const;
    // A copy with justify applied.
    String justified(Align align, std::uint16_t width, std::int16_t truncate) const;
    // A copy with white space trimmed at the ends align names.
    String trimmed(Align align) const;
    // Cuts the text at every separator into a new[]-allocated array stored in
    // parts (the caller delete[]s it); returns the number of pieces. An empty
    // separator gives one piece, the whole text.
    std::uint16_t split(String*& parts, const String& separator) const;

private:
    // Makes buffer the text, releasing the previous one only now.
    void adopt(std::unique_ptr<char[]> buffer);
    // A new exactly fitting buffer: count characters of text (which may lie in
    // any String's buffer), then a NUL.
    static std::unique_ptr<char[]> copyOf(const char* text, std::size_t count);
    // Replaces the text by count characters of text, read before the old buffer goes.
    void assignRange(const char* text, std::size_t count);

    std::unique_ptr<char[]> buffer_;
    // What operator[] refers to on the empty text.
    char scratch_ = '\0';
};

// left followed by right, at most kDefaultCount characters.
String operator+(const String& left, const char* right);
// left followed by right, at most kDefaultCount characters.
String operator+(const String& left, const String& right);
// The plain text left followed by right, at most kDefaultCount characters.
String operator+(const char* left, const String& right);
// source repeated n times, at least once, at most kDefaultCount characters.
String operator*(const String& source, std::int16_t n);
// s.mid(start, count).
String mid(const String& s, std::uint16_t start, std::uint16_t count);
// Replaces occurrences of pattern in target from left to right, at most max
// of them (0: all); returns how many. An empty pattern replaces nothing. Each
// replacement joins target's left and right copying forms around it, so a
// target longer than kDefaultCount keeps only what those see.
std::uint16_t replace(const String& pattern, const String& replacement, String& target, std::int16_t max);
// Writes the text as the stream writes a plain text (width and fill apply).
std::ostream& operator<<(std::ostream& out, const String& s);
// Reads one white-space-delimited word of at most 255 characters; the rest of
// a longer word stays in the stream.
std::istream& operator>>(std::istream& in, String& s);
