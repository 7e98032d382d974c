#include "platform/job_title.h"

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(JobTitleTest, MakesAPrintableUtf8Title) {
    struct Case {
        std::string label;
        std::string title;
    };
    const Case cases[] = {
        {"Summer Drive Mix 1987", "Summer Drive Mix 1987"},
        {"Caf\xc3\xa9 \xe2\x99\xaa", "Caf\xc3\xa9 \xe2\x99\xaa"},          // UTF-8 is kept
        {"Caf\x82 \x84", "Caf\xc3\xa9 \xc3\xa4"},                          // code page 437 é ä
        {"\xe9\xb0\xff", "\xce\x98\xe2\x96\x91\xc2\xa0"},                  // Θ ░ and no-break space
        {"Caf\xc3", "Caf\xe2\x94\x9c"},                                     // a cut sequence is not UTF-8
        {"\xed\xa0\x80", "\xcf\x86\xc3\xa1\xc3\x87"},                      // nor is a surrogate
        {"\xc0\xaf", "\xe2\x94\x94\xc2\xbb"},                              // nor an overlong form
        {"Side\tA\r\x7f", "Side A"},
        {"  Centred Title  ", "Centred Title"},
        {"", kUntitledJob},
        {"   ", kUntitledJob},
        {"\x01\x02", kUntitledJob},
    };
    for (const Case& c : cases) EXPECT_EQ(jobTitle(c.label), c.title) << c.label;
}

TEST(JobTitleTest, LongTitlesAreCutAtACharacterEnd) {
    EXPECT_EQ(jobTitle(std::string(300, 'x')), std::string(kMaxJobTitleBytes, 'x'));
    // 254 bytes, then a two-byte character that would end past the limit.
    const std::string label = std::string(kMaxJobTitleBytes - 1, 'x') + "\xc3\xa9" + "tail";
    EXPECT_EQ(jobTitle(label), std::string(kMaxJobTitleBytes - 1, 'x'));
}

}  // namespace
