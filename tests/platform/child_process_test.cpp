/*
 * Runs real programs through ChildProcess and checks what a caller gets back: whether the start
 * worked, what the child wrote to its standard error and how it ended. A child is started, its
 * input is taken and closed where the script reads any, and wait then gives the ChildEnd.
 */
#include "platform/process.h"

#include <csignal>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/file_writing.h"

namespace {

constexpr const char* kShell = "/bin/sh";

// The input's end reaches the child only if no copy of the pipe's writing
// end leaked into it; otherwise cat would wait for ever.
TEST(ChildProcess, ReadsItsInputAndSaysOnItsStandardErrorHowItEnded) {
    struct Case {
        const char* script;
        bool exited;
        int status;
        std::string said;
    };
    // The meaning of status depends on exited: the exit code when it is true, as 3 in the second
    // case, or the signal's number when it is false, as in the third. Each script starts with cat,
    // so the child is still reading when the text arrives.
    const Case cases[] = {
        {"cat >&2", true, 0, "to the child"},
        {"cat >/dev/null; echo done >&2; exit 3", true, 3, "done\n"},
        {"cat >/dev/null; kill -TERM $$", false, SIGTERM, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ChildProcess child;
        ASSERT_TRUE(child.start(kShell, {"-c", c.script}).has_value());
        EXPECT_TRUE(child.running());
        DescriptorWriter input(64);
        input.own(child.takeInput());
        input.write("to the child");
        // This has to come before wait: cat ends only at the end of its input, so with the pipe
        // still open both sides would wait for each other.
        EXPECT_TRUE(input.close());
        const ChildEnd end = child.wait();
        EXPECT_FALSE(child.running());
        EXPECT_EQ(end.exited, c.exited);
        EXPECT_EQ(end.status, c.status);
        EXPECT_EQ(end.said, c.said);
    }
}

TEST(ChildProcess, AProgramThatCannotRunIsReportedByStart) {
    ChildProcess missing;
    const std::expected<void, std::string> notThere = missing.start("/nonexistent/cassfold-helper", {});
    ASSERT_FALSE(notThere.has_value());
    EXPECT_EQ(notThere.error(), "No such file or directory");
    EXPECT_FALSE(missing.running());
    ChildProcess notAProgram;
    // The path exists but cannot be executed, so the error differs from that of a missing file.
    const std::expected<void, std::string> notRunnable = notAProgram.start("/dev/null", {});
    ASSERT_FALSE(notRunnable.has_value());
    EXPECT_EQ(notRunnable.error(), "Permission denied");
}

// A value inherited from further up names the wrong parent; the child is told this program.
TEST(ChildProcess, TheChildIsToldThisProgramsProcessId) {
    ::setenv(kParentVariable, "1", 1);
    ChildProcess child;
    // The script first counts the variable's entries in the environment, which shows that the
    // inherited "1" was replaced and not joined by a second entry. It then prints the value
    // without a newline, so process 4321 would give "1\n4321".
    ASSERT_TRUE(child.start(kShell, {"-c", std::string("env | grep -c '^") + kParentVariable + "=' >&2; printf %s \"$" +
                                               kParentVariable + "\" >&2"}).has_value());
    const ChildEnd end = child.wait();
    ::unsetenv(kParentVariable);
    EXPECT_EQ(end.said, "1\n" + std::to_string(::getpid()));
}

}  // namespace
