/*
 * Sends each kind of message through one reporter into one stream, so that a single comparison
 * checks the texts, their order and the line feeds.
 */
#include "app/cli/reporter.h"

#include <sstream>

#include <gtest/gtest.h>

namespace {

TEST(ReporterTest, WritesOneLineNamedAfterTheProgram) {
    constexpr Reporter reporter("prog");
    std::ostringstream err;
    reporter.report(err, "cannot open printer /dev/lp0: No such file or directory");
    reporter.warn(err, "font not found");
    // fail and failUsage hand back the status they are given.
    EXPECT_EQ(reporter.fail(err, "out of memory", 1), 1);
    EXPECT_EQ(reporter.failUsage(err, "unknown option '-x'", 2), 2);
    EXPECT_EQ(err.str(),
              "prog: cannot open printer /dev/lp0: No such file or directory\n"
              "prog: warning: font not found\n"
              "prog: out of memory\n"
              "prog: unknown option '-x'\n"
              "Try 'prog --help' for more information.\n");
}

}  // namespace
