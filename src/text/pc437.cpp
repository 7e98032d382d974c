#include "text/pc437.h"

#include <cstddef>
#include <string_view>

namespace {

// iconv's names of the code pages involved. Characters go into iconv as
// UTF-32 in a fixed byte order, so nothing depends on the size of wchar_t.
constexpr const char* kPc437 = "IBM437";
constexpr const char* kPc437Transliterating = "IBM437//TRANSLIT";
constexpr const char* kUtf32 = "UTF-32BE";
constexpr const char* kUtf8 = "UTF-8";
// The locale whose transliteration rules are used, so that the label does not
// depend on the user's locale; it is built into glibc since 2.35.
constexpr const char* kTransliterationLocale = "C.UTF-8";
const iconv_t kNoConversion = reinterpret_cast<iconv_t>(-1);
const std::size_t kConversionFailed = static_cast<std::size_t>(-1);

constexpr CodePoint kFirstNonAscii = 0x80;
constexpr CodePoint kLastCodePoint = 0x10FFFF;
constexpr CodePoint kFirstSurrogate = 0xD800;
constexpr CodePoint kLastSurrogate = 0xDFFF;
constexpr unsigned char kDelete = 0x7F;
constexpr int kControlCount = 0x20;
// Longest result of one character: transliterations are a few characters.
constexpr std::size_t kConvertedLimit = 32;

// The pictures PC437 shows for the control bytes 0x00-0x1F (none for 0x00)
// and for 0x7F; iconv's PC437 maps those bytes to the controls themselves.
constexpr CodePoint kControlPictures[kControlCount] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // ☺ ☻ ♥ ♦ ♣ ♠ •
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // ◘ ○ ◙ ♂ ♀ ♪ ♫ ☼
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // ► ◄ ↕ ‼ ¶ § ▬ ↨
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // ↑ ↓ → ← ∟ ↔ ▲ ▼
};
constexpr CodePoint kDeletePicture = 0x2302;  // ⌂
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
    constexpr int kByteBits = 8;
    constexpr int kHighestByteShift = 3 * kByteBits;
    constexpr CodePoint kByteMask = 0xFF;
    std::string bytes;
    for (int shift = kHighestByteShift; shift >= 0; shift -= kByteBits) {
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

Pc437Encoder::Pc437Encoder()
    : exact_(iconv_open(kPc437, kUtf32)),
      transliterating_(iconv_open(kPc437Transliterating, kUtf32)),
      transliterationLocale_(newlocale(LC_CTYPE_MASK, kTransliterationLocale, locale_t{})) {}

Pc437Encoder::~Pc437Encoder() {
    if (exact_ != kNoConversion) iconv_close(exact_);
    if (transliterating_ != kNoConversion) iconv_close(transliterating_);
    if (transliterationLocale_ != locale_t{}) freelocale(transliterationLocale_);
}

Pc437Fit Pc437Encoder::append(CodePoint c, std::string& out) {
    if (c < kFirstNonAscii) {
        out += static_cast<char>(c);
        return Pc437Fit::exact;
    }
    const std::string utf32 = utf32Of(c == kEmDash ? kEnDash : c);
    std::string converted;
    if (convert(exact_, utf32, converted)) {
        out += converted;
        return Pc437Fit::exact;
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
        return Pc437Fit::missing;
    }
    out += converted;
    return Pc437Fit::transliterated;
}

Pc437Glyphs::Pc437Glyphs() {
    const iconv_t toUtf8 = iconv_open(kUtf8, kPc437);
    for (int byte = 0; byte < static_cast<int>(characters_.size()); ++byte) {
        std::string& utf8 = characters_[static_cast<std::size_t>(byte)];
        const std::string pc437(1, static_cast<char>(byte));
        if (byte < static_cast<int>(kFirstNonAscii)) {
            utf8 = pc437;
        } else if (!convert(toUtf8, pc437, utf8)) {
            utf8 = std::string(1, kMissingCharacter);
        }
        std::string& picture = pictures_[static_cast<std::size_t>(byte)];
        picture = utf8;
        if (byte > 0 && byte < kControlCount) {
            picture.clear();
            appendUtf8(kControlPictures[byte], picture);
        } else if (byte == kDelete) {
            picture.clear();
            appendUtf8(kDeletePicture, picture);
        }
    }
    if (toUtf8 != kNoConversion) iconv_close(toUtf8);
}

void appendUtf8(CodePoint c, std::string& out) {
    if (c > kLastCodePoint || (c >= kFirstSurrogate && c <= kLastSurrogate)) c = kReplacementCharacter;
    if (c < kFirstNonAscii) {
        out += static_cast<char>(c);
        return;
    }
    // A lead byte, then continuation bytes 10xxxxxx of six bits each: one
    // below U+0800, two below U+10000, three above.
    constexpr int kBits = 6;
    constexpr CodePoint kTwoByteLimit = 0x800;
    constexpr CodePoint kThreeByteLimit = 0x10000;
    constexpr CodePoint kLeadMarks[] = {0x00, 0xC0, 0xE0, 0xF0};
    constexpr CodePoint kContinuationMark = 0x80;
    constexpr CodePoint kContinuationBits = 0x3F;
    const int continuations = c < kTwoByteLimit ? 1 : c < kThreeByteLimit ? 2 : 3;
    out += static_cast<char>(kLeadMarks[continuations] | (c >> (kBits * continuations)));
    for (int i = continuations - 1; i >= 0; --i) {
        out += static_cast<char>(kContinuationMark | ((c >> (kBits * i)) & kContinuationBits));
    }
}
