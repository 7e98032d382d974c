/*
 * Pins down how parseRenderOptions turns a command line into options or into one exact error
 * message. The tests are tables of words and expected results, run through parse, which builds the
 * argv that a real main would get. Accepted lines are checked field by field, and lengths are
 * compared in points, 72 to the inch, whatever unit was typed. Refused lines are checked against
 * the whole message, so rewording an error or moving a limit means changing the tables too.
 * Options that depend on each other, such as those for cards, are judged on the whole line and not
 * in the order they come.
 */
#include "app/render/render_options.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Builds argv over its own copy of the words, since argv wants writable characters. The name is
// inserted before any pointer is taken, because the insertion may reallocate. argc is
// words.size(), so it counts the program name but not the closing null.
std::expected<RenderOptions, std::string> parse(std::vector<std::string> words) {
    words.insert(words.begin(), "cassfold-render");
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    return parseRenderOptions(static_cast<int>(words.size()), argv.data());
}

// One command line and the options it must give. Fields the line does not mention hold the
// defaults, so each row also checks that an option leaves the others alone. An input or output
// that was not named is \"-\", and a format that was not given is empty.
struct RenderOptionCase {
    std::vector<std::string> words;
    std::string input;
    std::string output;
    std::string format;
    double dpi;
    std::string font;
    bool crop;
    // placeholder
    double margin;
};

TEST(ParseRenderOptions, ReadsOptionsAndTheInput) {
    // A bare margin is in inches: 0.5 gives 0.5 * 72 = 36 points, while 25.4mm is one inch and
    // gives 72. The default of 18 is a quarter inch. A value may be joined to its option
    // (-oout.png, --dpi=150) or be the next word (--dpi 72.5). After \"--\" a word is no longer
    // read as an option, so \"-o\" becomes the input.
    const std::vector<RenderOptionCase> cases = {
        {{}, "-", "-", "", 300, "DejaVu Sans Mono", false, 18},
        {{"label.prn"}, "label.prn", "-", "", 300, "DejaVu Sans Mono", false, 18},
        {{"-", "-o", "out.pdf"}, "-", "out.pdf", "", 300, "DejaVu Sans Mono", false, 18},
        {{"-oout.png", "--dpi=150", "x"}, "x", "out.png", "", 150, "DejaVu Sans Mono", false, 18},
        {{"--output", "o", "--format=svg"}, "-", "o", "svg", 300, "DejaVu Sans Mono", false, 18},
        {{"--font=Nimbus Mono PS", "--crop"}, "-", "-", "", 300, "Nimbus Mono PS", true, 18},
        {{"--dpi", "72.5"}, "-", "-", "", 72.5, "DejaVu Sans Mono", false, 18},
        {{"--margin=0.5"}, "-", "-", "", 300, "DejaVu Sans Mono", false, 36},
        {{"--margin=1in"}, "-", "-", "", 300, "DejaVu Sans Mono", false, 72},
        {{"--margin=25.4mm"}, "-", "-", "", 300, "DejaVu Sans Mono", false, 72},
        {{"--margin=9pt"}, "-", "-", "", 300, "DejaVu Sans Mono", false, 9},
        {{"--margin=0"}, "-", "-", "", 300, "DejaVu Sans Mono", false, 0},
        {{"--", "-o"}, "-o", "-", "", 300, "DejaVu Sans Mono", false, 18},
    };
    for (const RenderOptionCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.words));
        const std::expected<RenderOptions, std::string> parsed = parse(c.words);
        // An assertion, because the lines below read the parsed value, which exists only on
        // success. The parser's message is printed when it fails.
        ASSERT_TRUE(parsed) << parsed.error();
        const RenderOptions& options = *parsed;
        EXPECT_EQ(options.input, c.input);
        EXPECT_EQ(options.output, c.output);
        EXPECT_EQ(options.format, c.format);
        EXPECT_DOUBLE_EQ(options.dpi, c.dpi);
        EXPECT_EQ(options.font, c.font);
        EXPECT_EQ(options.crop, c.crop);
        // Margins go through a unit conversion in floating point, so they are compared with a
        // tolerance and not for equality.
        EXPECT_NEAR(options.margin, c.margin, 1e-9);
        EXPECT_FALSE(options.help);
        EXPECT_FALSE(options.version);
    }
    // Asking for help or the version is a successful parse that sets a flag, not an error; the
    // rows above check that ordinary lines leave both flags false.
    EXPECT_TRUE(parse({"--help"})->help);
    EXPECT_TRUE(parse({"-V"})->version);
}

TEST(ParseRenderOptions, ThePrinterItsPaperAndItsCodePage) {
    const std::expected<RenderOptions, std::string> defaults = parse({});
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->pins, render::Pins::nine);
    // Paper and page length have no default value: they stay unset, so code that reads the options
    // can tell \"not given\" from a choice.
    EXPECT_FALSE(defaults->paper);
    EXPECT_FALSE(defaults->pageLength);
    EXPECT_EQ(defaults->codePage, CodePage::pc437);

    const std::expected<RenderOptions, std::string> chosen = parse({"--pins=24", "--paper=continuous", "--page-length=12in", "--codepage=850"});
    ASSERT_TRUE(chosen) << chosen.error();
    EXPECT_EQ(chosen->pins, render::Pins::twentyFour);
    EXPECT_EQ(chosen->paper, render::PaperFeed::continuous);
    // 12in is 12 * 72 = 864 points. The fallback of 0 makes a missing length fail the comparison
    // instead of reading an empty optional.
    EXPECT_NEAR(chosen->pageLength.value_or(0), 864.0, 1e-9);
    EXPECT_EQ(chosen->codePage, CodePage::pc850);

    EXPECT_EQ(parse({"--pins", "9", "--paper", "sheet"})->paper, render::PaperFeed::sheet);
    // A millimetre length is divided by 25.4 to give inches and multiplied by 72: 297mm is about
    // 841.89 points.
    EXPECT_NEAR(parse({"--page-length=297mm"})->pageLength.value_or(0), 297 * 72 / 25.4, 1e-9);
    EXPECT_EQ(parse({"--codepage=1252"})->codePage, CodePage::windows1252);
    // Every choice is named in --help.
    const std::string usage = renderUsageText();
    // The search is for the whole phrase, so the order and punctuation of the choices count. The
    // same phrases stand in the error messages tested below; a new choice has to be added in both
    // places.
    for (const char* named : {"9 or 24", "continuous or sheet", "437, 850, 852, 857, 860, 863, 865, 866 or 1252"}) {
        EXPECT_NE(usage.find(named), std::string::npos) << named;
    }
}

TEST(ParseRenderOptions, ExplainsAWrongCommandLine) {
    // The message quotes the value as typed, with its case and unit, and names the option without
    // its value: --bogus=1 is reported as '--bogus'. In a cluster such as -hx the bad letter wins
    // over the request for help. The numeric rows sit on both sides of the range, such as 5 and
    // 1201 for limits of 10 and 1200, and an empty value is refused as a bad number, not as a
    // missing argument.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"-x"}, "unknown option '-x'"},
        {{"-hx"}, "unknown option '-x'"},
        {{"--bogus=1"}, "unknown option '--bogus'"},
        {{"-o"}, "option '-o' needs an argument"},
        {{"--font"}, "option '--font' needs an argument"},
        {{"--crop=yes"}, "option '--crop' takes no argument"},
        {{"--dpi=fine"}, "option '--dpi' takes a number from 10 to 1200, not 'fine'"},
        {{"--dpi=5"}, "option '--dpi' takes a number from 10 to 1200, not '5'"},
        {{"--dpi=1201"}, "option '--dpi' takes a number from 10 to 1200, not '1201'"},
        {{"--dpi="}, "option '--dpi' takes a number from 10 to 1200, not ''"},
        {{"--margin=5in"}, "option '--margin' takes a length from 0 to 4in (such as 0.25in, 6mm or 18pt), not '5in'"},
        {{"--margin=-1mm"}, "option '--margin' takes a length from 0 to 4in (such as 0.25in, 6mm or 18pt), not '-1mm'"},
        {{"--margin=1cm"}, "option '--margin' takes a length from 0 to 4in (such as 0.25in, 6mm or 18pt), not '1cm'"},
        // Numbers that are not finite compare false with every limit, so they are refused for themselves.
        {{"--dpi=nan"}, "option '--dpi' takes a number from 10 to 1200, not 'nan'"},
        {{"--dpi=-NaN"}, "option '--dpi' takes a number from 10 to 1200, not '-NaN'"},
        {{"--dpi=inf"}, "option '--dpi' takes a number from 10 to 1200, not 'inf'"},
        {{"--margin=nan"}, "option '--margin' takes a length from 0 to 4in (such as 0.25in, 6mm or 18pt), not 'nan'"},
        {{"--margin=nanmm"}, "option '--margin' takes a length from 0 to 4in (such as 0.25in, 6mm or 18pt), not 'nanmm'"},
        {{"--margin=-infpt"}, "option '--margin' takes a length from 0 to 4in (such as 0.25in, 6mm or 18pt), not '-infpt'"},
        {{"--margin=1e999in"}, "option '--margin' takes a length from 0 to 4in (such as 0.25in, 6mm or 18pt), not '1e999in'"},
        {{"a.prn", "b.prn"}, "one input at most, not also 'b.prn'"},
        // A cluster with an unknown letter names that letter, whatever the word before it.
        {{"--crop", "-xh"}, "unknown option '-x'"},
        {{"--format=pdf", "-xh"}, "unknown option '-x'"},
        {{"--pins=12"}, "option '--pins' takes 9 or 24, not '12'"},
        {{"--pins"}, "option '--pins' needs an argument"},
        {{"--paper=roll"}, "option '--paper' takes continuous or sheet, not 'roll'"},
        {{"--page-length=23in"},
         "option '--page-length' takes a length from 1 to 22in (such as 11in, 12in or 297mm), not '23in'"},
        {{"--page-length=0.5in"},
         "option '--page-length' takes a length from 1 to 22in (such as 11in, 12in or 297mm), not '0.5in'"},
        {{"--codepage=1251"}, "option '--codepage' takes 437, 850, 852, 857, 860, 863, 865, 866 or 1252, not '1251'"},
        {{"--codepage=IBM850"}, "option '--codepage' takes 437, 850, 852, 857, 860, 863, 865, 866 or 1252, not 'IBM850'"},
    };
    for (const auto& [words, error] : cases) {
        SCOPED_TRACE(::testing::PrintToString(words));
        const std::expected<RenderOptions, std::string> parsed = parse(words);
        // Stops here if the line was accepted, since error() may be read only when there is no
        // value.
        ASSERT_FALSE(parsed);
        EXPECT_EQ(parsed.error(), error);
    }
}

TEST(ParseRenderOptions, LookIsCleanUnlessDotsAreAskedFor) {
    // The value is matched without regard to case, so Dots is accepted, but it must be the whole
    // word. When the option is repeated the last one counts: dots followed by clean gives clean.
    const std::vector<std::pair<std::vector<std::string>, document::Look>> cases = {
        {{}, document::Look::clean},
        {{"--look=clean"}, document::Look::clean},
        {{"--look=dots"}, document::Look::dots},
        {{"--look", "dots", "x.prn"}, document::Look::dots},
        {{"--look=dots", "--look=clean"}, document::Look::clean},
        {{"--look=Dots"}, document::Look::dots},
    };
    for (const auto& [words, look] : cases) {
        SCOPED_TRACE(::testing::PrintToString(words));
        const std::expected<RenderOptions, std::string> parsed = parse(words);
        ASSERT_TRUE(parsed) << parsed.error();
        EXPECT_EQ(parsed->look, look);
    }
    // An empty value after the equals sign is a wrong choice and quotes '', while no value at all
    // is a missing argument. The two must keep separate messages.
    const std::pair<std::vector<std::string>, std::string> wrong[] = {
        {{"--look=Dot"}, "option '--look' takes clean or dots, not 'Dot'"},
        {{"--look="}, "option '--look' takes clean or dots, not ''"},
        {{"--look"}, "option '--look' needs an argument"},
    };
    for (const auto& [words, error] : wrong) {
        SCOPED_TRACE(::testing::PrintToString(words));
        const std::expected<RenderOptions, std::string> parsed = parse(words);
        ASSERT_FALSE(parsed);
        EXPECT_EQ(parsed.error(), error);
    }
}

TEST(ParseRenderOptions, CardOptions) {
    // A card command line with the style, panels, sheet and used slots it must give. Panels are
    // listed in the order the shape holds them, which for three panels is front, spine, back and
    // for four is flap, spine, front, inside.
    struct CardCase {
        std::vector<std::string> words;
        std::string style;
        std::vector<double> panels;  // inches
        std::string sheet;
        int start;
    };
    // The style sets both the number of panels and their default heights; --panels replaces the
    // heights and leaves the style's name. With 65mm,12.7mm,25.4mm the heights become about
    // 2.559in, 0.5in and 1in, though the style is still short. Without --sheet the sheet is card,
    // and without --start no slot counts as used.
    const std::vector<CardCase> cases = {
        {{"--card"}, "jcard", {2.5625, 0.5, 1.0}, "card", 0},
        {{"--card=short"}, "short", {2.5625, 0.5, 0.6}, "card", 0},
        {{"--card=ucard"}, "ucard", {2.5625, 0.5, 2.5625}, "card", 0},
        {{"--card=4panel"}, "4panel", {1.0, 0.5, 2.5625, 2.4375}, "card", 0},
        {{"--card=5panel", "--sheet=letter"}, "5panel", {1.0, 0.5, 2.5625, 2.4375, 2.65625}, "letter", 0},
        {{"--card", "--panels=2.5in,0.4in,0.6in"}, "jcard", {2.5, 0.4, 0.6}, "card", 0},
        // --panels sizes the style's panels, whichever option comes first.
        {{"--panels=65mm,12.7mm,25.4mm", "--card=short"}, "short", {65 / 25.4, 0.5, 1.0}, "card", 0},
        {{"--panels=1in,0.5in,2in,2in", "--card=4panel"}, "4panel", {1.0, 0.5, 2.0, 2.0}, "card", 0},
        {{"--card", "--sheet=letter", "--start=3"}, "jcard", {2.5625, 0.5, 1.0}, "letter", 3},
        {{"--card", "--sheet", "a4", "--start", "1"}, "jcard", {2.5625, 0.5, 1.0}, "a4", 1},
    };
    for (const CardCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.words));
        const std::expected<RenderOptions, std::string> parsed = parse(c.words);
        ASSERT_TRUE(parsed) << parsed.error();
        const RenderOptions& options = *parsed;
        EXPECT_TRUE(options.card.wanted);
        EXPECT_EQ(options.card.style, c.style);
        // The counts must match before the loop, which takes its bound from the expected panels
        // and would otherwise ask the shape for panels it does not have.
        ASSERT_EQ(static_cast<std::size_t>(options.card.shape.panelCount()), c.panels.size());
        for (std::size_t i = 0; i < c.panels.size(); ++i) {
            // The shape gives heights in points and the table holds inches, so 2.5625in is
            // compared as 184.5 points, within a hundredth of a point.
            EXPECT_NEAR(options.card.shape.panelHeight(static_cast<int>(i)), c.panels[i] * 72, 0.01) << i;
        }
        EXPECT_EQ(options.card.sheet.name, c.sheet);
        EXPECT_EQ(options.card.start, c.start);
    }
    // A plain line is not a card. fontGiven records whether --font was on the line, which the font
    // name alone cannot tell, as it has a default.
    EXPECT_FALSE(parse({})->card.wanted);
    EXPECT_FALSE(parse({})->fontGiven);
    EXPECT_TRUE(parse({"--font=X"})->fontGiven);
}

TEST(ParseRenderOptions, ExplainsWrongCardOptions) {
    // Each row breaks one rule of the card options. The number of heights must fit the style:
    // 4panel wants four, so three are refused, with an example to copy. Panel heights need a unit,
    // unlike --margin, where a bare number is inches. --start=0 is refused on a card sheet and
    // without --card although 0 is also the default, so the parser must note that the option was
    // given, not just its value. On a letter sheet 3 is the last start taken, and 4 is refused.
    // With both --pins and --paper present, just --pins is reported.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--card=wide"}, "option '--card' takes jcard, short, ucard, 4panel or 5panel, not 'wide'"},
        {{"--card=4panel", "--panels=2in,0.5in,1in"},
         "option '--panels': four panel heights FLAP,SPINE,FRONT,INSIDE are needed, such as "
         "1in,0.5in,2.5625in,2.4375in"},
        {{"--card", "--panels=2in,1in"},
         "option '--panels': three panel heights FRONT,SPINE,BACK are needed, such as 2.5625in,0.5in,1in"},
        {{"--card", "--panels=2in,0in,1in"}, "option '--panels': the spine height '0in' is outside 1mm to 5in"},
        {{"--card", "--panels=2,1,1"},
         "option '--panels': the front height '2' needs a number and a unit: in, mm, cm or pt"},
        {{"--card", "--sheet=legal"}, "option '--sheet' takes card, letter or a4, not 'legal'"},
        {{"--card", "--start=x"}, "option '--start' takes a number of used slots, not 'x'"},
        {{"--card", "--start=-1"}, "option '--start' takes a number of used slots, not '-1'"},
        {{"--card", "--start=1"},
         "option '--start' is for sheets of several cards, and a card sheet holds one; use --sheet=letter or --sheet=a4"},
        {{"--card", "--start=0"},
         "option '--start' is for sheets of several cards, and a card sheet holds one; use --sheet=letter or --sheet=a4"},
        {{"--card", "--sheet=letter", "--start=4"}, "option '--start' takes 0 to 3 on a letter sheet, not 4"},
        {{"--panels=2in,1in,1in"}, "option '--panels' is for cards; add --card"},
        {{"--sheet=a4"}, "option '--sheet' is for cards; add --card"},
        {{"--start=0"}, "option '--start' is for cards; add --card"},
        {{"--sheet"}, "option '--sheet' needs an argument"},
        // What says how a printer stream is printed is refused for cards, not ignored.
        {{"--card", "--look=dots"}, "option '--look' is for printer streams, not for cards"},
        {{"--crop", "--card"}, "option '--crop' is for printer streams, not for cards"},
        {{"--card", "--margin=1in"}, "option '--margin' is for printer streams, not for cards"},
        {{"--card", "--pins=24", "--paper=sheet"}, "option '--pins' is for printer streams, not for cards"},
        {{"--card", "--paper=sheet"}, "option '--paper' is for printer streams, not for cards"},
        {{"--card", "--page-length=12in"}, "option '--page-length' is for printer streams, not for cards"},
        {{"--card", "--codepage=850"}, "option '--codepage' is for printer streams, not for cards"},
    };
    for (const auto& [words, error] : cases) {
        SCOPED_TRACE(::testing::PrintToString(words));
        const std::expected<RenderOptions, std::string> parsed = parse(words);
        // A line that parses ends the test here, before its error, which would not exist, is read.
        ASSERT_FALSE(parsed);
        EXPECT_EQ(parsed.error(), error);
    }
}

}  // namespace
