#include "import/source_text.h"

#include "input/unicode_decoder.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kBlanks = " \t";
constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7F;

// The characters of bytes in encoding, as UTF-8.
std::string decoded(std::string_view bytes, UnicodeEncoding encoding) {
    UnicodeDecoder decoder(encoding);
    std::u32string characters;
    decoder.decode(bytes, characters);
    decoder.finish(characters);
    std::string text;
    text.reserve(bytes.size());
    for (const CodePoint c : characters) appendUtf8(c, text);
    return text;
}

}  // namespace

std::string sourceText(std::string_view bytes, SourceEncoding encoding) {
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) bytes.remove_prefix(kByteOrderMark.size());
    // Valid UTF-8 (ASCII, most often) is the text as it is, without decoding.
    if (isUtf8(bytes)) return std::string(bytes);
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

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

std::string oneLine(std::string_view text) {
    std::string line(text);
    for (char& c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < kFirstPrintable || byte == kDelete) c = ' ';
    }
    return line;
}
