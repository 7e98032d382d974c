/*
 * Runs runProgram on a table of bodies, two returning a status and two throwing, and checks both
 * the status and the exact text on the error stream.
 */
#include "app/cli/program.h"

#include <functional>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace {

struct ProgramCase {
    const char* name;
    std::function<int()> body;
    int status;
    // Everything expected on the error stream.
    std::string err;
};

class RunProgramTest : public ::testing::TestWithParam<ProgramCase> {};

// The body's own status comes back untouched; whatever it throws becomes one
// line and the failure status instead of leaving main.
TEST_P(RunProgramTest, GivesTheStatusAndOneLineForAnythingThrown) {
    constexpr Reporter reporter("prog");
    std::ostringstream err;
    EXPECT_EQ(runProgram(reporter, err, GetParam().body), GetParam().status);
    EXPECT_EQ(err.str(), GetParam().err);
}

// The throwing lambdas need their written int return type, since without a return statement it
// would be deduced as void. Each case name becomes part of a test name, so it must keep to
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Bodies, RunProgramTest,
    ::testing::Values(ProgramCase{"success", [] { return int{kExitSuccess}; }, 0, ""},
                      ProgramCase{"usage", [] { return int{kExitUsage}; }, 2, ""},
                      ProgramCase{"outOfMemory", []() -> int { throw std::bad_alloc(); }, 1, "prog: out of memory\n"},
                      ProgramCase{"thrown", []() -> int { throw std::runtime_error("no more room in the table"); }, 1,
                                  "prog: no more room in the table\n"}),
    [](const ::testing::TestParamInfo<ProgramCase>& kind) { return std::string(kind.param.name); });

}  // namespace
