#pragma once

#include <memory>
#include <optional>
#include <ostream>

#include "platform/console.h"
#include "platform/descriptor_output.h"
#include "platform/line_edit_module.h"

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
