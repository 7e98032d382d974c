#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "tape/charset.h"
#include "tape/unicode_decoder.h"
#include "text/code_page.h"
#include "tape/windows1252_evidence.h"

// The characters of one side file that PC437 cannot show; the label shows them as '?'.
struct UnprintableCharacters {
    int count = 0;        // how many
    CodePoint first = 0;  // the first of them (U+FFFD for bytes that form no character)
    int firstLine = 0;    // the line it stands on, counted from 1
};

// What a decoder makes of a side file's characters.
enum class TextForm {
    label,    // the label's PC437 bytes, as described below
    unicode,  // UTF-8, every character as written (PC437 bytes read as the characters they show)
};

// Turns the bytes of one side file into label text, the single-byte text in
// PC437 that the rest of the program works on, piece by piece however the
// file's reads cut it. In this order: the bytes are decoded as charset says;
// DOS text mode drops every carriage return and ends the text at a Control-Z;
// characters are converted to PC437 (see CodePageEncoder); a tab becomes spaces
// up to the next multiple of 8 columns, counted from the last line feed.
// Automatic reading holds the bytes from the first non-ASCII one on until it
// has decided (plain ASCII reads the same either way): at the end of the
// text, at the first byte that cannot be UTF-8, or after 1 MiB, which no real
// side file reaches. In the unicode form the characters stay UTF-8 instead
// (the card's text), with the same text mode and tabs, and none is counted
// unprintable.
class SideFileDecoder {
public:
    explicit SideFileDecoder(Charset charset, TextForm form = TextForm::label);

    // Appends to out the label text that bytes complete.
    void decode(std::string_view bytes, std::string& out);
    // Ends the file: appends what was held back.
    void finish(std::string& out);
    // Whether a Control-Z has ended the text; later bytes are ignored.
    bool ended() const { return ended_; }
    // The characters shown as '?' so far; complete after finish or the end of the text.
    const UnprintableCharacters& unprintable() const { return unprintable_; }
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
    // Unicode form: appends c, which is not ASCII, as UTF-8.
    void putUnicode(CodePoint c, std::string& out);

    Charset charset_;
    TextForm form_;
    Reading reading_;
    std::optional<UnicodeDecoder> decoder_;
    std::optional<UnicodeDecoder> validator_;  // automatic: checks the held bytes as UTF-8
    std::optional<CodePageEncoder> encoder_;      // made at the first non-ASCII character
    std::optional<std::expected<CodePageCharacters, std::string>> pc437Characters_;  // unicode form: loaded at the first PC437 byte past ASCII
    Windows1252Evidence evidence_;             // automatic: every byte up to the end of the text
    std::string held_;
    std::u32string characters_;  // scratch for decoded characters
    std::string converted_;      // scratch for one character in PC437
    bool ended_ = false;
    int column_ = 0;  // the column within the current tab stop
    int line_ = 1;    // the line being written, counted from 1
    UnprintableCharacters unprintable_;
};
