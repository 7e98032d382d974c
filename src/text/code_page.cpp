#include "text/code_page.h"

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace {

// Characters go into and come out of iconv as UTF-32 in a fixed byte order,
// so nothing depends on the size of wchar_t.
constexpr const char* kUtf32 = "UTF-32BE";
constexpr const char* kTransliterating = "//TRANSLIT";
// The locale whose transliteration rules are used, so that the label does not
// depend on the user's locale; it is built into glibc since 2.35.
constexpr const char* kTransliterationLocale = "C.UTF-8";
const iconv_t kNoConversion = reinterpret_cast<iconv_t>(-1);
const std::size_t kConversionFailed = static_cast<std::size_t>(-1);

constexpr CodePoint kFirstNonAscii = 0x80;
constexpr int kByteBits = 8;
constexpr std::size_t kUtf32Bytes = 4;
constexpr CodePoint kByteMask = 0xFF;
// Longest result of one character: transliterations are a few characters.
constexpr std::size_t kConvertedLimit = 32;
// glibc transliterates the em dash as "--"; the label keeps one dash for it,
// as for the en dash, so a title keeps its width.
constexpr CodePoint kEmDash = 0x2014;
constexpr CodePoint kEnDash = 0x2013;

// Runs one whole conversion of input through cd into output; false when iconv
// refuses any of it. cd is reset first, so a failed call leaves no state.
bool convert(iconv_t cd, std::string_view input, std::string& output) {
    if (cd == kNoConversion) return false;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char buffer[kConvertedLimit];
    char* in = const_cast<char*>(input.data());  // iconv's signature; it does not write there
    std::size_t inLeft = input.size();
    char* out = buffer;
    std::size_t outLeft = sizeof buffer;
    if (iconv(cd, &in, &inLeft, &out, &outLeft) == kConversionFailed || inLeft != 0) return false;
    output.assign(buffer, static_cast<std::size_t>(out - buffer));
    return true;
}

// c as the four bytes of UTF-32BE, most significant first.
std::string utf32Of(CodePoint c) {
    std::string bytes;
    for (int shift = static_cast<int>(kUtf32Bytes - 1) * kByteBits; shift >= 0; shift -= kByteBits) {
        bytes += static_cast<char>((c >> shift) & kByteMask);
    }
    return bytes;
}

// Makes the calling thread use locale for the guard's lifetime; a null locale changes nothing.
class LocaleInUse {
public:
    explicit LocaleInUse(locale_t locale) : previous_(locale != locale_t{} ? uselocale(locale) : locale_t{}) {}
    ~LocaleInUse() {
        if (previous_ != locale_t{}) uselocale(previous_);
    }
    LocaleInUse(const LocaleInUse&) = delete;
    LocaleInUse& operator=(const LocaleInUse&) = delete;

private:
    locale_t previous_;
};

}  // namespace

const char* iconvName(CodePage page) {
    for (const CodePageConverter& row : kCodePageConverters) {
        if (row.page == page) return row.iconvName;
    }
    return kCodePageConverters[0].iconvName;  // every enumerator has a row
}

std::optional<CodePage> codePageNumbered(std::string_view number) {
    for (const CodePageConverter& row : kCodePageConverters) {
        if (row.number == number) return row.page;
    }
    return std::nullopt;
}

std::expected<CodePageCharacters, std::string> CodePageCharacters::load(CodePage page) {
    const iconv_t toUnicode = iconv_open(kUtf32, iconvName(page));
    if (toUnicode == kNoConversion) {
        const int reason = errno;
        return std::unexpected(std::string("cannot load the ") + iconvName(page) + " character table: " + std::strerror(reason));
    }
    CodePageCharacters table;
    // Byte by byte, so a byte the converter rejects costs only its own character.
    for (std::size_t byte = 0; byte < table.characters_.size(); ++byte) {
        std::string utf32;
        CodePoint character = kReplacementCharacter;
        if (convert(toUnicode, std::string(1, static_cast<char>(byte)), utf32) && utf32.size() == kUtf32Bytes) {
            character = 0;
            for (const char b : utf32) character = (character << kByteBits) | static_cast<unsigned char>(b);
        }
        table.characters_[byte] = character;
    }
    iconv_close(toUnicode);
    return table;
}

CodePageEncoder::CodePageEncoder(CodePage page)
    : exact_(iconv_open(iconvName(page), kUtf32)),
      transliterating_(iconv_open((std::string(iconvName(page)) + kTransliterating).c_str(), kUtf32)),
      transliterationLocale_(newlocale(LC_CTYPE_MASK, kTransliterationLocale, locale_t{})) {}

CodePageEncoder::~CodePageEncoder() {
    if (exact_ != kNoConversion) iconv_close(exact_);
    if (transliterating_ != kNoConversion) iconv_close(transliterating_);
    if (transliterationLocale_ != locale_t{}) freelocale(transliterationLocale_);
}

CharacterFit CodePageEncoder::append(CodePoint c, std::string& out) {
    if (c < kFirstNonAscii) {
        out += static_cast<char>(c);
        return CharacterFit::exact;
    }
    const std::string utf32 = utf32Of(c == kEmDash ? kEnDash : c);
    std::string converted;
    if (convert(exact_, utf32, converted)) {
        out += converted;
        return CharacterFit::exact;
    }
    // glibc writes '?' itself where no rule fits, so such a result is taken
    // as missing; the few characters whose rule really is '?' (a full-width
    // question mark) are then counted too, and they do show as '?'.
    bool transliterated = false;
    {
        const LocaleInUse rules(transliterationLocale_);
        transliterated = convert(transliterating_, utf32, converted);
    }
    if (!transliterated || converted == std::string(1, kMissingCharacter)) {
        out += kMissingCharacter;
        return CharacterFit::missing;
    }
    out += converted;
    return CharacterFit::transliterated;
}
