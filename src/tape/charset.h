#pragma once
// How the bytes of side files are read (--charset).

// How the bytes of side files are read (--charset).
enum class Charset {
    automatic,  // UTF-16 by its byte-order mark; UTF-8 when the text is valid UTF-8 and not plain ASCII; else cp437
    utf8,       // UTF-8; a byte-order mark is dropped, bytes that form no character show as '?'
    cp437,      // bytes as they are, already in the label's code page
    latin1,     // ISO 8859-1
    cp1252,     // Windows-1252 (Latin-1 with printable characters in 80h-9Fh), through iconv
};
