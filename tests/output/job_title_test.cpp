#include "output/job_title.h"

#include <string>

#include <gtest/gtest.h>

#include "text/utf8.h"

namespace {

TEST(JobTitleTest, ReadsTheTitleAsCodePage437) {
    struct Case {
        std::string label;
        std::string title;
    };
    const Case cases[] = {
        {"Summer Drive Mix 1987", "Summer Drive Mix 1987"},
        {"Caf\x82 \x84", "Caf\xc3\xa9 \xc3\xa4"},                  // é ä
        {"\xe9\xb0\xff", "\xce\x98\xe2\x96\x91\xc2\xa0"},          // Θ ░ and no-break space
        {"Caf\xc3\xa9", "Caf\xe2\x94\x9c\xe2\x8c\x90"},            // bytes that look like UTF-8 é print as ├⌐
        {"\xe2\x99\xaa", "\xce\x93\xc3\x96\xc2\xac"},              // and UTF-8 ♪ as ΓÖ¬
        {"Caf\xc3", "Caf\xe2\x94\x9c"},
        {"\xc0\xaf", "\xe2\x94\x94\xc2\xbb"},
        {"Side\tA\r\x7f", "Side A"},
        {"  Centred Title  ", "Centred Title"},
        {"", kUntitledJob},
        {"   ", kUntitledJob},
        {"\x01\x02", kUntitledJob},
    };
    for (const Case& c : cases) EXPECT_EQ(jobTitle(c.label), c.title) << c.label;
}

TEST(JobTitleTest, EveryByteGivesOnePrintableCharacter) {
    for (int byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        const std::string title = jobTitle(std::string("<") + static_cast<char>(byte) + ">");
        ASSERT_TRUE(isUtf8(title));
        Utf8Decoder decoder;
        std::u32string characters;
        for (const char c : title) decoder.decode(static_cast<unsigned char>(c), characters);
        ASSERT_EQ(characters.size(), 3U);
        const CodePoint c = characters[1];
        EXPECT_GE(c, U' ');
        EXPECT_NE(c, U'\x7f');
        EXPECT_FALSE(isEightBitControl(c));
        EXPECT_NE(c, kReplacementCharacter);
    }
}

TEST(JobTitleTest, LongTitlesAreCutAtACharacterEnd) {
    EXPECT_EQ(jobTitle(std::string(300, 'x')), std::string(kMaxJobTitleBytes, 'x'));
    // 254 bytes, then é (two bytes in UTF-8) that would end past the limit.
    const std::string label = std::string(kMaxJobTitleBytes - 1, 'x') + "\x82" + "tail";
    EXPECT_EQ(jobTitle(label), std::string(kMaxJobTitleBytes - 1, 'x'));
    // 253 bytes, then ░ (three bytes) that would end past it.
    const std::string boxes = std::string(kMaxJobTitleBytes - 2, 'x') + "\xb0";
    EXPECT_EQ(jobTitle(boxes), std::string(kMaxJobTitleBytes - 2, 'x'));
}

}  // namespace
