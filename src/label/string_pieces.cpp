#include "label/string.h"

#include <cstring>
#include <istream>
#include <locale>
#include <vector>

namespace {

// Longest word operator>> takes at once: its scratch buffer holds 255 characters and a NUL.
constexpr std::streamsize kWordLimit = 255;

}  // namespace

std::uint16_t String::split(String*& parts, const String& separator) const {
    // Positions are kept in int, wide enough for every 16-bit length.
    const int separatorLength = separator.length();
    const int textLength = length();
    const char* text = chars();
    if (separatorLength == 0) {
        // An empty separator matches everywhere; it is taken as no separator at all.
        parts = new String[1];
        parts[0] = mid(0, static_cast<std::uint16_t>(textLength));
        return 1;
    }
    // strstr finds each next separator in time linear in the text, so even a
    // long text of one repeated character is cut quickly.
    std::vector<int> cuts;
    for (const char* hit = std::strstr(text, separator.chars()); hit != nullptr;
         hit = std::strstr(hit + separatorLength, separator.chars())) {
        cuts.push_back(static_cast<int>(hit - text));
    }
    parts = new String[cuts.size() + 1];
    std::uint16_t pieces = 0;
    int start = 0;
    for (const int cut : cuts) {
        parts[pieces++] = mid(static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(cut - start));
        start = cut + separatorLength;
    }
    parts[pieces++] = mid(static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(textLength - start));
    return pieces;
}

std::uint16_t replace(const String& pattern, const String& replacement, String& target, std::int16_t max) {
    // Whole copies, so that target may itself be the pattern or the replacement.
    const String patternCopy(pattern, 0, pattern.length());
    const String replacementCopy(replacement, 0, replacement.length());
    const int patternLength = patternCopy.length();
    const int replacementLength = replacementCopy.length();
    if (patternLength == 0) {
        return 0;
    }
    int count = 0;
    int p = 0;
    int targetLength = target.length();
    while (p <= targetLength - patternLength) {
        // strstr keeps the search linear in the text, however alike text and pattern are.
        const char* hit = std::strstr(target.chars() + p, patternCopy.chars());
        if (hit == nullptr) {
            break;
        }
        p = static_cast<int>(hit - target.chars());
        const auto after = static_cast<std::uint16_t>(targetLength - p - patternLength);
        target = target.left(static_cast<std::uint16_t>(p)) + replacementCopy + target.right(after);
        targetLength = target.length();
        // The inserted replacement is not scanned again.
        p += replacementLength;
        ++count;
        if (count == max) {
            break;
        }
    }
    return static_cast<std::uint16_t>(count);
}

std::istream& operator>>(std::istream& in, String& s) {
    char word[kWordLimit + 1];
    std::streamsize taken = 0;
    // A stream already at its end or failed reads nothing and keeps its state.
    if (in.good()) {
        // The sentry flushes the tied stream and skips white space when the stream skips it.
        const std::istream::sentry ready(in);
        if (ready) {
            std::streamsize limit = kWordLimit;
            const std::streamsize width = in.width();
            if (width > 0 && width - 1 < limit) {
                limit = width - 1;
            }
            const auto& classes = std::use_facet<std::ctype<char>>(in.getloc());
            std::streambuf* source = in.rdbuf();
            constexpr int kEnd = std::char_traits<char>::eof();
            // The character that ends the word, and the rest of an overlong word, stay in the stream.
            int c = source->sgetc();
            while (taken < limit && c != kEnd && !classes.is(std::ctype_base::space, static_cast<char>(c))) {
                word[taken++] = static_cast<char>(c);
                c = source->snextc();
            }
            std::ios::iostate state = std::ios::goodbit;
            if (c == kEnd) {
                state |= std::ios::eofbit;
            }
            if (taken == 0) {
                state |= std::ios::failbit;
            }
            in.width(0);
            in.setstate(state);
        }
    }
    word[taken] = '\0';
    s = word;
    return in;
}
