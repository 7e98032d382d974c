/*
 * Checks that each look converts to its name and back, and that unknown names yield no look.
 */
#include "render/look.h"

#include <gtest/gtest.h>

namespace {

TEST(Look, NamesBothWays) {
    const std::pair<const char*, document::Look> cases[] = {
        {"clean", document::Look::clean},
        {"dots", document::Look::dots},
    };
    for (const auto& [name, look] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(document::lookNamed(name), look);
        // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
        EXPECT_STREQ(document::lookName(look), name);
    }
    EXPECT_EQ(document::lookNamed("Dots"), document::Look::dots) << "in any letter case";
    EXPECT_EQ(document::lookNamed("CLEAN"), document::Look::clean) << "in any letter case";
    // "dot" and "clean " must fail, so neither a prefix nor a padded name matches.
    for (const char* unknown : {"", "dot", "clean ", "ribbon"}) {
        SCOPED_TRACE(unknown);
        EXPECT_FALSE(document::lookNamed(unknown).has_value());
    }
    EXPECT_EQ(document::lookChoices(), "clean or dots");
}

}  // namespace
