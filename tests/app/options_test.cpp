/*
 * Runs cassfold's command-line parser over tables of words and checks the settings or the exact
 * reason it returns, then checks the help text against the program's own tables. The parse helper
 * builds an argument vector as main would receive it, and the tests read the resulting Options
 * only after asserting that parsing succeeded. Tables of refusals go through errorOf, where an
 * empty string stands for acceptance. The usage tests compare the help with the tape length
 * choices and with the code page encoder, so a change to either must be carried into the help. No
 * state passes from one test to another.
 */
#include "app/options.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "text/code_page.h"

namespace {

// Takes the words by value because it adds to them and hands out writable pointers to their
// characters. Those pointers end with this call, so the Options that come back must own their
// strings and not refer to argv.
std::expected<Options, std::string> parse(std::vector<std::string> words) {
    // Stands in for the program's name in argv[0], so {"-h"} gives an argc of 2. It has to be
    // inserted before any pointer is taken, because inserting moves the strings and can reallocate
    // the vector.
    words.insert(words.begin(), "cassfold");
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    // The C and C++ standards promise a null pointer at argv[argc]. It is not counted: for {"-h"}
    // argv holds three entries while argc is 2.
    argv.push_back(nullptr);
    return parseOptions(static_cast<int>(words.size()), argv.data());
}

// The reason parse gives for words; empty when it takes them.
std::string errorOf(const std::vector<std::string>& words) {
    // An error with empty text would look like success here, so each reason the parser gives must
    // have words in it.
    const std::expected<Options, std::string> parsed = parse(words);
    return parsed ? "" : parsed.error();
}

// One command line and the whole result expected from it, so a row also shows that an option
// leaves the other settings at their defaults.
struct OptionCase {
    std::vector<std::string> words;
    std::string printer;
    bool answerYes;
    bool help;
    bool version;
    std::vector<std::string> sideFiles;
};

// Covers the ways of writing an option: its argument attached, as the next word, or after an
// equals sign, and options between side files. After "--" every word is a side file, so {"-y",
// "--", "-P", "--yes"} sets answerYes once and leaves "-P" and "--yes" as files. A single "-" is a
// side file too. Three files are accepted, so parsing itself does not hold the count to two.
TEST(ParseOptions, ReadsOptionsAndSideFiles) {
    const std::vector<OptionCase> cases = {
        {{}, "/dev/lp0", false, false, false, {}},
        {{"a.txt", "b.txt", "c.txt"}, "/dev/lp0", false, false, false, {"a.txt", "b.txt", "c.txt"}},
        {{"-P", "out.prn", "a.txt"}, "out.prn", false, false, false, {"a.txt"}},
        {{"-Pout.prn"}, "out.prn", false, false, false, {}},
        {{"--printer=/dev/usb/lp0", "a"}, "/dev/usb/lp0", false, false, false, {"a"}},
        {{"--printer", "x.prn"}, "x.prn", false, false, false, {}},
        {{"a.txt", "-y", "b.txt"}, "/dev/lp0", true, false, false, {"a.txt", "b.txt"}},
        {{"--yes"}, "/dev/lp0", true, false, false, {}},
        {{"-h"}, "/dev/lp0", false, true, false, {}},
        {{"--help"}, "/dev/lp0", false, true, false, {}},
        {{"-V"}, "/dev/lp0", false, false, true, {}},
        {{"--version"}, "/dev/lp0", false, false, true, {}},
        {{"-y", "--", "-P", "--yes"}, "/dev/lp0", true, false, false, {"-P", "--yes"}},
        {{"-", "a b.txt"}, "/dev/lp0", false, false, false, {"-", "a b.txt"}},
    };
    for (const OptionCase& c : cases) {
        // All rows share the same assertion lines, so the words are attached to each failure
        // message to tell which row failed.
        SCOPED_TRACE(::testing::PrintToString(c.words));
        const std::expected<Options, std::string> parsed = parse(c.words);
        // Must be an ASSERT: the next line dereferences parsed, which is undefined when it holds
        // an error.
        ASSERT_TRUE(parsed) << parsed.error();
        const Options& options = *parsed;
        const RunSettings& run = options.run;
        EXPECT_EQ(run.output.printer, c.printer);
        EXPECT_EQ(run.answerYes, c.answerYes);
        EXPECT_EQ(options.help, c.help);
        EXPECT_EQ(options.version, c.version);
        EXPECT_EQ(run.sideFiles, c.sideFiles);
    }
}

// Separates what was asked for from what is merely the default. "-P /dev/lp0" gives the same
// printer as no option at all, and only printerNamed tells them apart. The queue has three states:
// nullopt when none was asked for, an empty string when one was asked for without a name, and a
// name. The last row also shows that a shortened long option, "--qu", is accepted.
TEST(ParseOptions, ReadsTheDestination) {
    struct DestinationCase {
        std::vector<std::string> words;
        std::string printer;
        bool printerNamed;
        std::optional<std::string> queue;
        std::vector<std::string> sideFiles;
    };
    const std::vector<DestinationCase> cases = {
        {{"a.txt"}, "/dev/lp0", false, std::nullopt, {"a.txt"}},
        {{"-P", "/dev/lp0"}, "/dev/lp0", true, std::nullopt, {}},
        {{"-P", "-", "a.txt"}, "-", true, std::nullopt, {"a.txt"}},
        {{"-d", "Office", "a.txt"}, "/dev/lp0", false, "Office", {"a.txt"}},
        {{"-dOffice"}, "/dev/lp0", false, "Office", {}},
        {{"-d", ""}, "/dev/lp0", false, "", {}},
        {{"--queue=Office"}, "/dev/lp0", false, "Office", {}},
        {{"--queue=", "a.txt"}, "/dev/lp0", false, "", {"a.txt"}},
        // The name is optional for --queue, so a following word is a side file.
        {{"--queue", "a.txt"}, "/dev/lp0", false, "", {"a.txt"}},
        {{"--qu"}, "/dev/lp0", false, "", {}},
    };
    for (const DestinationCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.words));
        const std::expected<Options, std::string> parsed = parse(c.words);
        ASSERT_TRUE(parsed) << parsed.error();
        const Options& options = *parsed;
        const RunSettings& run = options.run;
        EXPECT_EQ(run.output.printer, c.printer);
        EXPECT_EQ(run.output.printerNamed, c.printerNamed);
        // Comparing the optionals keeps nullopt and "" apart; comparing only the text would lose
        // the difference between no queue and an unnamed one.
        EXPECT_EQ(run.output.queue, c.queue);
        EXPECT_EQ(run.sideFiles, c.sideFiles);
    }
}

// Without the option the charset is automatic, as with "auto". When the option is repeated the
// last one wins, so latin1 followed by utf-8 gives utf8.
TEST(ParseOptions, ReadsTheCharset) {
    const std::vector<std::pair<std::vector<std::string>, Charset>> cases = {
        {{}, Charset::automatic},
        {{"--charset=auto"}, Charset::automatic},
        {{"--charset=utf-8"}, Charset::utf8},
        {{"--charset", "cp437", "a.txt"}, Charset::cp437},
        {{"a.txt", "--charset=latin1"}, Charset::latin1},
        {{"--char=latin1"}, Charset::latin1},
        {{"--charset=latin1", "--charset=utf-8"}, Charset::utf8},
        {{"--charset=cp1252"}, Charset::cp1252},
    };
    for (const auto& [words, charset] : cases) {
        SCOPED_TRACE(::testing::PrintToString(words));
        const std::expected<Options, std::string> parsed = parse(words);
        ASSERT_TRUE(parsed) << parsed.error();
        EXPECT_EQ(parsed->run.charset, charset);
    }
    // The charset's name must be used up as the argument and not stay behind as a side file. The
    // same words are a row of the table above, whose ASSERT ends the test if they are refused, so
    // the result holds a value here.
    EXPECT_EQ(parse({"--charset", "cp437", "a.txt"})->run.sideFiles, std::vector<std::string>{"a.txt"});
}

// The number after the C is the length in minutes, and a small c works too. C54 shows that lengths
// besides the commonly named ones are accepted, and a repeated option takes the last value.
TEST(ParseOptions, ReadsTheTapeLength) {
    const struct {
        std::vector<std::string> words;
        int minutes;  // -1: no --tape
    } cases[] = {
        {{}, -1},
        {{"--tape=C60"}, 60},
        {{"--tape", "C90", "a.txt"}, 90},
        {{"--tape=c120"}, 120},
        {{"--tape=C54"}, 54},
        {{"--tape=none"}, 0},
        {{"--ta=C46"}, 46},
        {{"--tape=C60", "--tape=C90"}, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.words));
        const std::expected<Options, std::string> parsed = parse(c.words);
        ASSERT_TRUE(parsed) << parsed.error();
        const std::optional<TapeLength>& tape = parsed->run.tape;
        // "none" is a choice of its own: it gives a tape of 0 minutes, not an empty optional. With
        // minutes at 0 a value is required here, with -1 it must be missing.
        ASSERT_EQ(tape.has_value(), c.minutes >= 0);
        if (tape) {
            EXPECT_EQ(tape->minutes(), c.minutes);
        }
    }
    // These words are also a row above, so parsing is known to have succeeded when this line is
    // reached. It checks that C90 was taken as the argument, leaving one side file.
    EXPECT_EQ(parse({"--tape", "C90", "a.txt"})->run.sideFiles, std::vector<std::string>{"a.txt"});
}

// The format holds only what --format said: "label.pdf" alone leaves it empty, so the parser does
// not fill it in from the file's ending. A document and a named printer may go together, even with
// "-o -", as long as the printer is not standard output as well.
TEST(ParseOptions, ReadsTheDocumentOutput) {
    struct OutputCase {
        std::vector<std::string> words;
        std::optional<std::string> output;
        std::string format;
        bool printerNamed;
    };
    const std::vector<OutputCase> cases = {
        {{"a.txt"}, std::nullopt, "", false},
        {{"-o", "label.pdf"}, "label.pdf", "", false},
        {{"-olabel.png", "a.txt"}, "label.png", "", false},
        {{"--output=-"}, "-", "", false},
        {{"--output", "x", "--format=svg"}, "x", "svg", false},
        {{"-o", "label.pdf", "-P", "label.prn"}, "label.pdf", "", true},
        {{"-o", "-", "-P", "label.prn"}, "-", "", true},
    };
    for (const OutputCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.words));
        const std::expected<Options, std::string> parsed = parse(c.words);
        ASSERT_TRUE(parsed) << parsed.error();
        const Options& options = *parsed;
        const RunSettings& run = options.run;
        EXPECT_EQ(run.output.output, c.output);
        EXPECT_EQ(run.output.format, c.format);
        EXPECT_EQ(run.output.printerNamed, c.printerNamed);
    }
}

// The look is empty unless asked for, so later code can tell a default from a choice. Since
// "--look clean" may come before "-o", the rule that a look needs a destination has to be judged
// after all the words are read.
TEST(ParseOptions, ReadsTheLookOfTheDocument) {
    const std::vector<std::pair<std::vector<std::string>, std::optional<document::Look>>> cases = {
        {{"-o", "label.pdf"}, std::nullopt},
        {{"-o", "label.pdf", "--look=dots"}, document::Look::dots},
        {{"--look", "clean", "-o", "label.png"}, document::Look::clean},
        {{"-d", "Office", "--format=pdf", "--look=dots"}, document::Look::dots},
        {{"--look=clean", "--look=dots", "-o", "x.svg"}, document::Look::dots},
    };
    for (const auto& [words, look] : cases) {
        SCOPED_TRACE(::testing::PrintToString(words));
        const std::expected<Options, std::string> parsed = parse(words);
        ASSERT_TRUE(parsed) << parsed.error();
        EXPECT_EQ(parsed->run.output.look, look);
    }
}

// --dpi is kept as written, for the drawing program, once it is known good.
TEST(ParseOptions, ReadsTheResolutionOfAPicture) {
    // The picture counts as a PNG by its ending, in either case as x.PNG shows, or by --format=png
    // whatever the ending, as for label.out. Fractions such as 72.5 are accepted, and 10 and 1200
    // are the ends of the range, both included.
    const std::vector<std::pair<std::vector<std::string>, std::optional<std::string>>> cases = {
        {{"-o", "label.png"}, std::nullopt},
        {{"-o", "label.png", "--dpi=150"}, "150"},
        {{"--dpi", "72.5", "-o", "label.out", "--format=png"}, "72.5"},
        {{"--dpi=10", "--dpi=1200", "-o", "x.PNG"}, "1200"},
        {{"--card", "--batch", "--dpi=600", "-o", "card.png", "a.txt"}, "600"},
    };
    for (const auto& [words, dpi] : cases) {
        SCOPED_TRACE(::testing::PrintToString(words));
        const std::expected<Options, std::string> parsed = parse(words);
        ASSERT_TRUE(parsed) << parsed.error();
        EXPECT_EQ(parsed->run.output.dpi, dpi);
    }
}

// Whether a document is rendered depends on the format first and the file's ending second:
// label.pdf with --format=escp is refused although its ending is pdf. A queue counts only with
// --format=pdf. Rows with an empty reason are accepted.
TEST(ParseOptions, ACorrectionGoesWithARenderedDocument) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"-o", "label.pdf", "--printer-profile=Office"}, ""},
        {{"-d", "Office", "--format=pdf", "--no-correction"}, ""},
        {{"-d", "Office", "--format=pdf", "--printer-profile", "Home"}, ""},
        {{"--card", "-o", "card.pdf", "--printer-profile=Office"}, ""},
        {{"-P", "x.prn", "-o", "label.png", "--printer-profile=Office"}, ""},
        {{"--printer-profile=Office"}, "option '--printer-profile' is for a rendered document: '-o FILE' or '-d QUEUE --format=pdf'"},
        {{"-d", "Office", "--no-correction"}, "option '--no-correction' is for a rendered document: '-o FILE' or '-d QUEUE --format=pdf'"},
        {{"-o", "label.prn", "--printer-profile=Office"}, "option '--printer-profile' is for a rendered document: '-o FILE' or '-d QUEUE --format=pdf'"},
        {{"-o", "label.pdf", "--format=escp", "--no-correction"}, "option '--no-correction' is for a rendered document: '-o FILE' or '-d QUEUE --format=pdf'"},
        {{"-o", "label.pdf", "--printer-profile=A", "--no-correction"}, "options '--printer-profile' and '--no-correction' cannot be used together"},
        {{"-o", "label.pdf", "--printer-profile="}, "option '--printer-profile' takes a print queue's name"},
    };
    for (const auto& [words, error] : cases) {
        SCOPED_TRACE(::testing::PrintToString(words));
        EXPECT_EQ(errorOf(words), error);
    }
    // The table only tells accepted from refused, so one accepted line is parsed again to see that
    // the profile's name is kept and that noCorrection stays off.
    const std::expected<Options, std::string> parsed = parse({"-o", "label.pdf", "--printer-profile=Office"});
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->run.output.printerProfile, "Office");
    EXPECT_FALSE(parsed->run.output.noCorrection);
}

// The format is matched without regard to case, as PDF shows. The limit to pdf and escp holds for
// a queue on its own: with "-o x.png" beside the queue, --format=png is accepted, while "-d Office
// --format=png" alone is refused in the table of wrong command lines.
TEST(ParseOptions, APrintQueueTakesThePrinterBytesOrAPdf) {
    // The first list names its type because the loop deduces the element type from it; the bare
    // braces after it are then converted to the same vector.
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"-d", "Office", "--format=pdf"}, {"--queue", "--format=PDF"},
          {"-d", "Office", "--format=escp"}, {"-d", "Office", "-o", "x.png", "--format=png"}}) {
        SCOPED_TRACE(::testing::PrintToString(words));
        EXPECT_EQ(errorOf(words), "");
    }
}

// Messages are compared whole, so any change of wording must be made here too. In a group of short
// options the bad letter is named alone: "-yx" takes y and reports '-x'. For an unknown long
// option the value is left out, so "--colour=red" reports '--colour'.
TEST(ParseOptions, ExplainsAWrongCommandLine) {
    // Some rows fix the order of the checks. A bad charset is told before a format without a
    // destination, and both the clash over standard output and a queue's wrong format are told
    // before the clash of -P and -d. A good value does not excuse a later bad one: "--tape=C60
    // --tape=C" is refused.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"-x"}, "unknown option '-x'"},
        {{"-yx"}, "unknown option '-x'"},
        {{"--yes", "-qz"}, "unknown option '-q'"},
        {{"--colour"}, "unknown option '--colour'"},
        {{"--colour=red"}, "unknown option '--colour'"},
        {{"-P"}, "option '-P' needs an argument"},
        {{"a.txt", "--printer"}, "option '--printer' needs an argument"},
        {{"--yes=1"}, "option '--yes' takes no argument"},
        {{"a.txt", "-d"}, "option '-d' needs an argument"},
        {{"-P", "x.prn", "-d", "Office"}, "options '-P' and '-d' cannot be used together"},
        {{"--queue", "--printer=x.prn"}, "options '-P' and '-d' cannot be used together"},
        {{"--charset"}, "option '--charset' needs an argument"},
        {{"--charset=utf8"}, "unknown charset 'utf8' (choose auto, utf-8, cp437, latin1 or cp1252)"},
        {{"--charset=UTF-9"}, "unknown charset 'UTF-9' (choose auto, utf-8, cp437, latin1 or cp1252)"},
        {{"--charset="}, "unknown charset '' (choose auto, utf-8, cp437, latin1 or cp1252)"},
        {{"-o"}, "option '-o' needs an argument"},
        {{"--format=pdf"}, "option '--format' needs '-o FILE' or '-d QUEUE'"},
        {{"--format"}, "option '--format' needs an argument"},
        {{"-d", "Office", "--format=png"}, "a print queue takes '--format=pdf' or '--format=escp'"},
        {{"--queue", "--format=svg"}, "a print queue takes '--format=pdf' or '--format=escp'"},
        {{"-o", "-", "-P", "-"}, "options '-o -' and '-P -' cannot both write to standard output"},
        // Where several reasons apply, one is given, always the same.
        {{"-P", "-", "-o", "-", "-d", "Office"}, "options '-o -' and '-P -' cannot both write to standard output"},
        {{"-P", "x.prn", "-d", "Office", "--format=png"}, "a print queue takes '--format=pdf' or '--format=escp'"},
        {{"--format=png", "--charset=x"}, "unknown charset 'x' (choose auto, utf-8, cp437, latin1 or cp1252)"},
        {{"--tape"}, "option '--tape' needs an argument"},
        {{"--tape=C61"},
         "unknown tape length 'C61' (choose C46, C60, C90, C120, any C<N> with N even from 10 to 240, or none)"},
        {{"--tape=60", "a.txt"},
         "unknown tape length '60' (choose C46, C60, C90, C120, any C<N> with N even from 10 to 240, or none)"},
        {{"--tape=C60", "--tape=C"},
         "unknown tape length 'C' (choose C46, C60, C90, C120, any C<N> with N even from 10 to 240, or none)"},
        {{"--look=dots"}, "option '--look' needs '-o FILE' or '-d QUEUE'"},
        {{"--look=dots", "-P", "x.prn"}, "option '--look' needs '-o FILE' or '-d QUEUE'"},
        {{"-o", "x.pdf", "--look=ribbon"}, "unknown look 'ribbon' (choose clean or dots)"},
        {{"-o", "x.pdf", "--look"}, "option '--look' needs an argument"},
        {{"--dpi=150"}, "option '--dpi' is for a PNG: '-o FILE.png' or '-o FILE --format=png'"},
        {{"-o", "x.pdf", "--dpi=150"}, "option '--dpi' is for a PNG: '-o FILE.png' or '-o FILE --format=png'"},
        {{"-o", "x.png", "--format=svg", "--dpi=150"},
         "option '--dpi' is for a PNG: '-o FILE.png' or '-o FILE --format=png'"},
        {{"-d", "Office", "--format=pdf", "--dpi=150"},
         "option '--dpi' is for a PNG: '-o FILE.png' or '-o FILE --format=png'"},
        {{"-o", "x.png", "--dpi=5"}, "option '--dpi' takes a number from 10 to 1200, not '5'"},
        {{"-o", "x.png", "--dpi=1201"}, "option '--dpi' takes a number from 10 to 1200, not '1201'"},
        {{"-o", "x.png", "--dpi=nan"}, "option '--dpi' takes a number from 10 to 1200, not 'nan'"},
        {{"-o", "x.png", "--dpi=150dpi"}, "option '--dpi' takes a number from 10 to 1200, not '150dpi'"},
        {{"-o", "x.png", "--dpi="}, "option '--dpi' takes a number from 10 to 1200, not ''"},
        {{"-o", "x.png", "--dpi"}, "option '--dpi' needs an argument"},
    };
    for (const auto& [words, error] : cases) {
        SCOPED_TRACE(::testing::PrintToString(words));
        EXPECT_EQ(errorOf(words), error);
    }
}

TEST(UsageText, NamesEveryOption) {
    const std::string usage = usageText();
    // With a start position of 0, rfind can match only at the very beginning, so this is a test of
    // the prefix.
    EXPECT_EQ(usage.rfind("Usage: cassfold [OPTION]... [SIDE_A_FILE [SIDE_B_FILE]]\n", 0), 0u);
    for (const char* option : {"-P, --printer=DEST", "-d, --queue[=QUEUE]", "-o, --output=FILE", "--format=FMT", "-y, --yes",
                               "-h, --help", "-V, --version", "/dev/lp0", "man cassfold", "--charset=SET", "auto", "utf-8",
                               "cp437", "latin1", "cp1252", "UTF-16", "--tape=LEN", "--look=LOOK", "clean",
                               "dots"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

// text with every run of spaces and line ends as one space.
std::string flowed(const std::string& text) {
    // The first blank of a run is written as one space and the rest are dropped, because flat then
    // already ends in a space. So "C46,", a line end, four spaces and "C60" become "C46, C60".
    // Checking for an empty flat first keeps back() from being called on an empty string.
    std::string flat;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\n';
        if (!blank || flat.empty() || flat.back() != ' ') flat += blank ? ' ' : c;
    }
    return flat;
}

// The help may break the list of tape lengths over several indented lines, so it is flattened
// before the search. The width is then measured on the text as written.
TEST(UsageText, NamesTheTapeLengthsOfTheTableWithinTheWidth) {
    const std::string usage = usageText();
    EXPECT_NE(flowed(usage).find(tapeLengthChoices()), std::string::npos);
    std::size_t start = 0;
    // Each turn measures one line from start up to its line end, which is not counted, so a line
    // may hold 78 bytes. The next line starts one past the line end.
    for (std::size_t end; (end = usage.find('\n', start)) != std::string::npos; start = end + 1) {
        EXPECT_LE(end - start, 78u) << usage.substr(start, end - start);
    }
}

// The example of a close spelling is what the label really prints for an em dash.
TEST(UsageText, ShowsTheEmDashAsItPrints) {
    // Code page 437 has no em dash, so the encoder must report a transliteration and write its
    // substitute to printed. The expected phrase is built from that output, so changing the
    // substitute requires changing the help as well.
    CodePageEncoder encoder(CodePage::pc437);
    std::string printed;
    ASSERT_EQ(encoder.append(U'\u2014', printed), CharacterFit::transliterated);
    EXPECT_NE(std::string(usageText()).find("(\"" + printed + "\" for an em dash)"), std::string::npos) << usageText();
}

}  // namespace
