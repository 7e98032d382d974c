#include "platform/signals.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <vector>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/process.h"
#include "platform/terminal.h"
#include "support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

// How many milliseconds a shell may take to start.
constexpr int kChildStartTries = 20000;

// Each case runs in a child of its own (a death test, forked so that it
// shares the folder made here), which the signal ends.
class SignalCleanupTest : public TemporaryFolderTest {
protected:
    void SetUp() override {
        TemporaryFolderTest::SetUp();
        GTEST_FLAG_SET(death_test_style, "fast");
        std::ofstream(path("file")) << "temporary";
        fs::create_directories(path("folder/inner"));
        std::ofstream(path("folder/.label.pdf.Ab12Cd")) << "half";
        std::ofstream(path("folder/inner/more")) << "more";
        std::ofstream(path("kept")) << "not marked";
    }
};

class EndingSignalTest : public SignalCleanupTest, public ::testing::WithParamInterface<int> {};

// Marked things are undone, and the signal still ends the program.
TEST_P(EndingSignalTest, RemovesWhatIsMarkedAndStillEndsTheProgram) {
    const int signalNumber = GetParam();
    EXPECT_EXIT(
        {
            // A test run in the background may inherit SIGINT and SIGQUIT ignored.
            std::signal(signalNumber, SIG_DFL);
            const SignalCleanup cleanup;
            const CleanupMark file = CleanupMark::file(path("file"));
            const CleanupMark folder = CleanupMark::folder(path("folder"));
            {
                const CleanupMark gone = CleanupMark::file(path("kept"));  // unmarked again
            }
            ::raise(signalNumber);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(signalNumber), "");
    EXPECT_FALSE(fs::exists(path("file")));
    EXPECT_FALSE(fs::exists(path("folder")));
    EXPECT_TRUE(fs::exists(path("kept")));
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignalTest, ::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM));

TEST_F(SignalCleanupTest, WithoutTheGuardOrForAnIgnoredSignalNothingIsRemoved) {
    EXPECT_EXIT(
        {
            const CleanupMark file = CleanupMark::file(path("file"));
            ::raise(SIGTERM);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "");
    EXPECT_TRUE(fs::exists(path("file")));
    EXPECT_EXIT(
        {
            std::signal(SIGHUP, SIG_IGN);
            const SignalCleanup cleanup;
            const CleanupMark file = CleanupMark::file(path("file"));
            ::raise(SIGHUP);
            std::_Exit(fs::exists(path("file")) ? 7 : 0);
        },
        ::testing::ExitedWithCode(7), "");
    EXPECT_TRUE(fs::exists(path("file")));
}

// The action in place for signalNumber now.
struct sigaction actionFor(int signalNumber) {
    struct sigaction action {};
    EXPECT_EQ(::sigaction(signalNumber, nullptr, &action), 0);
    return action;
}

bool isDefault(const struct sigaction& action) {
    return !(action.sa_flags & SA_SIGINFO) && action.sa_handler == SIG_DFL;
}

// A guard changes no signal's handling until something is marked, and puts
// every one back when it goes.
TEST_F(SignalCleanupTest, HandlersComeWithTheFirstMarkAndGoWithTheGuard) {
    EXPECT_EXIT(
        {
            for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) std::signal(signalNumber, SIG_DFL);
            int failures = 0;
            {
                const SignalCleanup cleanup;
                for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) failures += !isDefault(actionFor(signalNumber));
                const CleanupMark file = CleanupMark::file(path("file"));
                for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) failures += isDefault(actionFor(signalNumber));
            }
            for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) failures += !isDefault(actionFor(signalNumber));
            std::_Exit(failures);
        },
        ::testing::ExitedWithCode(0), "");
}

// A mark made before the guard is undone all the same, and so is one made
// after a guard whose handlers were asked for early.
TEST_F(SignalCleanupTest, MarksMadeBeforeTheGuardOrAfterAnEarlyStartAreUndone) {
    EXPECT_EXIT(
        {
            std::signal(SIGTERM, SIG_DFL);
            const CleanupMark file = CleanupMark::file(path("file"));
            const SignalCleanup cleanup;
            ::raise(SIGTERM);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "");
    EXPECT_FALSE(fs::exists(path("file")));
    EXPECT_EXIT(
        {
            std::signal(SIGTERM, SIG_DFL);
            const SignalCleanup cleanup;
            handleEndingSignalsNow();
            const CleanupMark folder = CleanupMark::folder(path("folder"));
            ::raise(SIGTERM);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "");
    EXPECT_FALSE(fs::exists(path("folder")));
}

// A terminal of our own to put into single-key mode: the far end of a new pseudo-terminal.
struct PseudoTerminal {
    PseudoTerminal() {
        near = FileDescriptor(::posix_openpt(O_RDWR | O_NOCTTY));
        if (!near.isOpen() || ::grantpt(near.get()) != 0 || ::unlockpt(near.get()) != 0) return;
        const char* name = ::ptsname(near.get());
        if (name != nullptr) far = FileDescriptor(::open(name, O_RDWR | O_NOCTTY));
    }
    FileDescriptor near;
    FileDescriptor far;
};

// The terminal's guard, living for a while, must not take the clean-up's
// handlers with it: a mark made meanwhile is undone after it has gone.
TEST_F(SignalCleanupTest, AMarkMadeInSingleKeyModeIsUndoneAfterIt) {
    const PseudoTerminal terminal;
    if (!terminal.far.isOpen()) GTEST_SKIP() << "no pseudo-terminal here";
    EXPECT_EXIT(
        {
            std::signal(SIGTERM, SIG_DFL);
            const SignalCleanup cleanup;
            std::optional<CleanupMark> file;
            {
                const SingleKeyMode keys(terminal.far.get());
                file = CleanupMark::file(path("file"));
            }
            ::raise(SIGTERM);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "");
    EXPECT_FALSE(fs::exists(path("file")));
}

// The child is waited for inside the handler: its ID names no process, not
// even a zombie, once the program has ended.
TEST_F(SignalCleanupTest, ARunningChildIsEndedAndWaitedForFirst) {
    EXPECT_EXIT(
        {
            const SignalCleanup cleanup;
            ChildProcess child;
            // It takes its time on the signal, and then writes into the
            // folder: were the folder removed first, it would be there again.
            const std::string late = "mkdir -p " + path("folder/inner") + "; echo late >" + path("folder/inner/late");
            if (!child.start("/bin/sh", {"-c", "trap '" + late + "; exit 0' TERM; echo $$ >" + path("child.pid") +
                                                   "; while :; do sleep 1; done"})) {
                std::_Exit(2);
            }
            const CleanupMark folder = CleanupMark::folder(path("folder"));
            for (int tries = 0; !fs::exists(path("child.pid")) || fs::file_size(path("child.pid")) == 0; ++tries) {
                if (tries == kChildStartTries) std::_Exit(3);
                ::usleep(1000);
            }
            ::raise(SIGTERM);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "");
    const pid_t child = static_cast<pid_t>(std::stol(readFile(path("child.pid"))));
    EXPECT_NE(::kill(child, 0), 0);
    EXPECT_EQ(errno, ESRCH);
    EXPECT_FALSE(fs::exists(path("folder")));
}

TEST(CleanupMark, MarksAreFewAndComeBackWhenReleased) {
    std::vector<CleanupMark> marks;
    for (int index = 0; index < kCleanupPlaces; ++index) marks.push_back(CleanupMark::file("/nonexistent/" + std::to_string(index)));
    for (const CleanupMark& mark : marks) EXPECT_TRUE(mark.marked());
    EXPECT_FALSE(CleanupMark::file("/nonexistent/one-too-many").marked());
    marks.back().release();
    EXPECT_FALSE(marks.back().marked());
    CleanupMark again = CleanupMark::folder("/nonexistent/again");
    EXPECT_TRUE(again.marked());
    CleanupMark moved = std::move(again);
    EXPECT_TRUE(moved.marked());
    EXPECT_FALSE(again.marked());
    EXPECT_FALSE(CleanupMark::file(std::string(PATH_MAX, 'x')).marked());
}

}  // namespace
