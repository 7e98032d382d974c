#include "platform/posix_console.h"

#include <iostream>
#include <string>

#include <unistd.h>

#include "platform/terminal_mode.h"

PosixConsole::PosixConsole(DialogueStream dialogue)
    : dialogue_(dialogue == DialogueStream::standardError ? std::cerr : std::cout) {
    // On a terminal each text must show up before the next one and before
    // any wait; into a pipe or file, buffering is harmless and cheaper.
    const int fd = dialogue == DialogueStream::standardError ? STDERR_FILENO : STDOUT_FILENO;
    if (isatty(fd)) dialogue_ << std::unitbuf;
}

PosixConsole::~PosixConsole() = default;

std::ostream& PosixConsole::out() { return dialogue_; }

std::istream& PosixConsole::in() { return std::cin; }

std::ostream& PosixConsole::err() { return std::cerr; }

int PosixConsole::readKey() {
    out().flush();
    // The key comes through std::cin even on a terminal: any input that is
    // already buffered there (piped names and answers) must be served in order.
    if (!keyMode_) keyMode_ = std::make_unique<SingleKeyMode>(STDIN_FILENO);
    const int key = std::cin.get();
    return key == std::char_traits<char>::eof() ? kEndOfInput : key;
}

void PosixConsole::endKeys() { keyMode_.reset(); }
