#include "platform/terminal_mode.h"

#include <csignal>
#include <cstdlib>

#include <termios.h>

namespace {

// The signals that can end the program from elsewhere while it waits for a key.
constexpr int kRestoringSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int kSignalCount = sizeof kRestoringSignals / sizeof kRestoringSignals[0];
// One key per read, as soon as it is typed.
constexpr cc_t kKeysPerRead = 1;
constexpr cc_t kNoReadTimeout = 0;

// Shared with the exit and signal handlers, which can only reach statics.
termios savedSettings;
int savedFd = -1;
volatile std::sig_atomic_t modeActive = 0;
bool exitHandlerInstalled = false;
struct sigaction previousActions[kSignalCount];
bool handlerInstalled[kSignalCount];

// Only async-signal-safe calls: put the terminal back, then let the signal
// do what it would have done without us.
extern "C" void restoreAndReraise(int signalNumber) {
    if (modeActive) tcsetattr(savedFd, TCSANOW, &savedSettings);
    modeActive = 0;
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

extern "C" void restoreAtExit() {
    if (modeActive) tcsetattr(savedFd, TCSANOW, &savedSettings);
    modeActive = 0;
}

void installSignalHandlers() {
    for (int i = 0; i < kSignalCount; ++i) {
        handlerInstalled[i] = false;
        if (sigaction(kRestoringSignals[i], nullptr, &previousActions[i]) != 0) continue;
        // A signal someone ignores or handles already is left to them.
        if (previousActions[i].sa_handler != SIG_DFL) continue;
        struct sigaction action {};
        action.sa_handler = restoreAndReraise;
        sigemptyset(&action.sa_mask);
        for (const int other : kRestoringSignals) sigaddset(&action.sa_mask, other);
        handlerInstalled[i] = sigaction(kRestoringSignals[i], &action, nullptr) == 0;
    }
}

void removeSignalHandlers() {
    for (int i = 0; i < kSignalCount; ++i) {
        if (handlerInstalled[i]) sigaction(kRestoringSignals[i], &previousActions[i], nullptr);
        handlerInstalled[i] = false;
    }
}

}  // namespace

SingleKeyMode::SingleKeyMode(int fd) {
    if (modeActive || !isatty(fd) || tcgetattr(fd, &savedSettings) != 0) return;
    savedFd = fd;
    if (!exitHandlerInstalled) exitHandlerInstalled = std::atexit(restoreAtExit) == 0;

    termios keys = savedSettings;
    keys.c_lflag &= ~(ICANON | ECHO | ISIG);
    keys.c_cc[VMIN] = kKeysPerRead;
    keys.c_cc[VTIME] = kNoReadTimeout;
    // The handlers must be in place before the terminal changes, so no
    // moment exists in which a signal would leave it changed.
    modeActive = 1;
    installSignalHandlers();
    // TCSADRAIN lets the prompt reach the screen first and keeps keys typed ahead.
    if (tcsetattr(fd, TCSADRAIN, &keys) != 0) {
        modeActive = 0;
        removeSignalHandlers();
        return;
    }
    active_ = true;
}

SingleKeyMode::~SingleKeyMode() {
    if (!active_) return;
    tcsetattr(savedFd, TCSADRAIN, &savedSettings);
    modeActive = 0;
    removeSignalHandlers();
}
