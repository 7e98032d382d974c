#pragma once
// The 8-bit code pages turned into Unicode and back through iconv, one table row each.

#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include <iconv.h>
#include <locale.h>

#include "text/utf8.h"

// The 8-bit code pages whose bytes the program turns into Unicode and back.
enum class CodePage {
    pc437,    // the printer's and the label's own: US
    pc850,    // multilingual Latin 1
    pc852,    // Central and Eastern Europe
    pc857,    // Turkish
    pc860,    // Portuguese
    pc863,    // Canadian French
    pc865,    // Nordic
    pc866,    // Cyrillic
    windows1252,  // Windows Latin 1, also of side files written on Windows (--charset=cp1252); it leaves 81h, 8Dh, 8Fh, 90h and 9Dh undefined
};

// One row per code page: its number, as users name it, and the C library's
// converter for it. Every mapping between a code page and Unicode goes
// through that converter, so no table of our own can drift from it.
struct CodePageConverter {
    CodePage page;
    const char* number;
    const char* iconvName;
};
inline constexpr CodePageConverter kCodePageConverters[] = {
    {CodePage::pc437, "437", "IBM437"},   {CodePage::pc850, "850", "IBM850"}, {CodePage::pc852, "852", "IBM852"},
    {CodePage::pc857, "857", "IBM857"},   {CodePage::pc860, "860", "IBM860"}, {CodePage::pc863, "863", "IBM863"},
    {CodePage::pc865, "865", "IBM865"},   {CodePage::pc866, "866", "IBM866"}, {CodePage::windows1252, "1252", "CP1252"},
};
// How many code pages there are: one row each, in the order of the enumerators.
inline constexpr std::size_t kCodePageCount = std::size(kCodePageConverters);

// iconv's name of page's converter.
const char* iconvName(CodePage page);
// The code page users call number ("850"); none for a number without a row.
std::optional<CodePage> codePageNumbered(std::string_view number);

// The byte the label shows where a code page has nothing that keeps a character's meaning.
constexpr char kMissingCharacter = '?';

// The Unicode character each byte of a code page stands for.
class CodePageCharacters {
public:
    // Loads page's table from its converter, or says why the converter cannot
    // be opened ("cannot load the IBM437 character table: ..."); a byte the
    // converter has no character for maps to U+FFFD.
    static std::expected<CodePageCharacters, std::string> load(CodePage page);

    // The Unicode character byte stands for; U+FFFD when the converter gave none.
    CodePoint character(std::uint8_t byte) const { return characters_[byte]; }

private:
    CodePageCharacters() = default;

    std::array<CodePoint, 256> characters_{};
};

// How one character came into a code page.
enum class CharacterFit {
    exact,           // the code page has the character
    transliterated,  // written as other characters that keep its meaning (none at all for a zero-width one)
    missing,         // nothing fits: written as kMissingCharacter
};

// Converts Unicode characters to a code page with iconv: exactly where the
// code page has the character, else by glibc's transliteration as the
// C.UTF-8 locale defines it (the C locale's when that locale is not
// installed), whatever the user's locale, else as kMissingCharacter.
class CodePageEncoder {
public:
    explicit CodePageEncoder(CodePage page);
    ~CodePageEncoder();
    CodePageEncoder(const CodePageEncoder&) = delete;
    CodePageEncoder& operator=(const CodePageEncoder&) = delete;

    // Appends the code page's bytes of c to out and says how well they fit.
    // ASCII, controls included, stays as it is; when iconv lacks the code
    // page altogether every other character is missing.
    CharacterFit append(CodePoint c, std::string& out);

private:
    iconv_t exact_;
    iconv_t transliterating_;
    locale_t transliterationLocale_;  // (locale_t)0 when C.UTF-8 is not installed
};
