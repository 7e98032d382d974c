#pragma once

#include <memory>

#include "platform/console.h"

class SingleKeyMode;

// The user's real console: standard output, standard input and standard
// error. On a terminal every insertion into out() is flushed at once, and
// readKey takes one key without echo; with piped input it takes the next byte.
class PosixConsole : public Console {
public:
    // Makes standard output flush after every insertion when it is a terminal.
    PosixConsole();
    // Leaves single-key mode, if readKey entered it.
    ~PosixConsole() override;

    // Standard output, flushed after every insertion when it is a terminal.
    std::ostream& out() override;
    // Standard input; reading from it first flushes standard output.
    std::istream& in() override;
    // Standard error.
    std::ostream& err() override;
    // Flushes out(), then reads one byte from standard input, in single-key
    // mode on a terminal; kEndOfInput at the end of the input or on an error.
    // The terminal stays in single-key mode until endKeys.
    int readKey() override;
    // Puts the terminal back to exactly how it was before the first readKey.
    void endKeys() override;

private:
    // Kept across keys, so a key typed between two reads is never echoed.
    std::unique_ptr<SingleKeyMode> keyMode_;
};
