/*
 * Checks how side file bytes become UTF-8 text under each charset. Each case appends to one string
 * through decode, and finish closes the input before the text is compared, so output may be held
 * back until then.
 */
#include "tape/side_file_decoder.h"

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(SideFileDecoder, ControlZEndsTheText) {
    for (const Charset charset : {Charset::automatic, Charset::utf8, Charset::cp437, Charset::latin1}) {
        SCOPED_TRACE(static_cast<int>(charset));
        SideFileDecoder decoder(charset);
        std::string text;
        // The end falls inside a chunk: the rest of this chunk and the whole next one must be
        // dropped.
        decoder.decode("one\r\ntwo\x1a" "three", text);
        EXPECT_TRUE(decoder.ended());
        decoder.decode("four", text);
        decoder.finish(text);
        EXPECT_EQ(text, "one\ntwo");
    }
}

// The tape's text: characters stay as written, in UTF-8, whatever the file's charset.
TEST(SideFileDecoderText, CharactersStayAsWritten) {
    struct FormCase {
        const char* name;
        Charset charset;
        std::string bytes;
        std::string text;
    };
    // In the automatic case 0x82 cannot start a UTF-8 character, so it reads as PC437. In the tab
    // case é fills one column, leaving seven spaces to column eight; counting its two bytes would
    // give six.
    const FormCase cases[] = {
        {"UTF-8 as it is", Charset::utf8, "Caf\xC3\xA9 \xE5\xA4\x8F\n", "Caf\xC3\xA9 \xE5\xA4\x8F\n"},
        {"PC437 bytes as the characters they show", Charset::cp437, "Caf\x82\r\n", "Caf\xC3\xA9\n"},
        {"automatic reading of PC437", Charset::automatic, "\x82t\x82", "\xC3\xA9t\xC3\xA9"},
        {"Latin-1", Charset::latin1, "Caf\xE9", "Caf\xC3\xA9"},
        {"a tab counts characters, not bytes", Charset::utf8, "\xC3\xA9\tx", "\xC3\xA9       x"},
        {"Control-Z ends the text", Charset::utf8, "a\x1A\xC3\xA9", "a"},
        {"bytes that form no character", Charset::utf8, "a\xFF", "a\xEF\xBF\xBD"},
        {"control bytes stay", Charset::cp437, "a\x1B\x07", "a\x1B\x07"},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.name);
        SideFileDecoder decoder(c.charset);
        std::string out;
        decoder.decode(c.bytes, out);
        decoder.finish(out);
        EXPECT_EQ(out, c.text);
    }
}

}  // namespace
