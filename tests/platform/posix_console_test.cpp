#include "platform/terminal.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

constexpr const char* kLocaleVariables[] = {"LC_ALL", "LC_CTYPE", "LANG"};

// Sets the locale variables for one case and puts the old values back afterwards.
class LocaleEnvironment {
public:
    LocaleEnvironment() {
        for (const char* name : kLocaleVariables) {
            const char* value = std::getenv(name);
            saved_.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~LocaleEnvironment() {
        for (std::size_t i = 0; i < saved_.size(); ++i) set(kLocaleVariables[i], saved_[i]);
    }
    LocaleEnvironment(const LocaleEnvironment&) = delete;
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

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
    const LocaleEnvironment restore;
    for (const LocaleCase& c : cases) {
        SCOPED_TRACE(c.all.value_or("(unset)") + " " + c.ctype.value_or("(unset)") + " " + c.lang.value_or("(unset)"));
        LocaleEnvironment::set("LC_ALL", c.all);
        LocaleEnvironment::set("LC_CTYPE", c.ctype);
        LocaleEnvironment::set("LANG", c.lang);
        const PosixConsole console;
        EXPECT_EQ(console.usesUtf8(), c.utf8);
        EXPECT_EQ(console.isTerminal(), isatty(STDOUT_FILENO) != 0);
    }
}

// Puts a pseudo-terminal on standard error and /dev/null on standard output
// for its lifetime.
class TerminalOnStandardError {
public:
    TerminalOnStandardError()
        : savedOut_(dup(STDOUT_FILENO)), savedErr_(dup(STDERR_FILENO)), terminal_(posix_openpt(O_RDWR | O_NOCTTY)) {
        const int null = open("/dev/null", O_WRONLY);
        ok_ = terminal_ >= 0 && grantpt(terminal_) == 0 && unlockpt(terminal_) == 0 && null >= 0;
        const int follower = ok_ ? open(ptsname(terminal_), O_RDWR | O_NOCTTY) : -1;
        ok_ = ok_ && follower >= 0 && dup2(follower, STDERR_FILENO) >= 0 && dup2(null, STDOUT_FILENO) >= 0;
        if (follower >= 0) close(follower);
        if (null >= 0) close(null);
    }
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

}  // namespace
