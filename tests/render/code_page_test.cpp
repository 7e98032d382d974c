/*
 * Spot-checks the characters CodePage437 gives for twelve bytes, from ASCII through accented
 * letters and box drawing to the no-break space at 0xff.
 */
#include <gtest/gtest.h>

#include "render/code_page.h"

namespace {

TEST(CodePage437, MatchesTheCLibraryTable) {
    const render::CodePage437 table;
    // A table that reports an error ends the test here, before a lookup is made.
    ASSERT_EQ(table.error(), "");
    struct Mapping {
        int byte;
        char32_t character;
    };
    const Mapping mappings[] = {
        {0x20, U' '}, {0x41, U'A'}, {0x7e, U'~'}, {0x80, U'Ç'}, {0x9b, U'¢'}, {0xb0, U'░'},
        {0xc9, U'╔'}, {0xe1, U'ß'}, {0xe3, U'π'}, {0xfd, U'²'}, {0xfe, U'■'}, {0xff, U'\u00a0'},
    };
    for (const Mapping& m : mappings) {
        SCOPED_TRACE(m.byte);
        EXPECT_EQ(table.character(static_cast<std::uint8_t>(m.byte)), m.character);
    }
}

}  // namespace
