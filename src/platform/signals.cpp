#include "platform/signals.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>

#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/file_writing.h"

namespace {

// What a place holds. A place being filled is skipped by the handler.
enum PlaceKind : int { kFree, kFilling, kChild, kFile, kFolder };

struct Place {
    std::atomic<int> kind{kFree};
    pid_t process = 0;
    char path[PATH_MAX] = {};
};

// Everything the handler needs; a signal handler can only reach statics.
// The marks are atomics, so a handler running on another thread sees a
// place either whole or not at all.
struct CleanupState {
    Place places[kCleanupPlaces];
    struct sigaction previous[NSIG] = {};
    bool installed[NSIG] = {};
    std::atomic<bool> guarded{false};
    // Whether a guard has put its handlers in place.
    std::atomic<bool> handling{false};
};
// Made by the compiler, not at start-up: a run that marks nothing never
// touches the pages of the places.
constinit CleanupState state;

static_assert(std::atomic<int>::is_always_lock_free, "marks are read inside a signal handler");

// Runs inside the signal handler: async-signal-safe calls only.
void undoMarks() {
    // The children first: they may still be writing the files and folders below.
    for (Place& place : state.places) {
        if (place.kind.load(std::memory_order_acquire) != kChild) continue;
        ::kill(place.process, SIGTERM);
        // A stopped child would never act on SIGTERM.
        ::kill(place.process, SIGCONT);
    }
    for (Place& place : state.places) {
        if (place.kind.load(std::memory_order_acquire) != kChild) continue;
        while (::waitpid(place.process, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    for (Place& place : state.places) {
        if (place.kind.load(std::memory_order_acquire) == kFile) ::unlink(place.path);
    }
    for (Place& place : state.places) {
        if (place.kind.load(std::memory_order_acquire) == kFolder) removeFolderWithContents(place.path);
    }
    for (Place& place : state.places) place.kind.store(kFree, std::memory_order_release);
}

extern "C" void cleanUpAndEnd(int signalNumber) {
    const int savedErrno = errno;
    undoMarks();
    ::sigaction(signalNumber, &state.previous[signalNumber], nullptr);
    // Blocked while this handler runs, so it arrives as the handler returns,
    // and does what it would have done without us.
    ::raise(signalNumber);
    errno = savedErrno;
}

sigset_t endingSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signalNumber : kOutsideEndingSignals) sigaddset(&set, signalNumber);
    return set;
}

// Puts the handler in place for every ending signal that is not ignored,
// once while a guard lives; without a guard it does nothing.
void handleEndingSignals() {
    if (!state.guarded.load() || state.handling.exchange(true)) return;
    const sigset_t all = endingSignals();
    for (const int signalNumber : kOutsideEndingSignals) {
        state.installed[signalNumber] = false;
        struct sigaction& previous = state.previous[signalNumber];
        if (::sigaction(signalNumber, nullptr, &previous) != 0) continue;
        if (!(previous.sa_flags & SA_SIGINFO) && previous.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = cleanUpAndEnd;
        action.sa_mask = all;
        action.sa_flags = SA_RESTART;
        state.installed[signalNumber] = ::sigaction(signalNumber, &action, nullptr) == 0;
    }
}

bool anythingMarked() {
    for (const Place& place : state.places) {
        if (place.kind.load(std::memory_order_acquire) != kFree) return true;
    }
    return false;
}

// A free place filled with kind, process and path; -1 when every place is taken.
int claim(PlaceKind kind, pid_t process, const std::string& path) {
    if (path.size() >= PATH_MAX) return -1;
    // The handlers come before the mark: the caller holds the signals back
    // from making the thing to marking it, and once they come through, the
    // handler is there to undo it.
    handleEndingSignals();
    for (int index = 0; index < kCleanupPlaces; ++index) {
        Place& place = state.places[index];
        int expected = kFree;
        if (!place.kind.compare_exchange_strong(expected, kFilling, std::memory_order_acq_rel)) continue;
        place.process = process;
        std::memcpy(place.path, path.c_str(), path.size() + 1);
        place.kind.store(kind, std::memory_order_release);
        return index;
    }
    return -1;
}

}  // namespace

SignalCleanup::SignalCleanup() {
    if (state.guarded.exchange(true)) return;
    owner_ = true;
    // Until something is marked, a signal has nothing to undo and does what
    // it would do anyway; the handlers wait for the first mark, which spares
    // a run that marks nothing a system call for each signal, twice.
    if (anythingMarked()) handleEndingSignals();
}

SignalCleanup::~SignalCleanup() {
    if (!owner_) return;
    if (state.handling.exchange(false)) {
        for (const int signalNumber : kOutsideEndingSignals) {
            if (state.installed[signalNumber]) ::sigaction(signalNumber, &state.previous[signalNumber], nullptr);
            state.installed[signalNumber] = false;
        }
    }
    state.guarded.store(false);
}

void handleEndingSignalsNow() { handleEndingSignals(); }

CleanupMark CleanupMark::child(pid_t process) { return CleanupMark(claim(kChild, process, {})); }

CleanupMark CleanupMark::file(const std::string& path) { return CleanupMark(claim(kFile, 0, path)); }

CleanupMark CleanupMark::folder(const std::string& path) { return CleanupMark(claim(kFolder, 0, path)); }

CleanupMark& CleanupMark::operator=(CleanupMark&& other) noexcept {
    if (this != &other) {
        release();
        place_ = other.place_;
        other.place_ = -1;
    }
    return *this;
}

void CleanupMark::release() {
    if (place_ < 0) return;
    state.places[place_].kind.store(kFree, std::memory_order_release);
    place_ = -1;
}

EndingSignalsHeld::EndingSignalsHeld() {
    const sigset_t ending = endingSignals();
    pthread_sigmask(SIG_BLOCK, &ending, &before_);
}

EndingSignalsHeld::~EndingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
