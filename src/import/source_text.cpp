#include "import/source_text.h"

#include <cctype>

#include "tape/unicode_decoder.h"
#include "text/utf8.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kBlanks = " \t";
constexpr char kSpace = ' ';
constexpr CodePoint kFirstPrintable = 0x20;
constexpr CodePoint kDelete = 0x7F;
constexpr CodePoint kByteOrderMarkCharacter = 0xFEFF;

// Whether c is a space of some width or a line or paragraph separator: the
// label reads most as a plain space, and a card may break a line at them.
bool isUnicodeSpace(CodePoint c) {
    return c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// Whether c becomes a space in a side file's line: controls end or break
// lines there (a NUL ends the text, a Control-Z the file, a tab is expanded),
// and a byte-order mark that opens a file is dropped.
bool becomesSpace(CodePoint c) {
    return c < kFirstPrintable || c == kDelete || isEightBitControl(c) || isUnicodeSpace(c) || c == kByteOrderMarkCharacter;
}

// The characters of bytes in encoding.
std::u32string charactersOf(std::string_view bytes, UnicodeEncoding encoding) {
    UnicodeDecoder decoder(encoding);
    std::u32string characters;
    decoder.decode(bytes, characters);
    decoder.finish(characters);
    return characters;
}

// The characters of bytes in encoding, as UTF-8.
std::string decoded(std::string_view bytes, UnicodeEncoding encoding) {
    const std::u32string characters = charactersOf(bytes, encoding);
    std::string text;
    text.reserve(bytes.size());
    for (const CodePoint c : characters) appendUtf8(c, text);
    return text;
}

}  // namespace

std::string sourceText(std::string_view bytes, SourceEncoding encoding) {
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) bytes.remove_prefix(kByteOrderMark.size());
    // Valid UTF-8 (ASCII, most often) is the text as it is, without decoding.
    if (isAscii(bytes) || isUtf8(bytes)) return std::string(bytes);
    return decoded(bytes, encoding == SourceEncoding::utf8 ? UnicodeEncoding::utf8 : UnicodeEncoding::latin1);
}

std::vector<std::string_view> sourceLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i]))) {
            return false;
        }
    }
    return true;
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

std::string oneLine(std::string_view text) {
    if (isAscii(text)) {
        // ASCII, the most common text, is changed in place.
        std::string line(trimmed(text));
        for (char& c : line) {
            if (becomesSpace(static_cast<unsigned char>(c))) c = kSpace;
        }
        return std::string(trimmed(line));
    }
    std::string line;
    line.reserve(text.size());
    for (const CodePoint c : charactersOf(text, UnicodeEncoding::utf8)) appendUtf8(becomesSpace(c) ? kSpace : c, line);
    return std::string(trimmed(line));
}
