/*
 * Checks that card options and their integer codes convert both ways, and that codes outside the
 * options' range give no option.
 */
#include "card/geometry/card_request.h"

#include <gtest/gtest.h>

namespace {

using document::CardOption;

TEST(CardOptionCodeTest, EachCodeLeadsBackToItsOptionAndNoOtherCodeDoes) {
    for (const CardOption option : {CardOption::card, CardOption::panels, CardOption::sheet, CardOption::start,
                                     CardOption::link, CardOption::bleed, CardOption::cover}) {
        SCOPED_TRACE(static_cast<int>(option));
        EXPECT_EQ(document::cardOptionOf(document::cardOptionCode(option)), option);
        // Past any letter and the long-only codes the programs count from 256.
        EXPECT_GT(document::cardOptionCode(option), 300);
    }
    // The last two codes lie directly below the first card option and directly above cover, where
    // a range check that is off by one would show.
    for (const int code : {int{'o'}, int{'h'}, 256, 300, document::kFirstCardOptionCode - 1,
                           document::cardOptionCode(CardOption::cover) + 1}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(document::cardOptionOf(code).has_value());
    }
}

}  // namespace
