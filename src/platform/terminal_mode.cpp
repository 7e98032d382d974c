#include "platform/terminal_mode.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <termios.h>

#include "platform/ending_signals.h"
#include "platform/signal_cleanup.h"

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
