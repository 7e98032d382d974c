/*
 * Checks the two lookups that let a reader step over printer commands: commandLength, which
 * measures a command from its letter on, without the ESC, and imageMode, which describes a
 * graphics density. The length cases carry one byte too many, to show that the count stops at the
 * command's end, and are then cut one byte short, to show that the missing byte is noticed.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render/command_table.h"
#include "render_test_support.h"

namespace {

using render_test::bytes;

struct LengthCase {
    const char* name;
    std::string command;  // from the letter on, with one extra byte after it when complete
    std::size_t length;
    // Whether the command cut one byte short of its end is incomplete; 32 tab
    // stops without their NUL are a whole command already.
    bool cutIsIncomplete = true;
};

TEST(CommandLength, FixedCountedAndTerminatedParameters) {
    const std::vector<LengthCase> cases = {
        {"empty", "", 0},
        {"unknown letter", "y!", 1},
        {"no parameters", "@A", 1},
        {"one parameter", "w\x01" "A", 2},
        {"two parameters", "$\x01\x02" "A", 3},
        {"three parameters", "X\x01\x02\x03" "A", 4},
        {"counted data", "K" + bytes({3, 0, 1, 2, 3}) + "A", 6},
        {"counted data, high byte", "L" + bytes({0, 1}) + std::string(256, 'x') + "A", 259},
        {"ESC * 8-dot", "*" + bytes({1, 2, 0, 1, 2}) + "A", 6},
        {"ESC * 24-dot", "*" + bytes({39, 2, 0}) + std::string(6, 'x') + "A", 10},
        {"ESC * 48-dot", "*" + bytes({71, 1, 0}) + std::string(6, 'x') + "A", 10},
        {"ESC ^ 9-dot", "^" + bytes({0, 2, 0}) + std::string(4, 'x') + "A", 8},
        {"ESC ( extended", "(" + bytes({'U', 1, 0, 10}) + "A", 5},
        {"ESC D ended by NUL", "D" + bytes({1, 2, 0}) + "A", 4},
        {"ESC D ended after 32 stops", "D" + std::string(32, 'x') + "A", 33},
        {"ESC D, 32 stops and NUL", "D" + std::string(32, 'x') + bytes({0}), 34, false},
        {"ESC B ended by NUL", "B" + bytes({0}) + "A", 2},
        {"ESC b channel then NUL", "b" + bytes({0, 0}) + "A", 3},
        {"ESC C lines", "C" + bytes({66}) + "A", 2},
        {"ESC C inches", "C" + bytes({0, 11}) + "A", 3},
        {"ESC . plain", "." + bytes({0, 0, 0, 2, 9, 0}) + "wxyz" + "A", 11},
        {"ESC . run-length", "." + bytes({1, 0, 0, 1, 24, 0, 0xfe, 'x'}) + "A", 9},
        {"ESC . run-length literal", "." + bytes({1, 0, 0, 1, 16, 0, 1, 'x', 'y'}) + "A", 10},
        {"ESC . unknown compression", "." + bytes({7, 0, 0, 1, 16, 0}) + "A", 7},
        {"ESC & no characters", "&" + bytes({0, 5, 4}) + "A", 4},
        {"ESC & one character", "&" + bytes({0, 5, 5, 0, 2, 0}) + std::string(6, 'x') + "A", 13},
    };
    // Counts are low byte first: L with 0, 1 means 256 data bytes, plus the letter and two count
    // bytes, 259. ESC . pads each row to whole bytes, so 2 rows of 9 columns hold 4 bytes after
    // the 7 of the header. Run-length data ends once the rows are full: 0xfe repeats its byte 3
    // times, which fills 24 columns.
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(render::commandLength(c.command), c.length);
        // Length 0 would wrap round in the subtraction, and a one-byte command cut short is the
        // empty string, which has length 0 and is not incomplete.
        if (c.length > 1 && c.cutIsIncomplete) {
            EXPECT_EQ(render::commandLength(c.command.substr(0, c.length - 1)), render::kIncomplete);
        }
    }
}

TEST(ImageModes, DensitiesAndBytesPerColumn) {
    struct ModeCase {
        int density;
        int horizontalDpi;
        int rows;
        int bytesPerColumn;
    };
    const std::vector<ModeCase> cases = {
        {0, 60, 8, 1},    {1, 120, 8, 1},   {2, 120, 8, 1},   {3, 240, 8, 1},   {4, 80, 8, 1},
        {5, 72, 8, 1},    {6, 90, 8, 1},    {7, 144, 8, 1},   {8, 0, 0, 1},     {32, 60, 24, 3},
        {33, 120, 24, 3}, {34, 0, 0, 3},    {38, 90, 24, 3},  {39, 180, 24, 3}, {40, 360, 24, 3},
        {64, 0, 0, 6},    {255, 0, 0, 6},
    };
    // A density without a mode has 0 dpi and 0 rows but keeps its bytes per column, so its data
    // can still be measured: 34 gives 3 bytes, 64 gives 6. Check the dpi before dividing by it.
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.density);
        const render::ImageMode mode = render::imageMode(c.density);
        EXPECT_EQ(mode.horizontalDpi, c.horizontalDpi);
        EXPECT_EQ(mode.rows, c.rows);
        EXPECT_EQ(mode.bytesPerColumn, c.bytesPerColumn);
    }
    // At power-on ESC K, L, Y and Z print in the densities 0 to 3 of ESC *.
    EXPECT_EQ(render::imageMode(render::fixedImageIndex('Z')).horizontalDpi, 240);
    EXPECT_EQ(render::fixedImageIndex('K'), 0);
    // A letter outside the four gives -1, which is no density and must be told apart before
    // imageMode is called.
    EXPECT_EQ(render::fixedImageIndex('q'), -1);
}

}  // namespace
