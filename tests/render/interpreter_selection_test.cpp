// DC3 and DC1, which deselect and select the 9-pin printer, and DEL, which
// deletes the last character of its line; the 24-pin printer ignores all three.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render_test_support.h"
#include "support/escp_commands.h"

namespace {

using namespace render_test;
using namespace sent;

constexpr double kPica = 7.2;  // a 10 cpi cell in points

struct SelectionCase {
    const char* name;
    std::string stream;  // ends with "X", whose place is checked
    std::string texts;   // runTexts of the printout
    double x;            // where X stands, in pica cells from the first column
};

void expectPrinted(const std::vector<SelectionCase>& cases, const render::PrinterSettings& settings) {
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        const render::Document document = print(c.stream, settings);
        EXPECT_EQ(runTexts(document), c.texts);
        EXPECT_NEAR(placed(document, U"X").x, kOffset + c.x * kPica, kTolerance);
    }
}

TEST(InterpreterSelection, DeselectedNinePinPrinterPrintsNothingUntilSelected) {
    expectPrinted(
        {
            {"the manual's example", "AB" + kDeselect + "YZ" + kSelect + "CDE" + kDelete + "X", "ABCDX", 4},
            {"commands are dropped too", "A" + kDeselect + kBoldOn + kSelect + "BX", "ABX", 2},
            {"ESC @ is dropped too", "A" + kDeselect + kInitialise + kSelect + "BX", "ABX", 2},
            {"line feeds are dropped", "A" + kDeselect + "\r\n\n" + kSelect + "BX", "ABX", 2},
            // A deselected printer reads no command, so DC1 inside one selects it.
            {"DC1 as a parameter byte", "A" + kDeselect + spacing72(0x11) + "BX", "ABX", 2},
            {"DC1 while selected does nothing", "A" + kSelect + "BX", "ABX", 2},
            {"DC3 inside a command is its parameter", "A" + spacing72(0x13) + "BX", "ABX", 2},
        },
        {});
    // Deselected to the end of the stream: nothing more is printed.
    EXPECT_EQ(runTexts(print("AB" + kDeselect + "CD\r\nEF")), "AB");
}

TEST(InterpreterSelection, DeleteRemovesTheLastCharacterOfTheLine) {
    expectPrinted(
        {
            {"one character", "ABC" + kDelete + "X", "ABX", 2},
            {"one after another", "ABC" + kDelete + kDelete + "X", "AX", 1},
            {"a space", "A " + kDelete + "X", "AX", 1},
            {"through a change of style", "AB" + kBoldOn + "C" + kDelete + kDelete + kBoldOff + "X", "AX", 1},
            {"the line's last character after a style command", "AB" + kBoldOn + kDelete + kBoldOff + "X", "AX", 1},
            {"not past the start of the line", "AB\r" + kDelete + "X", "AB|X", 0},
            {"not after a tab", "AB" + kTab + kDelete + "X", "AB|X", 8},
            {"not after a backspace", "AB" + kBackspace + kDelete + "X", "AB|X", 1},
            {"not after an absolute move", "AB" + absolutePosition(30) + kDelete + "X", "AB|X", 5},
            {"not after graphics", "AB" + image60(6, std::string(6, '\0')) + kDelete + "X", "AB|X", 3},
            {"not after a cancelled line", "AB" + kCancelLine + kDelete + "X", "X", 0},
            {"nothing to delete", kDelete + "X", "X", 0},
        },
        {});
}

// Over a line already printed on, a deleted character is struck again when sent again.
TEST(InterpreterSelection, DeletedCharacterOverAPrintedLineCanBePrintedAgain) {
    EXPECT_EQ(runTexts(print("ABC\rABY" + kDelete + "Y")), "ABC|Y");
    // The same character struck again in its cell adds no ink: DEL takes the strike back, and leaves the first.
    const render::Document again = print("ABC\rABC" + kDelete + "X");
    EXPECT_EQ(runTexts(again), "ABC|X");
    EXPECT_NEAR(placed(again, U"X").x, kOffset + 2 * kPica, kTolerance);
}

TEST(InterpreterSelection, TwentyFourPinPrinterIgnoresDc3Dc1AndDelete) {
    expectPrinted(
        {
            {"the manual's example", "AB" + kDeselect + "YZ" + kSelect + "CDE" + kDelete + "X", "ABYZCDEX", 7},
            {"DEL", "ABC" + kDelete + "X", "ABCX", 3},
        },
        twentyFourPin());
}

}  // namespace
