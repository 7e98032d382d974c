#include "render/page_model.h"

#include <array>
#include <vector>

#include <gtest/gtest.h>

namespace {

using DotRun = std::array<int, 3>;  // row, first column, count

std::vector<DotRun> runsOf(const render::DotBand& band) {
    std::vector<DotRun> runs;
    band.forEachRun([&runs](int row, int first, int count) { runs.push_back({row, first, count}); });
    return runs;
}

TEST(DotBandTest, RunsAreTheRowsNeighbouringDotsFromTheTopLeft) {
    // Nine rows take two bytes a column; the ninth row is the top bit of the second.
    render::DotBand band;
    band.rows = 9;
    band.columns = 5;
    band.dots = {
        0x80, 0x80,  // column 0: rows 0 and 8
        0x80, 0x00,  // column 1: row 0
        0x00, 0x80,  // column 2: row 8
        0xc0, 0x80,  // column 3: rows 0, 1 and 8
        0x40, 0x80,  // column 4: rows 1 and 8
    };
    EXPECT_EQ(runsOf(band), (std::vector<DotRun>{{0, 0, 2}, {0, 3, 1}, {1, 3, 2}, {8, 0, 1}, {8, 2, 3}}));
}

TEST(DotBandTest, NoRunsWithoutDots) {
    render::DotBand empty;
    EXPECT_TRUE(runsOf(empty).empty());
    render::DotBand blank;
    blank.rows = 8;
    blank.columns = 3;
    blank.dots = {0x00, 0x00, 0x00};
    EXPECT_TRUE(runsOf(blank).empty());
    // Columns the bytes do not reach hold no dots.
    render::DotBand cut = blank;
    cut.dots = {0xff};
    EXPECT_EQ(runsOf(cut).size(), 8u);
    EXPECT_EQ(runsOf(cut).front(), (DotRun{0, 0, 1}));
}

}  // namespace
