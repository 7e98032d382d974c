#include "platform/terminal.h"

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <ostream>
#include <string>

#include <dlfcn.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <time.h>
#include <langinfo.h>
#include <locale.h>
#include <strings.h>
#include <termios.h>
#include <unistd.h>

#include "platform/shared_object.h"
#include "platform/signals.h"
#include "text/utf8.h"

void consolePrintf(Console& console, const char* formatText, ...) {
    // Formatted texts are short dialogue lines; a fixed buffer keeps them in
    // the one output stream instead of a second, unsynchronised channel.
    constexpr int kBufferSize = 256;
    char buffer[kBufferSize];
    va_list args;
    va_start(args, formatText);
    std::vsnprintf(buffer, sizeof buffer, formatText, args);
    va_end(args);
    console.out() << buffer << std::flush;
}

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

// The request for the primary device attributes, and what starts its answer ("ESC [ ? 62 ; 4 c").
constexpr std::string_view kAttributesRequest = "\x1b[c";
constexpr std::string_view kAttributesAnswer = "\x1b[?";

// Whether reply holds the whole answer to the attributes request.
bool attributesAnswered(const std::string& reply) {
    const std::size_t start = reply.rfind(kAttributesAnswer);
    return start != std::string::npos && reply.find('c', start) != std::string::npos;
}

long long millisecondsNow() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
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

std::string PosixConsole::queryTerminal(std::string_view query, int timeoutMs) {
    if (!terminal_ || isatty(STDIN_FILENO) != 1) return {};
    // Single-key mode, so that the answer comes at once and is not echoed.
    if (!keyMode_) keyMode_ = std::make_unique<SingleKeyMode>(STDIN_FILENO);
    dialogue_ << query << kAttributesRequest << std::flush;
    std::string reply;
    const long long end = millisecondsNow() + timeoutMs;
    while (!attributesAnswered(reply)) {
        const long long left = end - millisecondsNow();
        if (left <= 0) break;
        pollfd input{STDIN_FILENO, POLLIN, 0};
        const int ready = ::poll(&input, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char bytes[256];
        const ssize_t got = ::read(STDIN_FILENO, bytes, sizeof bytes);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        reply.append(bytes, static_cast<std::size_t>(got));
    }
    return reply;
}

std::optional<TerminalCells> PosixConsole::terminalCells() const {
    if (!terminal_) return std::nullopt;
    winsize size{};
    if (::ioctl(dialogueFd_, TIOCGWINSZ, &size) != 0) return std::nullopt;
    TerminalCells cells;
    cells.columns = size.ws_col;
    cells.rows = size.ws_row;
    if (size.ws_col > 0 && size.ws_row > 0) {
        cells.cellWidth = size.ws_xpixel / size.ws_col;
        cells.cellHeight = size.ws_ypixel / size.ws_row;
    }
    return cells;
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

namespace {

// One key per read, as soon as it is typed.
constexpr cc_t kKeysPerRead = 1;
constexpr cc_t kNoReadTimeout = 0;

// Everything the signal and exit handlers need; they can only reach statics.
struct KeyModeState {
    int fd = -1;
    termios saved{};                         // the settings to put back
    volatile std::sig_atomic_t wanted = 0;   // a guard lives and wants single-key mode
    volatile std::sig_atomic_t changed = 0;  // the terminal may hold the single-key settings
    struct sigaction previous[NSIG] = {};
    bool installed[NSIG] = {};
    bool exitHandlerInstalled = false;
};
constinit KeyModeState state;

// The functions below run inside signal handlers too, so they make only
// async-signal-safe calls.

bool inForeground() { return tcgetpgrp(state.fd) == getpgrp(); }

// Whether settings deliver single keys without echo or signals.
bool inSingleKeys(const termios& settings) { return (settings.c_lflag & (ICANON | ECHO | ISIG)) == 0; }

void putBack(int when) {
    if (!state.changed) return;
    tcsetattr(state.fd, when, &state.saved);
    state.changed = 0;
}

// Sets single-key mode from the terminal's present settings, which become
// the ones to put back. A terminal that we changed and that still delivers
// single keys (after a SIGSTOP that nobody undid) is left alone, so our own
// settings are never taken for the user's.
bool enterKeys(int when) {
    termios now{};
    if (tcgetattr(state.fd, &now) != 0) return false;
    if (state.changed && inSingleKeys(now)) return true;
    termios keys = now;
    keys.c_lflag &= ~(ICANON | ECHO | ISIG);
    keys.c_cc[VMIN] = kKeysPerRead;
    keys.c_cc[VTIME] = kNoReadTimeout;
    state.saved = now;
    // Marked before the change, so no moment exists in which a signal would
    // leave the terminal changed.
    state.changed = 1;
    if (tcsetattr(state.fd, when, &keys) != 0) {
        state.changed = 0;
        return false;
    }
    return true;
}

// After a stop the shell may have changed the terminal; only a program in
// the foreground may set it.
void resumeKeys() {
    if (state.wanted && inForeground()) enterKeys(TCSANOW);
}

// Puts the terminal back, then lets the signal do what it would have done
// without us: end the program, or run the handler that was there before.
extern "C" void restoreAndEnd(int signalNumber) {
    putBack(TCSANOW);
    state.wanted = 0;
    sigaction(signalNumber, &state.previous[signalNumber], nullptr);
    // Blocked while this handler runs, so it arrives as the handler returns.
    raise(signalNumber);
}

extern "C" void restoreAndStop(int signalNumber) {
    const int savedErrno = errno;
    putBack(TCSANOW);
    struct sigaction ours {};
    sigaction(signalNumber, &state.previous[signalNumber], &ours);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, signalNumber);
    raise(signalNumber);
    // The program stops here, and carries on once continued.
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    sigprocmask(SIG_BLOCK, &stop, nullptr);
    sigaction(signalNumber, &ours, nullptr);
    resumeKeys();
    errno = savedErrno;
}

// Also sees the end of stops that could not be caught (SIGSTOP).
extern "C" void continueKeys(int) {
    const int savedErrno = errno;
    resumeKeys();
    errno = savedErrno;
}

extern "C" void restoreAtExit() { putBack(TCSANOW); }

// Calls visit(signal, handler) for every signal the guard handles.
template <typename Visit>
void forEachHandledSignal(Visit visit) {
    for (const int signalNumber : kOutsideEndingSignals) visit(signalNumber, restoreAndEnd);
    for (const int signalNumber : kFaultSignals) visit(signalNumber, restoreAndEnd);
    // The real-time signals end the program too; their range is known only at run time.
    for (int signalNumber = SIGRTMIN; signalNumber <= SIGRTMAX; ++signalNumber) visit(signalNumber, restoreAndEnd);
    visit(SIGTSTP, restoreAndStop);
    visit(SIGCONT, continueKeys);
}

sigset_t handledSignals() {
    sigset_t set;
    sigemptyset(&set);
    forEachHandledSignal([&set](int signalNumber, void (*)(int)) { sigaddset(&set, signalNumber); });
    return set;
}

bool isPlain(const struct sigaction& action, void (*handler)(int)) {
    return !(action.sa_flags & SA_SIGINFO) && action.sa_handler == handler;
}

void installSignalHandlers() {
    const sigset_t all = handledSignals();
    forEachHandledSignal([&all](int signalNumber, void (*handler)(int)) {
        state.installed[signalNumber] = false;
        struct sigaction& previous = state.previous[signalNumber];
        if (sigaction(signalNumber, nullptr, &previous) != 0) return;
        // A signal someone ignores stays ignored; a stop or continue that
        // someone else handles is theirs. A handler already there for an
        // ending signal runs after ours has put the terminal back.
        if (isPlain(previous, SIG_IGN)) return;
        if (handler != restoreAndEnd && !isPlain(previous, SIG_DFL)) return;
        struct sigaction action {};
        action.sa_handler = handler;
        action.sa_mask = all;
        // A key read interrupted by a stop or continue must carry on, not end the input.
        action.sa_flags = SA_RESTART;
        state.installed[signalNumber] = sigaction(signalNumber, &action, nullptr) == 0;
    });
}

void removeSignalHandlers() {
    forEachHandledSignal([](int signalNumber, void (*)(int)) {
        if (state.installed[signalNumber]) sigaction(signalNumber, &state.previous[signalNumber], nullptr);
        state.installed[signalNumber] = false;
    });
}

// Keeps the handled signals away while the guard's state changes, so no
// handler ever sees it half made.
class SignalsHeld {
public:
    SignalsHeld() {
        const sigset_t all = handledSignals();
        sigprocmask(SIG_BLOCK, &all, &before_);
    }
    ~SignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t before_;
};

}  // namespace

SingleKeyMode::SingleKeyMode(int fd) {
    if (state.wanted || !isatty(fd)) return;
    const SignalsHeld held;
    state.fd = fd;
    state.wanted = 1;
    // Ours must come after the clean-up's, which would otherwise wait for a
    // mark and then sit on top of ours, to be taken away with them.
    handleEndingSignalsNow();
    installSignalHandlers();
    // TCSADRAIN lets the prompt reach the screen first and keeps keys typed ahead.
    if (!enterKeys(TCSADRAIN)) {
        state.wanted = 0;
        removeSignalHandlers();
        return;
    }
    if (!state.exitHandlerInstalled) state.exitHandlerInstalled = std::atexit(restoreAtExit) == 0;
    owner_ = true;
}

SingleKeyMode::~SingleKeyMode() {
    if (!owner_) return;
    const SignalsHeld held;
    putBack(TCSADRAIN);
    state.wanted = 0;
    removeSignalHandlers();
}

namespace {

constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7f;
// The lowest code point written as is above ASCII: U+0080 to U+009F are the C1 controls.
constexpr CodePoint kFirstPrintableAboveAscii = 0xa0;
constexpr int kOctalDigits = 3;
constexpr int kBitsPerOctalDigit = 3;
constexpr unsigned kOctalDigitMask = 07;

void appendOctal(std::string& shown, unsigned char byte) {
    shown += '\\';
    for (int digit = kOctalDigits - 1; digit >= 0; --digit) {
        shown += static_cast<char>('0' + ((byte >> (digit * kBitsPerOctalDigit)) & kOctalDigitMask));
    }
}

}  // namespace

std::string shownOnTerminal(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte >= kFirstPrintable && byte < kDelete) {
            shown += text[at++];
            continue;
        }
        const Utf8Character next = byte > kDelete ? firstUtf8Character(text.substr(at)) : Utf8Character{};
        if (next.length > 0 && next.character >= kFirstPrintableAboveAscii) {
            shown.append(text.substr(at, next.length));
            at += next.length;
        } else {
            appendOctal(shown, byte);
            ++at;
        }
    }
    return shown;
}
