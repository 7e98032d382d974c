/*
 * Works out expected results as plain functions from text to text, with no state besides the
 * Stream a caller passes to the reading functions. Limits are applied by capped: kMaxLength for
 * changes in place and kCopyLength for results that pass through a copy. plainText turns raw bytes
 * into a text, and plainCopy gives the shortened text that split and replace cut their parts from.
 * Both of these find their matches with findFrom, which must not be given an empty pattern.
 */
#include "fuzz/string_model.h"

#include <algorithm>

namespace model {

std::string capped(std::string s, std::size_t limit) {
    if (s.size() > limit) s.resize(limit);
    return s;
}

std::string plainText(const std::string& bytes) { return capped(bytes.substr(0, bytes.find('\0')), kMaxLength); }

std::string slice(const std::string& s, std::uint16_t start, std::uint16_t count) {
    // Clamping start first keeps substr from throwing and the subtraction from wrapping. On
    // "hello", start 3 with count 9 gives "lo", and start 7 gives the empty text.
    const std::size_t from = std::min<std::size_t>(start, s.size());
    return s.substr(from, std::min<std::size_t>(count, s.size() - from));
}

std::string plainCopy(const std::string& s) { return capped(s, kCopyLength); }

std::string lastOf(const std::string& s, std::uint16_t n) { return n > s.size() ? "" : s.substr(s.size() - n); }

std::string repeated(const std::string& s, std::size_t times, std::size_t limit) {
    std::string result;
    // Stops as soon as the limit is reached, so a large count on a long text doesn't build
    // gigabytes. "abc" five times with limit 7 grows to "abcabcabc" and is cut to "abcabca".
    for (std::size_t i = 0; i < times && result.size() < limit && !s.empty(); ++i) result += s;
    return capped(result, limit);
}

std::string upper(std::string s) {
    for (char& c : s) if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string lower(std::string s) {
    for (char& c : s) if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool isWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string trim(const std::string& s, Align align, char c) {
    const auto matches = [c](char x) { return c == '\0' ? isWhiteSpace(x) : x == c; };
    std::size_t start = 0;
    std::size_t end = s.size();
    if (align == alignLeft || align == alignCenter) while (start < end && matches(s[start])) ++start;
    if (align == alignRight || align == alignCenter) while (end > start && matches(s[end - 1])) --end;
    return s.substr(start, end - start);
}

std::string spaces(std::size_t count) { return std::string(std::min(count, kMaxLength), ' '); }

std::string justify(const std::string& s, Align align, std::uint16_t width, std::int16_t truncate) {
    const std::string t = trim(s, alignCenter, '\0');
    // With truncate 0 a text that is too long stays whole.
    if (t.size() >= width && truncate == 0) return t;
    if (t.size() > width) {
        if (align == alignLeft) return t.substr(0, width);
        // "abcdef" at width 3 starts at (6 - 3) / 2 = 1 and gives "bcd"; left gives "abc" and
        // right "def".
        if (align == alignCenter) return t.substr((t.size() - width) / 2, width);
        if (align == alignRight) return t.substr(t.size() - width);
        return t;
    }
    // Filled through concatenation, so at most kCopyLength characters.
    const std::size_t spare = width - t.size();
    if (align == alignLeft) return capped(t + spaces(spare), kCopyLength);
    // An odd space goes to the right: "ab" at width 5 gets one space before and two after.
    if (align == alignCenter) return capped(capped(spaces(spare / 2) + t, kCopyLength) + spaces(spare - spare / 2), kCopyLength);
    if (align == alignRight) return capped(spaces(spare) + t, kCopyLength);
    return t;
}

std::int16_t find(const std::string& s, const std::string& pattern) {
    const std::size_t at = s.find(pattern);
    // Positions above 32767 wrap to negative numbers, so 40000 becomes -25536.
    return at == std::string::npos ? -1 : static_cast<std::int16_t>(at);
}

std::string insert(const std::string& s, std::uint16_t position, const std::string& other) {
    const std::size_t at = std::min<std::size_t>(position, s.size());
    return capped(s.substr(0, at) + other + s.substr(at), kMaxLength);
}

std::string erase(const std::string& s, std::uint16_t position, std::uint16_t count) {
    // std::string::erase throws for a position past the end, so that case is settled first.
    if (position >= s.size()) return s;
    std::string result = s;
    return result.erase(position, count);
}

std::size_t findFrom(const std::string& text, const std::string& pattern, std::size_t from) {
    // border[i] is the length of the longest proper prefix of the first i pattern characters that
    // is also their suffix; for "abab" it is 0, 0, 0, 1, 2.
    std::vector<std::size_t> border(pattern.size() + 1, 0);
    for (std::size_t i = 1, k = 0; i < pattern.size(); ++i) {
        while (k > 0 && pattern[i] != pattern[k]) k = border[k];
        if (pattern[i] == pattern[k]) ++k;
        border[i + 1] = k;
    }
    // k counts the pattern characters matched so far, and i never moves back. Looking for "abab"
    // in "abaabab", the mismatch at 3 takes k from 3 to 1 to 0, and the match completes at 6,
    // giving 6 + 1 - 4 = 3.
    for (std::size_t i = from, k = 0; i < text.size(); ++i) {
        while (k > 0 && text[i] != pattern[k]) k = border[k];
        if (text[i] == pattern[k]) ++k;
        if (k == pattern.size()) return i + 1 - k;
    }
    return std::string::npos;
}

std::vector<std::string> split(const std::string& s, const std::string& separator) {
    const std::string copy = plainCopy(s);
    const auto piece = [&copy](std::size_t start, std::size_t end) {
        return slice(copy, static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(end - start));
    };
    if (separator.empty()) return {copy};
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // Separators are sought in the whole of s, so pieces beyond kCopyLength still count but come
    // out empty.
    for (std::size_t at = findFrom(s, separator, 0); at != std::string::npos; at = findFrom(s, separator, start)) {
        pieces.push_back(piece(start, at));
        start = at + separator.size();
    }
    // Added even when nothing is left: "a,b," gives "a", "b" and an empty piece.
    pieces.push_back(piece(start, s.size()));
    return pieces;
}

std::uint16_t replace(const std::string& pattern, const std::string& replacement, std::string& target,
                      std::int16_t max) {
    if (pattern.empty()) return 0;
    int count = 0;
    for (std::size_t p = findFrom(target, pattern, 0); p != std::string::npos; p = findFrom(target, pattern, p)) {
        const std::string copy = plainCopy(target);
        const auto after = static_cast<std::uint16_t>(target.size() - p - pattern.size());
        target = capped(slice(copy, 0, static_cast<std::uint16_t>(p)) + replacement + lastOf(copy, after), kCopyLength);
        // Moves past the inserted text, without which replacing "a" by "aa" would keep finding its
        // own output.
        p += replacement.size();
        // A max of 0 or less is never equal to the count, so it sets no limit.
        if (++count == max) break;
    }
    return static_cast<std::uint16_t>(count);
}

std::uint32_t leadingNumber(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size() && isWhiteSpace(s[i])) ++i;
    const bool negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    std::uint32_t value = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) value = value * 10U + static_cast<std::uint32_t>(s[i] - '0');
    // Unsigned arithmetic makes the wrapping well defined: "-5" gives 4294967291, which a caller's
    // cast turns back into -5.
    return negative ? 0U - value : value;
}

int readLine(Stream& in, std::string& text) {
    if (in.eof) return -1;
    std::string line;
    // A line of exactly 255 characters leaves its newline unread, so the next read gives an empty
    // line.
    while (!in.fail && line.size() < kInputLimit) {
        if (in.position == in.bytes.size()) {
            in.eof = true;
            // For "ab\n" the second read finds nothing, sets both flags and returns 0; only the
            // third returns -1.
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

void readWord(Stream& in, std::string& text) {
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
    // A word that reaches the end sets eof but not fail, since something was read.
    if (in.position == in.bytes.size()) in.eof = true;
    text = plainText(word);
}

}  // namespace model
