#include "platform/signal_cleanup.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <vector>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/child_process.h"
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
