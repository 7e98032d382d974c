#pragma once

#include <array>
#include <cstdint>
#include <string>

#include <iconv.h>
#include <locale.h>

#include "text/expected.h"
#include "text/utf8.h"

// The 8-bit code pages whose bytes the program turns into Unicode and back.
enum class CodePage {
    pc437,        // the printer's and the label's own
    windows1252,  // side files written on Windows (--charset=cp1252); it leaves 81h, 8Dh, 8Fh, 90h and 9Dh undefined
};

// One row per code page: the C library's converter for it. Every mapping
// between a code page and Unicode goes through that converter, so no table
// of our own can drift from it.
struct CodePageConverter {
    CodePage page;
    const char* iconvName;
};
inline constexpr CodePageConverter kCodePageConverters[] = {
    {CodePage::pc437, "IBM437"},
    {CodePage::windows1252, "CP1252"},
};

// iconv's name of page's converter.
const char* iconvName(CodePage page);

// The byte the label shows where a code page has nothing that keeps a character's meaning.
constexpr char kMissingCharacter = '?';

// The Unicode character each byte of a code page stands for.
class CodePageCharacters {
public:
    // Loads page's table from its converter, or says why the converter cannot
    // be opened ("cannot load the IBM437 character table: ..."); a byte the
    // converter has no character for maps to U+FFFD.
    static Expected<CodePageCharacters> load(CodePage page);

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
