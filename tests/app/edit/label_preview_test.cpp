#include "app/edit/label_preview.h"

#include <gtest/gtest.h>

TEST(LabelPreview, TheSidesGiveTheLabelsPrinterBytes) {
    const auto two = labelBytesOf({"Summer Mix\n/group The Band\nFirst Song 3:00\n", "Winter Mix\nLast Song 4:00\n"});
    ASSERT_TRUE(two) << two.error();
    EXPECT_TRUE(two->bytes.starts_with("\x1b@")) << "the label starts by resetting the printer";
    for (const char* words : {"Summer Mix", "Winter Mix", "The Band", "First Song 3:00", "Last Song 4:00"}) {
        EXPECT_NE(two->bytes.find(words), std::string::npos) << words;
    }
    // Side B after /sideb in side A: the second text is not read.
    const auto one = labelBytesOf({"A Side\nOne\n/sideb\nB Side\nTwo\n", "Never Read\n"});
    ASSERT_TRUE(one);
    EXPECT_NE(one->bytes.find("B Side"), std::string::npos);
    EXPECT_EQ(one->bytes.find("Never Read"), std::string::npos);
    // More rows than the label has are named, as the dialogue names them.
    std::string many = "Long Side\n";
    for (int i = 0; i < 45; ++i) many += "Track " + std::to_string(i) + "\n";
    const auto full = labelBytesOf({many, "B\n"});
    ASSERT_TRUE(full);
    EXPECT_FALSE(full->notes.empty());
}

TEST(LabelPreview, TitlesTooLongForTheLabelAreSaid) {
    const auto refused = labelBytesOf({std::string(120, 'T') + "\nTrack\n", std::string(120, 'U') + "\n"});
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().find("too long"), std::string::npos) << refused.error();
}
