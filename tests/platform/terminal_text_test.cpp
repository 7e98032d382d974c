/*
 * Runs shownOnTerminal over a table of inputs and compares each result with the expected text.
 * Control bytes, DEL and bytes that are not well-formed UTF-8 must become a backslash and three
 * octal digits, while printable text, valid multibyte characters and backslashes stay as they are.
 */
#include "platform/terminal.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(ShownOnTerminalTest, ControlBytesAndBrokenUtf8ShowInOctal) {
    // The length 8 keeps the NUL inside its string, and "31m" is a separate literal because \x9b
    // would otherwise take the 3 and 1 as hex digits.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain name-1.txt", "plain name-1.txt"},
        {"", ""},
        {"x\033]0;pwned\007\033[2J", "x\\033]0;pwned\\007\\033[2J"},
        {std::string("nul\0byte", 8), "nul\\000byte"},
        {"tab\tline\nend\r", "tab\\011line\\012end\\015"},
        {"del\x7f", "del\\177"},
        {"back\\slash stays", "back\\slash stays"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb5", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb5"},  // é, €, a note
        {"nbsp\xc2\xa0", "nbsp\xc2\xa0"},                                                         // U+00A0, first after C1
        {"csi\xc2\x9b" "31m", "csi\\302\\23331m"},                                                 // U+009B, a C1 control
        {"raw c1 \x9b", "raw c1 \\233"},
        {"latin-1 \xe9t\xe9", "latin-1 \\351t\\351"},
        {"cut \xe2\x82", "cut \\342\\202"},                                                        // a sequence cut short
        {"overlong \xc0\xaf", "overlong \\300\\257"},
        {"surrogate \xed\xa0\x80", "surrogate \\355\\240\\200"},
        {"past U+10FFFF \xf4\x90\x80\x80", "past U+10FFFF \\364\\220\\200\\200"},
        {"lone continuation \x80", "lone continuation \\200"},
    };
    for (const auto& [text, shown] : cases) {
        SCOPED_TRACE(shown);
        EXPECT_EQ(shownOnTerminal(text), shown);
    }
}

}  // namespace
