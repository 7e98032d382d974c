#include "e2e/program_run.h"

namespace {

class BannerTest : public ScratchTest {};

TEST_F(BannerTest, StartsWithTheVersionBanner) {
    const ProgramResult result = run({});
    EXPECT_EQ(result.out.substr(0, 29), "cassfold program version 1.2\n");
}

}  // namespace
