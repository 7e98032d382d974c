#include "platform/process.h"

#include <csignal>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Each case runs in a child of its own (a death test), whose parent is this test program.
class ParentWatchTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "fast"); }
};

TEST_F(ParentWatchTest, AParentThatIsThereIsWatchedAndTheVariableIsTakenOut) {
    EXPECT_EXIT(
        {
            ::setenv(kParentVariable, std::to_string(::getppid()).c_str(), 1);
            endWithParent();
            std::_Exit(std::getenv(kParentVariable) == nullptr ? 5 : 6);
        },
        ::testing::ExitedWithCode(5), "");
}

// The parent that started it ended before the watch began: it has another
// parent now, and the named one is gone (a child that has ended stands for it).
TEST_F(ParentWatchTest, AParentThatEndedAlreadyEndsTheProgramAtOnce) {
    EXPECT_EXIT(
        {
            const pid_t gone = ::fork();
            if (gone == 0) std::_Exit(0);
            if (gone < 0 || ::waitpid(gone, nullptr, 0) != gone) std::_Exit(7);
            ::setenv(kParentVariable, std::to_string(gone).c_str(), 1);
            endWithParent();
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "");
}

// A variable that names a process that is there but not the parent (this
// process itself, process 1) is no reason to end: the run goes on.
TEST_F(ParentWatchTest, AProcessThatIsNotTheParentIsNotWatched) {
    for (const bool self : {true, false}) {
        SCOPED_TRACE(self ? "itself" : "process 1");
        EXPECT_EXIT(
            {
                ::setenv(kParentVariable, self ? std::to_string(::getpid()).c_str() : "1", 1);
                endWithParent();
                std::_Exit(std::getenv(kParentVariable) == nullptr ? 5 : 6);
            },
            ::testing::ExitedWithCode(5), "");
    }
}

TEST_F(ParentWatchTest, NoParentNamedOrNoProcessIdDoesNothing) {
    for (const char* value : {static_cast<const char*>(nullptr), "", "abc", "12x", "-4", "0", "99999999999999999999"}) {
        SCOPED_TRACE(value == nullptr ? "(none)" : value);
        EXPECT_EXIT(
            {
                if (value == nullptr) {
                    ::unsetenv(kParentVariable);
                } else {
                    ::setenv(kParentVariable, value, 1);
                }
                endWithParent();
                std::_Exit(std::getenv(kParentVariable) == nullptr ? 5 : 6);
            },
            ::testing::ExitedWithCode(5), "");
    }
}

}  // namespace
