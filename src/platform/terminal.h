#pragma once
// The console and the terminal: the dialogue's streams, typed lines, the terminal's modes and safe text.

#include <iosfwd>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "platform/file_writing.h"
#include "platform/line_edit/line_edit_module.h"

// The terminal's size in cells, and a cell's size in pixels (0 when the terminal does not say).
struct TerminalCells {
    int columns = 0;
    int rows = 0;
    int cellWidth = 0;
    int cellHeight = 0;
};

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
    // On a terminal, writes query and a request for the primary device
    // attributes (which every terminal answers, after any answer to query)
    // to the dialogue, and gives what the terminal answered, up to the end of
    // that last answer, or what came within timeoutMs. Empty elsewhere: off
    // a terminal nothing is written.
    virtual std::string queryTerminal(std::string_view query, int timeoutMs) {
        (void)query;
        (void)timeoutMs;
        return {};
    }
    // The terminal's size; none when the dialogue is no terminal.
    virtual std::optional<TerminalCells> terminalCells() const { return std::nullopt; }
    // Flushes the dialogue stream; false when any of its bytes, now or
    // earlier, could not be written.
    virtual bool flushOut() = 0;
    // Why the dialogue stream failed, as "write error: <reason>"; empty while it has not.
    virtual std::string outError() const = 0;
};

// printf-style output to the console's dialogue stream, flushed, so it keeps
// its place among the stream's other texts; output past 255 characters is cut.
void consolePrintf(Console& console, const char* formatText, ...) __attribute__((format(printf, 2, 3)));

class SingleKeyMode;

// Where the dialogue of a PosixConsole goes.
enum class DialogueStream {
    standardOutput,  // the usual place
    standardError,   // when standard output carries the label itself
};

// The user's real console: standard output (or standard error) for the
// dialogue, standard input, and standard error. On a terminal every insertion
// into out() is flushed at once, and readKey takes one key without echo; with
// piped input it takes the next byte. The first failed write of the dialogue
// is kept for flushOut and outError. On a terminal, error messages go out
// through shownOnTerminal, so a name in them cannot steer it.
class PosixConsole : public Console {
public:
    // Makes the dialogue stream flush after every insertion when it is a
    // terminal, and reading standard input flush the dialogue first.
    explicit PosixConsole(DialogueStream dialogue = DialogueStream::standardOutput);
    // Leaves single-key mode, if readKey entered it, and writes out what the dialogue still holds.
    ~PosixConsole() override;
    PosixConsole(const PosixConsole&) = delete;
    PosixConsole& operator=(const PosixConsole&) = delete;

    // The dialogue stream, flushed after every insertion when it is a terminal.
    std::ostream& out() override;
    // Standard input; reading from it first flushes the dialogue.
    std::istream& in() override;
    // Standard error.
    std::ostream& err() override;
    // Flushes out(), then reads one byte from standard input, in single-key
    // mode on a terminal; kEndOfInput at the end of the input or on an error.
    // The terminal stays in single-key mode until endKeys.
    int readKey() override;
    // Puts the terminal back to exactly how it was before the first readKey.
    void endKeys() override;
    // Whether the dialogue stream is a terminal.
    bool isTerminal() const override { return terminal_; }
    // Whether standard input and the dialogue are both terminals and the
    // line-editing module loads (at the first call); without the module,
    // lines are read plainly, as from a pipe.
    bool editsLines() override;
    // Flushes the dialogue, then has the module show prompt and read the line.
    std::optional<std::string> editLine(const std::string& prompt) override;
    // Whether the locale the environment names (LC_ALL, LC_CTYPE, LANG) uses
    // UTF-8; a locale that is not installed counts as not UTF-8, as it would
    // for setlocale. The locale is loaded at the first call only.
    bool usesUtf8() const override;
    // With standard input a terminal too: in single-key mode (kept until
    // endKeys), the query and the attributes request written, the answer
    // read straight from standard input as it comes.
    std::string queryTerminal(std::string_view query, int timeoutMs) override;
    // The dialogue terminal's size as TIOCGWINSZ gives it.
    std::optional<TerminalCells> terminalCells() const override;
    bool flushOut() override;
    std::string outError() const override;

private:
    int dialogueFd_;
    bool terminal_;
    mutable std::optional<bool> utf8_;
    DescriptorOutputBuffer dialogueBuffer_;
    std::ostream dialogue_;
    DescriptorOutputBuffer errorBuffer_;
    std::ostream errors_;
    std::ostream* previousTie_;
    // Kept across keys, so a key typed between two reads is never echoed.
    std::unique_ptr<SingleKeyMode> keyMode_;
    // The line editor: looked for at the first editsLines, null when there is none.
    std::optional<EditLineFunction> editLine_;
};

// While it lives, puts the terminal on fd into single-key mode: each key is
// delivered at once, nothing is echoed, and Control-C and the other signal
// keys are ordinary bytes. The exact previous settings come back when it
// ends and at exit. A signal whose default action ends the program puts them
// back first and then ends the program with that signal; SIGTSTP puts them
// back and stops, and on SIGCONT, when in the foreground, single-key mode is
// set again from the terminal's settings of that moment. On anything that is
// not a terminal, or while another guard is active, it does nothing.
class SingleKeyMode {
public:
    // Saves fd's settings and switches it to single-key mode; does nothing when it cannot.
    explicit SingleKeyMode(int fd = STDIN_FILENO);
    // Puts back exactly the settings saved last, when this guard changed them.
    ~SingleKeyMode();
    SingleKeyMode(const SingleKeyMode&) = delete;
    SingleKeyMode& operator=(const SingleKeyMode&) = delete;

private:
    bool owner_ = false;
};

// The text as it may be written to a terminal without steering it: printable
// ASCII and well-formed UTF-8 characters from U+00A0 up stay as they are;
// every other byte (control bytes, DEL, C1 controls, bytes that are not
// well-formed UTF-8) is shown in octal backslash notation, ESC as "\033".
std::string shownOnTerminal(std::string_view text);
