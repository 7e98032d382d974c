#pragma once
// The text of a playlist source decoded into UTF-8.

#include <string>
#include <string_view>
#include <vector>

// How the bytes of a text source are taken.
enum class SourceEncoding {
    utf8,       // always UTF-8 (M3U8): bytes that form no character become U+FFFD
    automatic,  // UTF-8 when the bytes are valid UTF-8, else Latin-1 (old M3U, PLS, CUE sheets)
};

// The text of a source's bytes as UTF-8, a UTF-8 byte-order mark dropped.
std::string sourceText(std::string_view bytes, SourceEncoding encoding);

// The lines of text, split at line feeds, each without its carriage return;
// a last line without a line feed still counts, an empty end does not.
std::vector<std::string_view> sourceLines(std::string_view text);

// Whether text starts with prefix, ASCII letters in either case alike.
bool startsWithNoCase(std::string_view text, std::string_view prefix);

// text without the spaces and tabs at its ends.
std::string_view trimmed(std::string_view text);

// text as one line of a side file: valid UTF-8 (bytes that form no
// character become U+FFFD), every control character (C0 with line breaks
// and tabs, DEL, C1, NUL), every Unicode space and line separator and the
// byte-order mark as a plain space, without spaces at its ends.
std::string oneLine(std::string_view text);
