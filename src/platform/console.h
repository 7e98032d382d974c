#pragma once

#include <iosfwd>
#include <optional>
#include <string>

// What the dialogue stream reaches, which decides how text from side files is written to it.
struct DialogueDevice {
    bool utf8 = false;      // the user's locale has UTF-8 as its character set
    bool terminal = false;  // the stream is a terminal: names are shown through shownOnTerminal, the answer is echoed
};

// The user's console: the dialogue's output stream, line input, single keys,
// and the channel for error messages.
class Console {
public:
    // Key value readKey gives when the input has ended.
    static constexpr int kEndOfInput = -1;

    virtual ~Console() = default;
    // Stream for the dialogue; everything written is visible before any read.
    virtual std::ostream& out() = 0;
    // Stream for the user's typed lines.
    virtual std::istream& in() = 0;
    // Stream for error messages (standard error).
    virtual std::ostream& err() = 0;
    // Waits for one key, shows nothing, returns its byte (0-255), or
    // kEndOfInput when the input has ended.
    virtual int readKey() = 0;
    // Ends a run of readKey calls: the console goes back to line input.
    virtual void endKeys() {}
    // Whether out() reaches a terminal; by default it reaches a pipe or file.
    virtual bool isTerminal() const { return false; }
    // Whether typed lines can be edited (editLine works); by default they are
    // read plainly from in(). Asked only when a line is to be typed: finding
    // out may load the line editor.
    virtual bool editsLines() { return false; }
    // Shows prompt and reads one line with line editing and completion of
    // file names; nullopt when the input has ended. Only when editsLines.
    virtual std::optional<std::string> editLine(const std::string& prompt) {
        (void)prompt;
        return std::nullopt;
    }
    // Whether the user's locale uses UTF-8; by default it uses single-byte
    // characters. Asked only when text needs it: finding out may load the locale.
    virtual bool usesUtf8() const { return false; }
    // Flushes the dialogue stream; false when any of its bytes, now or
    // earlier, could not be written.
    virtual bool flushOut() = 0;
    // Why the dialogue stream failed, as "write error: <reason>"; empty while it has not.
    virtual std::string outError() const = 0;
};

// printf-style output to the console's dialogue stream, flushed, so it keeps
// its place among the stream's other texts; output past 255 characters is cut.
void consolePrintf(Console& console, const char* formatText, ...) __attribute__((format(printf, 2, 3)));
