/*
 * Runs the program with no arguments and checks that its standard output begins with the version
 * banner line.
 */
#include <string>

#include "app/version.h"
#include "e2e/program_run.h"

namespace {

class BannerTest : public ScratchTest {};

TEST_F(BannerTest, StartsWithTheVersionBanner) {
    const ProgramResult result = run({});
    const std::string banner = std::string("cassfold program version ") + kVersion + "\n";
    EXPECT_EQ(result.out.substr(0, banner.size()), banner);
}

}  // namespace
