#include "platform/posix_console.h"

#include <iostream>
#include <string>

#include <langinfo.h>
#include <locale.h>
#include <strings.h>
#include <unistd.h>

#include "platform/terminal_mode.h"

namespace {

// Whether the locale the environment names has UTF-8 as its character set.
// The locale is looked at, not installed: the program's own locale stays "C".
bool localeUsesUtf8() {
    const locale_t user = newlocale(LC_CTYPE_MASK, "", locale_t{});
    if (user == locale_t{}) return false;
    // glibc names it "UTF-8"; other spellings are accepted all the same.
    const char* codeset = nl_langinfo_l(CODESET, user);
    const bool utf8 = strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "UTF8") == 0;
    freelocale(user);
    return utf8;
}

}  // namespace

PosixConsole::PosixConsole(DialogueStream dialogue)
    : dialogue_(dialogue == DialogueStream::standardError ? std::cerr : std::cout) {
    // On a terminal each text must show up before the next one and before
    // any wait; into a pipe or file, buffering is harmless and cheaper.
    const int fd = dialogue == DialogueStream::standardError ? STDERR_FILENO : STDOUT_FILENO;
    device_.terminal = isatty(fd) != 0;
    device_.utf8 = localeUsesUtf8();
    if (device_.terminal) dialogue_ << std::unitbuf;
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
