#include "platform/posix_console.h"

#include <cstring>
#include <iostream>
#include <string>

#include <dlfcn.h>
#include <langinfo.h>
#include <locale.h>
#include <strings.h>
#include <unistd.h>

#include "platform/loadable_module.h"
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

// The module stays loaded to the end: libedit may leave handlers behind.
constexpr int kModuleFlags = RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE;
// The longest line the editor hands back; a typed name is never near it.
constexpr std::size_t kLongestEditedLine = 4096;

// The line editor's entry point, or null when the module is missing or unusable.
EditLineFunction loadLineEditor() {
    const OpenedModule module = openModule(modulePlaces(kLineEditModuleFile), kModuleFlags);
    if (module.result != ModuleLoad::loaded) return nullptr;
    auto function = reinterpret_cast<EditLineFunction>(::dlsym(module.handle, kLineEditSymbol));
    if (function == nullptr) ::dlclose(module.handle);
    return function;
}

int dialogueDescriptor(DialogueStream dialogue) {
    return dialogue == DialogueStream::standardError ? STDERR_FILENO : STDOUT_FILENO;
}

}  // namespace

PosixConsole::PosixConsole(DialogueStream dialogue)
    : dialogueFd_(dialogueDescriptor(dialogue)),
      terminal_(isatty(dialogueFd_) == 1),
      dialogueBuffer_(dialogueDescriptor(dialogue), ControlBytes::passed),
      dialogue_(&dialogueBuffer_),
      errorBuffer_(STDERR_FILENO, isatty(STDERR_FILENO) == 1 ? ControlBytes::shownSafe : ControlBytes::passed),
      errors_(&errorBuffer_),
      previousTie_(std::cin.tie(&dialogue_)) {
    // On a terminal each text must show up before the next one and before
    // any wait; into a pipe or file, buffering is harmless and cheaper.
    if (terminal_) dialogue_ << std::unitbuf;
    // A message is one line, written out at once.
    errors_ << std::unitbuf;
}

PosixConsole::~PosixConsole() {
    keyMode_.reset();
    dialogue_.flush();
    std::cin.tie(previousTie_);
}

std::ostream& PosixConsole::out() { return dialogue_; }

std::istream& PosixConsole::in() { return std::cin; }

std::ostream& PosixConsole::err() { return errors_; }

int PosixConsole::readKey() {
    out().flush();
    // The key comes through std::cin even on a terminal: any input that is
    // already buffered there (piped names and answers) must be served in order.
    if (!keyMode_) keyMode_ = std::make_unique<SingleKeyMode>(STDIN_FILENO);
    const int key = std::cin.get();
    return key == std::char_traits<char>::eof() ? kEndOfInput : key;
}

void PosixConsole::endKeys() { keyMode_.reset(); }

bool PosixConsole::usesUtf8() const {
    // Loading the locale costs more than the rest of a plain ASCII run.
    if (!utf8_) utf8_ = localeUsesUtf8();
    return *utf8_;
}

bool PosixConsole::flushOut() {
    dialogue_.flush();
    return dialogueBuffer_.errorNumber() == 0;
}

std::string PosixConsole::outError() const {
    const int errorNumber = dialogueBuffer_.errorNumber();
    return errorNumber == 0 ? std::string() : std::string("write error: ") + std::strerror(errorNumber);
}

bool PosixConsole::editsLines() {
    // Through a pipe, typed lines stay exactly as they are read today.
    if (!editLine_) editLine_ = terminal_ && isatty(STDIN_FILENO) == 1 ? loadLineEditor() : nullptr;
    return *editLine_ != nullptr;
}

std::optional<std::string> PosixConsole::editLine(const std::string& prompt) {
    if (!editsLines()) return std::nullopt;
    dialogue_.flush();
    std::string line(kLongestEditedLine, '\0');
    if ((*editLine_)(prompt.c_str(), STDIN_FILENO, dialogueFd_, line.data(), line.size()) !=
        EditedLine::line) {
        return std::nullopt;
    }
    line.resize(std::strlen(line.c_str()));
    return line;
}
