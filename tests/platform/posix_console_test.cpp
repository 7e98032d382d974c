/*
 * Tests PosixConsole against real environment variables and real descriptors: whether the locale
 * means UTF-8, which stream counts as a terminal, and how a question to the terminal is sent,
 * answered and timed out. All of that state belongs to the whole process, so the tests that change
 * it hold a guard object whose constructor saves the old state and whose destructor puts it back.
 * Two of the guards lay the far end of a pseudo-terminal over standard descriptors, and the test
 * plays the terminal at the near end. A console has to be made and used while its guard is alive.
 */
#include "platform/terminal.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <chrono>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// The guard below saves and restores by index, so saved_[i] belongs to the i-th name here.
constexpr const char* kLocaleVariables[] = {"LC_ALL", "LC_CTYPE", "LANG"};

// Sets the locale variables for one case and puts the old values back afterwards.
class LocaleEnvironment {
public:
    LocaleEnvironment() {
        for (const char* name : kLocaleVariables) {
            const char* value = std::getenv(name);
            // The value is copied because the pointer from getenv may go stale once setenv changes
            // the variable. An unset variable is kept as nullopt, apart from an empty one, so that
            // it ends up unset again.
            saved_.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~LocaleEnvironment() {
        for (std::size_t i = 0; i < saved_.size(); ++i) set(kLocaleVariables[i], saved_[i]);
    }
    LocaleEnvironment(const LocaleEnvironment&) = delete;
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

    // nullopt removes the variable, while an empty string sets it to empty; the cases below need
    // both states.
    static void set(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

private:
    std::vector<std::optional<std::string>> saved_;
};

TEST(PosixConsoleTest, TellsAUtf8LocaleFromTheEnvironment) {
    struct LocaleCase {
        std::optional<std::string> all, ctype, lang;
        bool utf8;
    };
    const std::vector<LocaleCase> cases = {
        {"C.UTF-8", std::nullopt, std::nullopt, true},
        {"C", "C.UTF-8", "C.UTF-8", false},             // LC_ALL wins
        {std::nullopt, "C.UTF-8", "C", true},           // then LC_CTYPE
        {"", "", "C.UTF-8", true},                      // empty ones count as unset
        {std::nullopt, std::nullopt, "C.utf8", true},
        {"POSIX", std::nullopt, std::nullopt, false},
        {"xx_YY.UTF-8", std::nullopt, std::nullopt, false},  // not installed: the C locale applies
        {std::nullopt, std::nullopt, std::nullopt, false},
    };
    // Declared outside the loop, so the environment is saved once before the first case and comes
    // back after the last one.
    const LocaleEnvironment restore;
    for (const LocaleCase& c : cases) {
        SCOPED_TRACE(c.all.value_or("(unset)") + " " + c.ctype.value_or("(unset)") + " " + c.lang.value_or("(unset)"));
        LocaleEnvironment::set("LC_ALL", c.all);
        LocaleEnvironment::set("LC_CTYPE", c.ctype);
        LocaleEnvironment::set("LANG", c.lang);
        // A new console for each case, made after all three variables are set, cannot carry over
        // an answer from the case before.
        const PosixConsole console;
        EXPECT_EQ(console.usesUtf8(), c.utf8);
        // The locale must not sway this answer, which is compared with whatever standard output
        // happens to be in this run.
        EXPECT_EQ(console.isTerminal(), isatty(STDOUT_FILENO) != 0);
    }
}

// Puts a pseudo-terminal on standard error and /dev/null on standard output
// for its lifetime.
class TerminalOnStandardError {
public:
    // The initialisers run in the order the members are declared, so both streams are duplicated
    // before the body replaces them. O_NOCTTY keeps the pseudo-terminal from becoming the
    // controlling terminal of the test.
    TerminalOnStandardError()
        : savedOut_(dup(STDOUT_FILENO)), savedErr_(dup(STDERR_FILENO)), terminal_(posix_openpt(O_RDWR | O_NOCTTY)) {
        const int null = open("/dev/null", O_WRONLY);
        // The far end can be opened only after grantpt and unlockpt have succeeded; the && chain
        // stops at the first step that fails, so a descriptor of -1 is not passed on.
        ok_ = terminal_ >= 0 && grantpt(terminal_) == 0 && unlockpt(terminal_) == 0 && null >= 0;
        const int follower = ok_ ? open(ptsname(terminal_), O_RDWR | O_NOCTTY) : -1;
        ok_ = ok_ && follower >= 0 && dup2(follower, STDERR_FILENO) >= 0 && dup2(null, STDOUT_FILENO) >= 0;
        // The copy that dup2 made on standard error keeps the far end open, so this descriptor is
        // no longer needed.
        if (follower >= 0) close(follower);
        if (null >= 0) close(null);
    }
    // Runs the same whether or not the set-up worked, since one stream may have been replaced
    // before a later step failed. The saved copies are closed only after dup2 has put them back.
    ~TerminalOnStandardError() {
        dup2(savedOut_, STDOUT_FILENO);
        dup2(savedErr_, STDERR_FILENO);
        close(savedOut_);
        close(savedErr_);
        if (terminal_ >= 0) close(terminal_);
    }
    TerminalOnStandardError(const TerminalOnStandardError&) = delete;
    TerminalOnStandardError& operator=(const TerminalOnStandardError&) = delete;

    bool ok() const { return ok_; }

private:
    int savedOut_;
    int savedErr_;
    int terminal_;
    bool ok_ = false;
};

TEST(PosixConsoleTest, LooksAtTheDialoguesOwnStream) {
    // The results start out as the opposite of what is expected and are checked only after the
    // block, because a failure message printed while standard output is /dev/null would be lost.
    bool ok = false;
    bool errorIsTerminal = false;
    bool outputIsTerminal = true;
    {
        const TerminalOnStandardError redirected;
        ok = redirected.ok();
        errorIsTerminal = PosixConsole(DialogueStream::standardError).isTerminal();
        outputIsTerminal = PosixConsole(DialogueStream::standardOutput).isTerminal();
    }
    ASSERT_TRUE(ok) << "no pseudo-terminal";
    EXPECT_TRUE(errorIsTerminal);
    EXPECT_FALSE(outputIsTerminal);
}

// Puts one pseudo-terminal on standard input and standard output for its
// lifetime; the test is the terminal, at the other end.
class TerminalOnStandardStreams {
public:
    TerminalOnStandardStreams()
        : savedIn_(dup(STDIN_FILENO)), savedOut_(dup(STDOUT_FILENO)), terminal_(posix_openpt(O_RDWR | O_NOCTTY)) {
        ok_ = terminal_ >= 0 && grantpt(terminal_) == 0 && unlockpt(terminal_) == 0;
        const int follower = ok_ ? open(ptsname(terminal_), O_RDWR | O_NOCTTY) : -1;
        // Both streams share one terminal: what the program writes to standard output is read from
        // terminal_, and what is written to terminal_ arrives on standard input.
        ok_ = ok_ && follower >= 0 && dup2(follower, STDIN_FILENO) >= 0 && dup2(follower, STDOUT_FILENO) >= 0;
        if (follower >= 0) close(follower);
    }
    ~TerminalOnStandardStreams() {
        dup2(savedIn_, STDIN_FILENO);
        dup2(savedOut_, STDOUT_FILENO);
        close(savedIn_);
        close(savedOut_);
        if (terminal_ >= 0) close(terminal_);
    }
    TerminalOnStandardStreams(const TerminalOnStandardStreams&) = delete;
    TerminalOnStandardStreams& operator=(const TerminalOnStandardStreams&) = delete;

    bool ok() const { return ok_; }
    // Types text, as the terminal's answer.
    void answer(const std::string& text) const { (void)!write(terminal_, text.data(), text.size()); }
    // What the program wrote to the terminal so far.
    std::string written() const {
        std::string text;
        char bytes[256];
        pollfd ready{terminal_, POLLIN, 0};
        // A timeout of 0 makes poll report only what is there already, so this drains the terminal
        // without ever waiting for more.
        while (poll(&ready, 1, 0) > 0) {
            const ssize_t got = read(terminal_, bytes, sizeof bytes);
            if (got <= 0) break;
            text.append(bytes, static_cast<std::size_t>(got));
        }
        return text;
    }
    void setSize(unsigned short columns, unsigned short rows, unsigned short width, unsigned short height) const {
        // winsize takes rows before columns, the reverse of the parameters here.
        winsize size{rows, columns, width, height};
        ioctl(terminal_, TIOCSWINSZ, &size);
    }

private:
    int savedIn_;
    int savedOut_;
    int terminal_;
    bool ok_ = false;
};

TEST(PosixConsoleTest, AsksTheTerminalAndWaitsNoLongerThanTheTimeout) {
    constexpr int kTimeout = 300;
    struct Outcome {
        std::string reply;
        std::string written;
        long long milliseconds = 0;
    };
    const auto ask = [](const std::string& typed, std::string_view query) {
        Outcome outcome;
        const TerminalOnStandardStreams terminal;
        if (!terminal.ok()) return outcome;
        // 1000 pixels over 100 columns and 800 over 40 rows give the cells of 10 by 20 expected
        // below.
        terminal.setSize(100, 40, 1000, 800);
        PosixConsole console;
        // The terminal answers once it has read the question, as a real one does.
        std::string seen;
        // queryTerminal blocks the calling thread, so the answer has to come from another one.
        // That thread alone touches seen until it is joined.
        std::thread answering([&terminal, &seen, typed] {
            // The limit of two seconds lets the thread end, and join return, even if the question
            // never arrives.
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
            // The search runs over everything collected so far, as the question may arrive in
            // pieces.
            while (seen.find("\x1b[c") == std::string::npos && std::chrono::steady_clock::now() < end) {
                seen += terminal.written();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            if (!typed.empty()) terminal.answer(typed);
        });
        const auto start = std::chrono::steady_clock::now();
        outcome.reply = console.queryTerminal(query, kTimeout);
        answering.join();
        outcome.milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        const std::optional<TerminalCells> cells = console.terminalCells();
        EXPECT_TRUE(cells.has_value());
        if (cells) {
            EXPECT_EQ(cells->columns, 100);
            EXPECT_EQ(cells->rows, 40);
            EXPECT_EQ(cells->cellWidth, 10);
            EXPECT_EQ(cells->cellHeight, 20);
        }
        console.endKeys();
        // The thread has already drained part of the output into seen; what came after its last
        // read is added behind it, which keeps the order.
        outcome.written = seen + terminal.written();
        return outcome;
    };
    // A terminal that answers: the reply up to the end of its attributes, at once.
    const Outcome answered = ask("\x1b_Gi=31;OK\x1b\\\x1b[?62;4c", "\x1b_Gq\x1b\\");
    EXPECT_EQ(answered.reply, "\x1b_Gi=31;OK\x1b\\\x1b[?62;4c");
    // The caller passed only the first sequence; queryTerminal adds the request for attributes
    // itself, and the answer to that request marks the end of the reply.
    EXPECT_EQ(answered.written, "\x1b_Gq\x1b\\\x1b[c");
    EXPECT_LT(answered.milliseconds, kTimeout);
    // One that never answers costs the timeout, and not much more.
    const Outcome silent = ask("", "");
    EXPECT_EQ(silent.reply, "");
    EXPECT_EQ(silent.written, "\x1b[c");
    // With 300 ms asked for, anything from 290 up to but not including 1000 passes, which leaves
    // room for rounding and a busy machine.
    EXPECT_GE(silent.milliseconds, kTimeout - 10);
    EXPECT_LT(silent.milliseconds, kTimeout + 700);
}

TEST(PosixConsoleTest, OffATerminalNothingIsAsked) {
    // The test's own standard output and input: a pipe or file under ctest.
    if (isatty(STDOUT_FILENO) == 1) GTEST_SKIP() << "run on a terminal";
    PosixConsole console;
    EXPECT_EQ(console.queryTerminal("\x1b_Gq\x1b\\", 300), "");
    EXPECT_FALSE(console.terminalCells().has_value());
}

}  // namespace
