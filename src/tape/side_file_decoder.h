#pragma once
// Side files' bytes decoded as their charset says.

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "tape/charset.h"
#include "tape/unicode_decoder.h"
#include "text/code_page.h"
#include "tape/windows1252_evidence.h"

// Turns the bytes of one side file into UTF-8 text, every character as
// written, piece by piece however the file's reads cut it. In this order: the
// bytes are decoded as charset says (PC437 bytes become the characters they
// show, control bytes below 80h stay as they are, bytes that form no
// character become U+FFFD); DOS text mode drops every carriage return and ends
// the text at a Control-Z; a tab becomes spaces up to the next multiple of 8
// columns, each character one column, counted from the last line feed.
// Automatic reading holds the bytes from the first non-ASCII one on until it
// has decided (plain ASCII reads the same either way): at the end of the
// text, at the first byte that cannot be UTF-8, or after 1 MiB, which no real
// side file reaches.
class SideFileDecoder {
public:
    explicit SideFileDecoder(Charset charset);

    // Appends to out the text that bytes complete.
    void decode(std::string_view bytes, std::string& out);
    // Ends the file: appends what was held back.
    void finish(std::string& out);
    // Whether a Control-Z has ended the text; later bytes are ignored.
    bool ended() const { return ended_; }
    // Whether automatic reading took the text as PC437 although it reads as
    // words in Windows-1252 (see Windows1252Evidence); known after finish.
    bool looksLikeWindows1252() const;

private:
    // How the bytes are read at the moment.
    enum class Reading {
        markCheck,  // at the start: a byte-order mark may follow
        undecided,  // automatic, before it knows UTF-8 from PC437
        pc437,      // bytes as they are
        unicode,    // through decoder_
    };

    // Reads bytes in the present way, once any byte-order mark is settled.
    void feed(std::string_view bytes, std::string& out);
    // Takes the byte-order mark at the start of held_, if any, and the way of reading it names.
    void settleMark(std::string& out);
    // Automatic reading before its decision: bytes are passed on or held.
    void sniff(std::string_view bytes, std::string& out);
    // Ends automatic reading's wait: held_ is read the way chosen.
    void decide(Reading reading, std::string& out);
    void startUnicode(UnicodeEncoding encoding);
    void putPc437Bytes(std::string_view bytes, std::string& out);
    void putPc437Byte(unsigned char byte, std::string& out);
    void putCharacter(CodePoint c, std::string& out);
    void emit(unsigned char byte, std::string& out);
    // Appends c, which is not ASCII, as UTF-8.
    void putUnicode(CodePoint c, std::string& out);

    Charset charset_;
    Reading reading_;
    std::optional<UnicodeDecoder> decoder_;
    std::optional<UnicodeDecoder> validator_;  // automatic: checks the held bytes as UTF-8
    std::optional<std::expected<CodePageCharacters, std::string>> pc437Characters_;  // loaded at the first PC437 byte past ASCII
    Windows1252Evidence evidence_;             // automatic: every byte up to the end of the text
    std::string held_;
    std::u32string characters_;  // scratch for decoded characters
    bool ended_ = false;
    int column_ = 0;  // the column within the current tab stop
};
