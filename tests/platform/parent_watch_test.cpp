#include "platform/process.h"

#include <csignal>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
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

// The parent that started it ended before the watch began: it has another parent now.
TEST_F(ParentWatchTest, AParentThatEndedAlreadyEndsTheProgramAtOnce) {
    EXPECT_EXIT(
        {
            ::setenv(kParentVariable, std::to_string(::getpid()).c_str(), 1);  // never its own parent
            endWithParent();
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "");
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
