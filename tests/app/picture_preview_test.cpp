// The picture preview against the console double: which terminals get a
// picture, and the picture itself, drawn by the real picture module and
// decoded back (sixels by libsixel's sixel2png, kitty graphics and half
// blocks from their bytes) to be compared with the card's own PNG.

#include "app/picture_preview.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/fakes.h"
#include "support/temporary_folder.h"

namespace {

// A picture of 8-bit RGB pixels, row after row.
struct Rgb {
    // A width and height of 0 with no pixels mean that there is no picture. Otherwise pixels holds
    // exactly width × height × 3 bytes, which put and the comparisons rely on.
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    // The caller must have sized pixels already and keep x and y inside the picture, since nothing
    // is checked here. In a picture 10 wide, the pixel at x 2, y 1 starts at (1 × 10 + 2) × 3 =
    // 36.
    void put(int x, int y, const std::uint8_t colour[3]) {
        const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
        for (int i = 0; i < 3; ++i) pixels[at + i] = colour[i];
    }
};

// A binary PPM ("P6", maximum 255), as ImageMagick writes it; empty when it is none.
Rgb readPpm(const std::string& bytes) {
    // The sizes are set only once everything has been checked, so each early return hands back the
    // empty picture.
    Rgb picture;
    std::size_t at = 2;
    // Reads the next decimal number of the header, first passing over white space and comments
    // that run from # to the line's end. It moves the shared position at, so the calls must follow
    // the header's order: width, height, maximum. Where no digit follows, the value is 0.
    const auto number = [&]() {
        while (at < bytes.size() && (std::isspace(static_cast<unsigned char>(bytes[at])) || bytes[at] == '#')) {
            if (bytes[at] == '#') at = bytes.find('\n', at);
            ++at;
        }
        int value = 0;
        while (at < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[at]))) value = value * 10 + (bytes[at++] - '0');
        return value;
    };
    if (bytes.compare(0, 2, "P6") != 0) return picture;
    const int width = number();
    const int height = number();
    // A maximum of 255 means one byte per channel, which is the only layout the copy below can
    // read.
    if (number() != 255) return picture;
    // Exactly one white-space byte separates the maximum from the pixels. Skipping more would be
    // wrong, since a first channel value of 10 looks just like a line end.
    ++at;
    const std::size_t size = static_cast<std::size_t>(width) * height * 3;
    if (bytes.size() < at + size) return picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
    return picture;
}

// The mean difference of two pictures of one size, per channel, from 0 to 255.
double meanDifference(const Rgb& a, const Rgb& b) {
    // Pictures that cannot be compared get the largest possible difference, so a wrong size or an
    // empty picture fails the tolerance check instead of passing it.
    if (a.width != b.width || a.height != b.height || a.pixels.empty()) return 255;
    double sum = 0;
    // The bytes are promoted to int before the subtraction, so 10 against 30 gives -20 and then
    // 20, without wrapping round.
    for (std::size_t i = 0; i < a.pixels.size(); ++i) sum += std::abs(a.pixels[i] - b.pixels[i]);
    return sum / static_cast<double>(a.pixels.size());
}

// The standard base64 alphabet.
std::string base64Decoded(const std::string& text) {
    // Collects six bits per character and writes a byte whenever eight are there. For "TW" the
    // digits are 19 and 22, value becomes 19 × 64 + 22 = 1238, and with 4 bits left over 1238 >> 4
    // = 77, the letter M.
    std::string bytes;
    int bits = 0;
    unsigned value = 0;
    for (const char c : text) {
        int digit = -1;
        if (c >= 'A' && c <= 'Z') digit = c - 'A';
        else if (c >= 'a' && c <= 'z') digit = c - 'a' + 26;
        else if (c >= '0' && c <= '9') digit = c - '0' + 52;
        else if (c == '+') digit = 62;
        else if (c == '/') digit = 63;
        // Skips the padding and any line breaks. Bits left at the end that do not fill a byte are
        // dropped, so "TQ==" gives just one byte.
        if (digit < 0) continue;
        // Old bits are never cleared: they shift out at the top, which is well defined for an
        // unsigned value, and the mask below picks out the newest whole byte.
        value = (value << 6) | static_cast<unsigned>(digit);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<char>((value >> bits) & 0xff));
        }
    }
    return bytes;
}

// The picture of a kitty graphics stream: the chunks of its image joined
// and decoded, RGBA (f=32) or RGB (f=24) of s × v pixels; empty when none.
Rgb decodeKitty(const std::string& stream) {
    std::string payload;
    // 32 is the protocol's own default when a command has no f key. These values live outside the
    // loop so that later chunks, which need not repeat the keys, keep what an earlier one said.
    int width = 0, height = 0, format = 32;
    for (std::size_t at = stream.find("\x1b_G"); at != std::string::npos; at = stream.find("\x1b_G", at)) {
        const std::size_t end = stream.find("\x1b\\", at);
        if (end == std::string::npos) break;
        // Three bytes open the command, the escape, the underscore and the G, and are left out
        // together with the two bytes that close it.
        const std::string command = stream.substr(at + 3, end - at - 3);
        at = end + 2;
        const std::size_t split = command.find(';');
        // Without a semicolon the command has no payload; split is then npos and the whole command
        // is read as keys.
        const std::string keys = command.substr(0, split);
        for (std::size_t k = 0; k < keys.size();) {
            const std::size_t comma = keys.find(',', k);
            const std::string pair = keys.substr(k, comma - k);
            if (pair.starts_with("s=")) width = std::atoi(pair.c_str() + 2);
            if (pair.starts_with("v=")) height = std::atoi(pair.c_str() + 2);
            if (pair.starts_with("f=")) format = std::atoi(pair.c_str() + 2);
            if (comma == std::string::npos) break;
            k = comma + 1;
        }
        // Each chunk is base64 of its own part of the pixels.
        if (split != std::string::npos) payload += base64Decoded(command.substr(split + 1));
    }
    Rgb picture;
    const std::string& bytes = payload;
    const int step = format == 24 ? 3 : 4;
    // The size is checked before any pixel is read, so a stream cut short gives an empty picture
    // and not a read past the end.
    if (width <= 0 || height <= 0 || bytes.size() < static_cast<std::size_t>(width) * height * step) return picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(static_cast<std::size_t>(width) * height * 3);
    for (int i = 0; i < width * height; ++i) {
        // Four bytes a pixel for RGBA, three for RGB. put copies only the first three, so
        // transparency is ignored. With a width of 10, pixel 23 lands at x 3, y 2.
        const auto* source = reinterpret_cast<const std::uint8_t*>(bytes.data()) + static_cast<std::size_t>(i) * step;
        picture.put(i % width, i / width, source);
    }
    return picture;
}

// The picture of half blocks in 24-bit colour: each cell two pixels, one
// above the other, from its foreground and background colours and its
// character (▀, ▄, █ or a space); one row of cells a line.
Rgb decodeHalfBlocks(const std::string& stream) {
    struct Cell {
        std::uint8_t top[3];
        std::uint8_t bottom[3];
    };
    // Starts with one empty line so that lines.back() exists before the first line end is met.
    std::vector<std::vector<Cell>> lines(1);
    // Colours stay in force across cells and lines until a sequence sets new ones. Sequences
    // without a 24-bit colour, a plain reset among them, leave both as they are.
    std::uint8_t foreground[3] = {255, 255, 255};
    std::uint8_t background[3] = {0, 0, 0};
    for (std::size_t at = 0; at < stream.size();) {
        if (stream[at] == '\x1b' && at + 1 < stream.size() && stream[at + 1] == '[') {
            std::size_t end = at + 2;
            while (end < stream.size() && !std::isalpha(static_cast<unsigned char>(stream[end]))) ++end;
            // Only sequences ending in m set colours. Others, such as cursor movements, are passed
            // over without any effect on the cells.
            if (end < stream.size() && stream[end] == 'm') {
                std::vector<int> numbers;
                for (std::size_t k = at + 2; k < end;) {
                    // atoi stops by itself at the semicolon or the closing m, so the number need
                    // not be cut out first.
                    numbers.push_back(std::atoi(stream.c_str() + k));
                    const std::size_t semicolon = stream.find(';', k);
                    if (semicolon == std::string::npos || semicolon > end) break;
                    k = semicolon + 1;
                }
                for (std::size_t i = 0; i < numbers.size(); ++i) {
                    // 38 starts a foreground and 48 a background, each followed by 2 and three
                    // channels. For 38;2;10;20;30;48;2;1;2;3 the first match takes the numbers at
                    // 0 to 4 and the second begins at 5. Stepping over the channels keeps a red of
                    // 48 from being taken for the start of a background.
                    if ((numbers[i] == 38 || numbers[i] == 48) && i + 4 < numbers.size() && numbers[i + 1] == 2) {
                        std::uint8_t* target = numbers[i] == 38 ? foreground : background;
                        for (int c = 0; c < 3; ++c) target[c] = static_cast<std::uint8_t>(numbers[i + 2 + c]);
                        i += 4;
                    }
                }
            }
            at = end + 1;
            continue;
        }
        // Copies the colours as they are now, because foreground and background are overwritten by
        // later sequences.
        const auto cell = [&](const std::uint8_t* top, const std::uint8_t* bottom) {
            Cell made{};
            for (int c = 0; c < 3; ++c) made.top[c] = top[c], made.bottom[c] = bottom[c];
            lines.back().push_back(made);
        };
        // Each block character is three bytes in UTF-8, so the position moves by three. The upper
        // half block paints its top with the foreground, the lower half block its bottom, and the
        // full block both; a space shows only the background.
        if (stream.compare(at, 3, "\u2580") == 0) cell(foreground, background), at += 3;
        else if (stream.compare(at, 3, "\u2584") == 0) cell(background, foreground), at += 3;
        else if (stream.compare(at, 3, "\u2588") == 0) cell(foreground, foreground), at += 3;
        else if (stream[at] == ' ') cell(background, background), ++at;
        else if (stream[at] == '\n') lines.emplace_back(), ++at;
        else ++at;
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    while (!lines.empty() && lines.front().empty()) lines.erase(lines.begin());
    Rgb picture;
    if (lines.empty()) return picture;
    // The first remaining line sets the width. Longer lines are cut to it, and the missing cells
    // of shorter ones stay black from the fill below.
    picture.width = static_cast<int>(lines.front().size());
    picture.height = static_cast<int>(lines.size()) * 2;
    picture.pixels.assign(static_cast<std::size_t>(picture.width) * picture.height * 3, 0);
    for (std::size_t y = 0; y < lines.size(); ++y) {
        for (std::size_t x = 0; x < lines[y].size() && static_cast<int>(x) < picture.width; ++x) {
            picture.put(static_cast<int>(x), static_cast<int>(2 * y), lines[y][x].top);
            picture.put(static_cast<int>(x), static_cast<int>(2 * y + 1), lines[y][x].bottom);
        }
    }
    return picture;
}

// Gives each test a freshly rendered card, once as bytes to feed to showPicture and once as a file
// that ImageMagick scales for the comparison.
class PicturePreviewTest : public TemporaryFolderTest {
protected:
    // The base class goes first because path() needs its temporary folder.
    void SetUp() override {
        TemporaryFolderTest::SetUp();
        // The card's own PNG, made with the built program.
        // Under the leak checker, with the font libraries' own leaks left out, as for every card program.
        const std::string command = "LSAN_OPTIONS=suppressions=" + std::string(CASSFOLD_SOURCE_DIR) +
                                    "/tests/support/card_leaks.supp:print_suppressions=0 " + CASSFOLD_RENDER_BINARY +
                                    " --card --dpi=60 -o " + path("card.png") + " " +
                                    CASSFOLD_SOURCE_DIR + "/examples/example-tape.txt";
        // A fatal failure in SetUp makes GoogleTest skip the test's body, so no test runs without
        // a card.
        ASSERT_EQ(std::system(command.c_str()), 0);
        card_ = readFile(path("card.png"));
        ASSERT_FALSE(card_.empty());
    }

    // The card's PNG at width × height as ImageMagick scales it, upright or upside down.
    Rgb reference(int width, int height, bool flipped = false) const {
        // The exclamation mark makes ImageMagick take the exact size even if the shape changes,
        // since meanDifference needs equal sizes. A depth of 8 gives the maximum of 255 that
        // readPpm asks for.
        const std::string command = "convert " + path("card.png") + " -resize " + std::to_string(width) + "x" +
                                    std::to_string(height) + "! " + (flipped ? "-flip " : "") + "-depth 8 ppm:" +
                                    path("reference.ppm");
        // An EXPECT because GoogleTest's ASSERT macros return without a value and cannot be used
        // in a function that returns a picture.
        EXPECT_EQ(std::system(command.c_str()), 0);
        return readPpm(readFile(path("reference.ppm")));
    }

    // What showPicture draws on a terminal of 100 × 40 cells of 10 × 20 pixels that answers answer.
    std::string drawn(PreviewMode mode, const std::string& answer) const {
        FakeConsole console("", DialogueDevice{true, true});
        console.answerQueries(answer, TerminalCells{100, 40, 10, 20});
        // Hands over the card already in memory, so drawing does not run the renderer again and
        // the result can be compared with the very same PNG.
        showPicture(mode, console, [this]() -> std::expected<std::string, std::string> { return card_; });
        EXPECT_EQ(console.errors(), "");
        // Exactly one query is allowed, and the same one whichever terminal the answer plays.
        EXPECT_EQ(console.queries(), std::vector<std::string>{std::string(kKittyQuery)});
        EXPECT_EQ(console.lastTimeout(), kQueryTimeoutMilliseconds);
        return console.output();
    }

    // The picture is the card: far closer to it than to the card upside down.
    void expectTheCard(const Rgb& picture, double tolerance) const {
        // The decoders return a width of 0 when they find no picture; stopping here avoids asking
        // ImageMagick for a size of 0 × 0.
        ASSERT_GT(picture.width, 0);
        const double upright = meanDifference(picture, reference(picture.width, picture.height));
        const double flipped = meanDifference(picture, reference(picture.width, picture.height, true));
        EXPECT_LT(upright, tolerance);
        // A card with much plain background can be within the tolerance even when drawn wrongly,
        // so the upside-down card must be more than twice as far off. An upright difference of 6
        // needs a flipped one above 12.
        EXPECT_LT(upright * 2, flipped);
    }

    std::string card_;
};

// An OK to the kitty query means kitty graphics; an error there falls back to the device
// attributes, where 4 stands for sixels. The 4 must be a whole parameter, in any place, so 44 does
// not count, and the list must be closed by its c.
TEST(ProtocolOfAnswer, TellsTheTerminalsApart) {
    const std::pair<const char*, std::optional<PictureProtocol>> cases[] = {
        {"\x1b_Gi=31;OK\x1b\\\x1b[?62;22c", PictureProtocol::kitty},
        {"\x1b[?62;4;22c", PictureProtocol::sixel},
        {"\x1b[?63;1;2;4;6;9;15;22c", PictureProtocol::sixel},
        {"\x1b[?4c", PictureProtocol::sixel},
        {"\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\\x1b[?62;4c", PictureProtocol::sixel},
        {"\x1b[?1;2c", std::nullopt},
        {"\x1b[?62;44;22c", std::nullopt},
        {"\x1b[?62;4", std::nullopt},  // cut short by the timeout
        {"", std::nullopt},
    };
    for (const auto& [answer, protocol] : cases) {
        // Made into a string so that the trace shows the answer with its control characters
        // escaped, without the address printed for a plain pointer.
        SCOPED_TRACE(::testing::PrintToString(std::string(answer)));
        EXPECT_EQ(protocolOfAnswer(answer), protocol);
    }
}

// Either argument alone is enough to ask. Null is accepted for both, as getenv gives it for an
// unset variable, and an empty second value counts as unset.
TEST(GraphicsQuery, AsksForKittyGraphicsOnlyWhereTheEnvironmentSaysKitty) {
    EXPECT_EQ(graphicsQuery("xterm-kitty", nullptr), kKittyQuery);
    EXPECT_EQ(graphicsQuery("xterm-256color", "1"), kKittyQuery);
    EXPECT_EQ(graphicsQuery("screen", nullptr), "");
    EXPECT_EQ(graphicsQuery("xterm", ""), "");
    EXPECT_EQ(graphicsQuery(nullptr, nullptr), "");
}

TEST_F(PicturePreviewTest, NoQueryOffATerminalNorInTextMode) {
    int renders = 0;
    // Counts its calls, since showPicture must not have the card rendered before it knows that a
    // picture can be drawn.
    const PictureRender render = [&]() -> std::expected<std::string, std::string> {
        ++renders;
        return card_;
    };
    FakeConsole pipe;
    // The prepared answer would mean sixels, so silence here comes from the console not being a
    // terminal, not from a lack of graphics.
    pipe.answerQueries("\x1b[?62;4c", std::nullopt);
    showPicture(PreviewMode::picture, pipe, render);
    FakeConsole terminal("", DialogueDevice{true, true});
    terminal.answerQueries("\x1b[?62;4c", TerminalCells{100, 40, 10, 20});
    // Here the terminal could draw sixels, and only the text mode holds the query and the picture
    // back.
    showPicture(PreviewMode::text, terminal, render);
    for (const FakeConsole* console : {&pipe, &terminal}) {
        EXPECT_TRUE(console->queries().empty());
        EXPECT_EQ(console->output(), "");
    }
    EXPECT_EQ(renders, 0);
    // On auto, a terminal without graphics gets the query and no picture.
    FakeConsole plain("", DialogueDevice{true, true});
    plain.answerQueries("\x1b[?1;2c", TerminalCells{100, 40, 10, 20});
    showPicture(PreviewMode::automatic, plain, render);
    EXPECT_EQ(plain.queries().size(), 1u);
    EXPECT_EQ(plain.output(), "");
    EXPECT_EQ(renders, 0);
}

TEST_F(PicturePreviewTest, ASixelTerminalGetsTheCardAsSixels) {
    const std::string output = drawn(PreviewMode::automatic, "\x1b[?62;4;22c");
    // A sixel picture runs from the escape and P to the escape and backslash that close it;
    // anything printed around it is left out of the file.
    const std::size_t start = output.find("\x1bP");
    const std::size_t end = output.find("\x1b\\", start);
    ASSERT_NE(start, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    // The end is moved by two to keep the closing sequence. The stream is a temporary, closed and
    // flushed at the end of this statement, before sixel2png opens the file.
    std::ofstream(path("picture.six"), std::ios::binary) << output.substr(start, end + 2 - start);
    ASSERT_EQ(std::system(("sixel2png -i " + path("picture.six") + " -o " + path("picture.png")).c_str()), 0);
    ASSERT_EQ(std::system(("convert " + path("picture.png") + " -depth 8 ppm:" + path("picture.ppm")).c_str()), 0);
    const Rgb picture = readPpm(readFile(path("picture.ppm")));
    // As wide as fits 100 cells of 10 pixels, the card's shape kept.
    EXPECT_LE(picture.width, 1000);
    // The picture may use at most 37 of the 40 rows, 740 of 800 pixels, leaving three rows free.
    EXPECT_LE(picture.height, 37 * 20);
    // The tolerance is wider than for kitty graphics because sixels draw with a limited palette.
    expectTheCard(picture, 12);
}

TEST_F(PicturePreviewTest, AKittyTerminalGetsTheCardAsKittyGraphics) {
    const std::string output = drawn(PreviewMode::automatic, "\x1b_Gi=31;OK\x1b\\\x1b[?62;22c");
    const Rgb picture = decodeKitty(output);
    // Kitty graphics carry full 24-bit colour, so the strictest tolerance is used and what remains
    // is mainly the difference in scaling.
    expectTheCard(picture, 8);
}

// The same answer draws nothing in automatic mode; asking for a picture outright is what brings
// the fallback to half blocks.
TEST_F(PicturePreviewTest, PictureModeDrawsHalfBlocksWhereNoProtocolAnswers) {
    const std::string output = drawn(PreviewMode::picture, "\x1b[?1;2c");
    EXPECT_EQ(output.find("\x1bP"), std::string::npos);
    EXPECT_EQ(output.find("\x1b_G"), std::string::npos);
    const Rgb picture = decodeHalfBlocks(output);
    EXPECT_LE(picture.width, 100);
    // A cell is one pixel wide and two high, so the same 37 rows give at most 74 pixels.
    EXPECT_LE(picture.height, 2 * 37);
    // So few pixels lose the card's fine print, hence the widest tolerance; the comparison with
    // the flipped card still has to hold.
    expectTheCard(picture, 25);
}

TEST_F(PicturePreviewTest, APictureThatCannotBeMadeIsOneWarning) {
    FakeConsole console("", DialogueDevice{true, true});
    console.answerQueries("\x1b[?62;4c", TerminalCells{100, 40, 10, 20});
    showPicture(PreviewMode::automatic, console,
                []() -> std::expected<std::string, std::string> { return std::unexpected(std::string("no renderer")); });
    // The renderer's reason is put unchanged after a fixed prefix, in one line, and nothing goes
    // to the output.
    EXPECT_EQ(console.errors(), "cassfold: warning: no picture preview: no renderer\n");
    EXPECT_EQ(console.output(), "");
    // A PNG the module cannot read is its reason.
    FakeConsole broken("", DialogueDevice{true, true});
    broken.answerQueries("\x1b[?62;4c", TerminalCells{100, 40, 10, 20});
    showPicture(PreviewMode::automatic, broken, []() -> std::expected<std::string, std::string> { return std::string("PNG?"); });
    // Only the prefix is compared, because the rest of the message comes from the picture module.
    EXPECT_NE(broken.errors().find("cassfold: warning: no picture preview: "), std::string::npos) << broken.errors();
    // Titles too long give no reason: the run tells that itself after y.
    FakeConsole quiet("", DialogueDevice{true, true});
    quiet.answerQueries("\x1b[?62;4c", TerminalCells{100, 40, 10, 20});
    showPicture(PreviewMode::automatic, quiet, []() -> std::expected<std::string, std::string> { return std::unexpected(std::string()); });
    EXPECT_EQ(quiet.errors(), "");
}

}  // namespace
