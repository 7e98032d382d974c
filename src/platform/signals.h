#pragma once
// What a signal that ends the program undoes first, and which signals those are.

#include <csignal>
#include <string>

#include <signal.h>
#include <sys/types.h>

// Signals sent from outside (a hang-up, an interrupt, kill) whose default
// action ends the program. SIGKILL cannot be caught.
constexpr int kOutsideEndingSignals[] = {
    SIGHUP,  SIGINT,  SIGQUIT, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
    SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

// Signals the program's own faults raise; their default action ends it too.
constexpr int kFaultSignals[] = {SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGSEGV, SIGSYS};

// While it lives, a signal from outside that would end the program (those
// of platform/ending_signals.h) first undoes what is marked with
// CleanupMark: each marked child process gets SIGTERM and is waited for,
// then the marked files are removed, then the marked folders with
// everything in them. Then the signal ends the program as it would have, so
// whoever started it sees that signal. A signal that is ignored stays
// ignored; a handler that was there runs after the clean-up. Only the
// first of several live guards does anything. Its handlers go in place with
// the first mark it sees (at once when marks exist already), so a run that
// marks nothing handles every signal as it would without the guard.
class SignalCleanup {
public:
    // Undoes the marks on an ending signal from now on; the handlers go in place at the first mark.
    SignalCleanup();
    // Puts back how the signals were handled before.
    ~SignalCleanup();
    SignalCleanup(const SignalCleanup&) = delete;
    SignalCleanup& operator=(const SignalCleanup&) = delete;

private:
    bool owner_ = false;
};

// Puts the live guard's handlers in place now, if they are not yet, so that
// handlers put in place after them run first and can pass a signal on to
// them; without a live guard it does nothing.
void handleEndingSignalsNow();

// How many things can be marked at once; a mark asked for beyond them marks nothing.
constexpr int kCleanupPlaces = 8;

// One thing for a signal to undo, unmarked again when the mark goes.
class CleanupMark {
public:
    // Marks nothing.
    CleanupMark() = default;
    // A child process (its ID) to end and wait for.
    static CleanupMark child(pid_t process);
    // A file to remove; a path longer than PATH_MAX marks nothing.
    static CleanupMark file(const std::string& path);
    // A folder to remove with everything in it; a path longer than PATH_MAX marks nothing.
    static CleanupMark folder(const std::string& path);
    // Unmarks it.
    ~CleanupMark() { release(); }
    CleanupMark(CleanupMark&& other) noexcept : place_(other.place_) { other.place_ = -1; }
    CleanupMark& operator=(CleanupMark&& other) noexcept;
    CleanupMark(const CleanupMark&) = delete;
    CleanupMark& operator=(const CleanupMark&) = delete;

    // Whether something is marked.
    bool marked() const { return place_ >= 0; }
    // Unmarks it now; does nothing the second time.
    void release();

private:
    explicit CleanupMark(int place) : place_(place) {}

    int place_ = -1;
};

// While it lives, the ending signals wait in this thread, so a thing and
// its mark come into being together; the previous signal mask comes back
// when it goes.
class EndingSignalsHeld {
public:
    EndingSignalsHeld();
    ~EndingSignalsHeld();
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

    // The signal mask from before, e.g. for a child process to start with.
    const sigset_t& before() const { return before_; }

private:
    sigset_t before_;
};
