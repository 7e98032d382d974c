/*
 * Turns the command line into an Options value and holds the --help text. parseOptions has
 * readOptions walk argv and hand each option to readOption, which checks one argument by itself
 * and stores it in the RunSettings. Options may come in any order, so rules that join several of
 * them wait until the walk is over and the side files are collected; checkCombination and then
 * checkCard apply them. The first rule broken ends the parse, and its message is what the caller
 * gets.
 */
#include "app/options.h"

#include <optional>
#include <string>
#include <string_view>

#include "app/cli/option_messages.h"
#include "app/cli/option_reader.h"
#include "output/output_format.h"
#include "platform/files.h"
#include "text/choices.h"

namespace {

// In getopt's notation the leading colon makes a missing argument come back as ':' rather than
// '?', and a colon after a letter means that the letter takes an argument.
constexpr const char* kShortOptions = ":P:d:o:yhV";

// Long options without a short letter get values past the character range.
constexpr int kCharsetOption = 256;
// readOption asks document::cardOptionOf about a code before it reaches its own switch. A number
// here that a card option also used would therefore be read as the card option, so these must
// differ from the cardOptionCode values as well as from each other.
constexpr int kFormat = 257;
constexpr int kTapeOption = 258;
constexpr int kBatchOption = 259;
constexpr int kFontOption = 260;
constexpr int kLook = 261;
constexpr int kDpiOption = 262;
constexpr int kPrinterProfile = 263;
constexpr int kNoCorrection = 264;
constexpr int kPreviewOption = 265;

// A null third field makes getopt_long return the fourth, so a long option with a short letter
// shares that letter's case in readOption. An optional argument counts only when joined with '=':
// "--queue=office" names a queue, while in "--queue office" the second word is an operand, a side
// file. The row of zeros ends the table.
constexpr option kLongOptions[] = {
    {"printer", required_argument, nullptr, 'P'},
    // Optional, so that "--queue" alone means the default queue; "-d" always takes a name.
    {"queue", optional_argument, nullptr, 'd'},
    {"charset", required_argument, nullptr, kCharsetOption},
    {"output", required_argument, nullptr, 'o'},
    {"format", required_argument, nullptr, kFormat},
    {"tape", required_argument, nullptr, kTapeOption},
    {"card", optional_argument, nullptr, document::cardOptionCode(document::CardOption::card)},
    {"panels", required_argument, nullptr, document::cardOptionCode(document::CardOption::panels)},
    {"sheet", required_argument, nullptr, document::cardOptionCode(document::CardOption::sheet)},
    {"start", required_argument, nullptr, document::cardOptionCode(document::CardOption::start)},
    {"link", required_argument, nullptr, document::cardOptionCode(document::CardOption::link)},
    {"bleed", optional_argument, nullptr, document::cardOptionCode(document::CardOption::bleed)},
    {"cover", required_argument, nullptr, document::cardOptionCode(document::CardOption::cover)},
    {"batch", no_argument, nullptr, kBatchOption},
    {"font", required_argument, nullptr, kFontOption},
    {"look", required_argument, nullptr, kLook},
    {"dpi", required_argument, nullptr, kDpiOption},
    {"printer-profile", required_argument, nullptr, kPrinterProfile},
    {"no-correction", no_argument, nullptr, kNoCorrection},
    {"preview", required_argument, nullptr, kPreviewOption},
    {"yes", no_argument, nullptr, 'y'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

// The values --charset takes, as the user writes them.
constexpr Choice<Charset> kCharsetNames[] = {
    {"auto", Charset::automatic},
    {"utf-8", Charset::utf8},
    {"cp437", Charset::cp437},
    {"latin1", Charset::latin1},
    {"cp1252", Charset::cp1252},
};

// The charset name stands for, or why it is none of kCharsetNames.
std::expected<Charset, std::string> charsetNamed(const char* name) {
    // The name is looked up in the same table that choiceNames lists in the message, so a charset
    // added to kCharsetNames is accepted and offered at once.
    const std::optional<Charset> charset = chosen(kCharsetNames, name);
    if (charset) return *charset;
    return std::unexpected(std::string("unknown charset '") + name + "' (choose " + choiceNames(kCharsetNames) + ")");
}

// The tape length name stands for, or why it is none.
std::expected<TapeLength, std::string> tapeNamed(const char* name) {
    // Unlike the charsets, tape lengths have no table here: parseTapeLength decides, and
    // tapeLengthChoices gives the names for both this message and the usage text.
    const std::optional<TapeLength> tape = parseTapeLength(name);
    if (tape) return *tape;
    return std::unexpected(std::string("unknown tape length '") + name + "' (choose " + tapeLengthChoices() + ")");
}

// Usage texts start option descriptions at this column and keep within the next.
constexpr std::size_t kDescriptionColumn = 22;
// With the column above this leaves 78 - 22 = 56 characters for the words of a line.
constexpr std::size_t kUsageWidth = 78;

// text broken at spaces into lines that start at the description column.
std::string describedOption(const std::string& text) {
    // Only the lines after the first get the indent. The caller has already written the 22 spaces
    // before the first one.
    const std::string indent(kDescriptionColumn, ' ');
    std::string lines;
    std::size_t lineLength = 0;
    std::size_t start = 0;
    // Takes one word per turn. lineLength counts the characters after the indent, so it goes back
    // to 0 at each break; an empty text gives just the newline.
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        // The last word has no space after it. Ending it at text.size() puts start one past the
        // end below, which stops the loop.
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        // The 1 is the space before the word. With 50 characters on the line a word of 5 still
        // fits, 22 + 50 + 1 + 5 = 78, and one of 6 moves to the next line. The first test keeps a
        // word wider than the whole line from leaving an empty line before it; such a word sticks
        // out instead of being split.
        if (lineLength > 0 && kDescriptionColumn + lineLength + 1 + word.size() > kUsageWidth) {
            lines += "\n" + indent;
            lineLength = 0;
        }
        // Runs after the break test, so a word that has just opened a new line gets no space
        // before it.
        if (lineLength > 0) {
            lines += ' ';
            ++lineLength;
        }
        lines += word;
        lineLength += word.size();
        start = end + 1;
    }
    return lines + "\n";
}

// Why the options, each valid alone, cannot go together; nothing when they
// can. Where several reasons apply, the one checked first is given.
std::expected<void, std::string> checkCombination(const OutputSettings& output, bool cardWanted) {
    // Two documents cannot share standard output.
    if (output.output == kStandardStreamName && output.printerNamed && output.printer == kStandardStreamName) {
        return std::unexpected("options '-o -' and '-P -' cannot both write to standard output");
    }
    // A queue takes the printer bytes or a PDF; a picture would print at no known size.
    const document::OutputFormat format = document::formatNamed(output.format);
    // An empty format passes because a queue without --format gets the raw printer bytes.
    const bool queueFormat =
        output.format.empty() || format == document::OutputFormat::pdf || format == document::OutputFormat::escp;
    // Only a queue without a file is tested, since with -o the format may be meant for the file:
    // "-d office -o label.png --format=png" passes here, "-d office --format=png" does not.
    if (output.queue && !output.output && !queueFormat) {
        return std::unexpected("a print queue takes '--format=pdf' or '--format=escp'");
    }
    // A printer named with -P does not count as a place for a format, so "-P /dev/lp0
    // --format=pdf" is refused too.
    if (!output.format.empty() && !output.output && !output.queue) {
        return std::unexpected("option '--format' needs '-o FILE' or '-d QUEUE'");
    }
    // Same rule as for --format: a look needs a file or a queue, and -P alone is not enough.
    if (output.look && !output.output && !output.queue) return std::unexpected("option '--look' needs '-o FILE' or '-d QUEUE'");
    // A resolution means something for a picture only.
    if (output.dpi) {
        // Without -o there is no file to be a PNG. The empty error stands for that case, so "-d
        // office --dpi=300" fails the test below just as a wrong format does.
        const std::expected<document::OutputFormat, std::string> written =
            output.output ? document::chooseFormat(output.format, *output.output) : std::unexpected(std::string());
        // The reason chooseFormat gives is dropped here: with --dpi on the line, the answer is the
        // --dpi message whether the format was unknown or merely not PNG.
        if (!written || *written != document::OutputFormat::png) {
            return std::unexpected("option '--dpi' is for a PNG: '-o FILE.png' or '-o FILE --format=png'");
        }
    }
    // A correction changes a rendered document only.
    const bool rendered = (output.output && document::formatNamed(output.format) != document::OutputFormat::escp &&
                           document::formatOfFileName(*output.output) != document::OutputFormat::escp) ||
                          (output.queue && format == document::OutputFormat::pdf);
    // A wanted card is let through whatever its destination, because checkCard runs next and makes
    // its own demands on where a card goes.
    if ((output.printerProfile || output.noCorrection) && !rendered && !cardWanted) {
        // Names one option even when both were given; --printer-profile then wins.
        return std::unexpected(std::string("option '") + (output.printerProfile ? "--printer-profile" : "--no-correction") +
                          "' is for a rendered document: '-o FILE' or '-d QUEUE --format=pdf'");
    }
    // Reached with both options only when there is a rendered document or a card. Otherwise the
    // test above has already answered.
    if (output.printerProfile && output.noCorrection) {
        return std::unexpected(std::string("options '--printer-profile' and '--no-correction' cannot be used together"));
    }
    // One label, one destination: which of the two was meant cannot be guessed.
    if (output.printerNamed && output.queue) return std::unexpected("options '-P' and '-d' cannot be used together");
    return {};
}

// Why the card options cannot go with the rest; nothing when they can.
std::expected<void, std::string> checkCard(RunSettings& run) {
    // Asked before the test for a wanted card, so its verdict also covers a command line without
    // --card.
    const std::expected<void, std::string> card = document::checkCardRequest(run.card);
    if (!card) return card;
    // batch and font are kept in RunSettings, not in run.card, so checkCardRequest cannot see
    // them. Their dependence on --card has to be tested here.
    if (!run.card.wanted) {
        if (run.batch) return std::unexpected(std::string("option '--batch' is for cards; add --card"));
        if (run.font) return std::unexpected(std::string("option '--font' is for cards; add --card"));
        return {};
    }
    const OutputSettings& output = run.output;
    const bool queuePdf = output.queue && document::formatNamed(output.format) == document::OutputFormat::pdf;
    // -P is refused even beside a valid file: "--card -P /dev/lp0 -o card.pdf" fails. Without -P a
    // card needs either a file or a queue with --format=pdf; "--card" alone has neither.
    if (output.printerNamed || (!output.output && !queuePdf)) {
        return std::unexpected(std::string("a card goes to '-o FILE' or to '-d QUEUE --format=pdf', not to a printer"));
    }
    // A batch run has no dialogue in which missing side files could be asked for. This relies on
    // parseOptions having filled sideFiles before the check.
    if (run.batch && run.sideFiles.empty()) return std::unexpected(std::string("option '--batch' needs at least one side file"));
    // A card is set in type, not in a printer's dots.
    if (output.look) return std::unexpected(std::string("option '--look' is for labels, not for cards"));
    return {};
}

// Applies the option with code and its argument to options, or says why it cannot.
std::expected<void, std::string> readOption(int code, const char* argument, Options& options) {
    // Each call sees one option only and must not judge it against others, which may still follow.
    // A value option given twice keeps the later value: "-o a.pdf -o b.pdf" writes b.pdf.
    RunSettings& run = options.run;
    // Card options are stored by document::readCardOption in run.card, and its answer, good or
    // bad, is passed on as it is.
    if (const std::optional<document::CardOption> card = document::cardOptionOf(code)) {
        return document::readCardOption(*card, argument, run.card);
    }
    // There is no default case: a code without a case ends in the success return below with
    // nothing stored. A new long option thus needs a case here as well as its row in kLongOptions.
    switch (code) {
    case 'P':
        run.output.printer = argument;
        // The destination alone cannot tell whether the user chose it, since without -P the label
        // goes to a default device. The checks on -P ask this flag.
        run.output.printerNamed = true;
        break;
    // A bare "--queue" arrives with a null argument. Storing a string in both cases keeps
    // output.queue set, which is how the checks know that a queue is wanted.
    case 'd': run.output.queue = argument == nullptr ? "" : argument; break;
    case 'o': run.output.output = argument; break;
    // Kept as text and not resolved yet, because the format that counts also depends on -o, which
    // may come later on the line.
    case kFormat: run.output.format = argument; break;
    case kLook:
        // Stored before it is tested. On an unknown name parseOptions returns the error, and the
        // half-filled settings go with it.
        run.output.look = document::lookNamed(argument);
        if (!run.output.look) {
            return std::unexpected(std::string("unknown look '") + argument + "' (choose " + document::lookChoices() + ")");
        }
        break;
    case kDpiOption:
        // readDpi is asked only whether the text is a valid resolution. The settings keep the text
        // itself.
        if (!document::readDpi(argument)) return std::unexpected(refusedValue("--dpi", document::kDpiValues, argument));
        run.output.dpi = argument;
        break;
    case kPrinterProfile:
        // required_argument does not rule out an empty one: "--printer-profile=" gets this far
        // with no name.
        if (argument[0] == '\0') return std::unexpected(std::string("option '--printer-profile' takes a print queue's name"));
        run.output.printerProfile = argument;
        break;
    case kNoCorrection: run.output.noCorrection = true; break;
    case kPreviewOption: {
        // The same table, kPreviewModes, supplies the accepted names and the list in the message.
        const std::optional<PreviewMode> mode = chosen(kPreviewModes, argument);
        if (!mode) return std::unexpected(refusedValue("--preview", choiceNames(kPreviewModes), argument));
        run.preview = *mode;
        break;
    }
    case 'y': run.answerYes = true; break;
    // Only sets a flag, like --version below: the checks on combinations still run before
    // parseOptions gives the Options back.
    case 'h': options.help = true; break;
    case 'V': options.version = true; break;
    case kCharsetOption: {
        const std::expected<Charset, std::string> charset = charsetNamed(argument);
        if (!charset) return std::unexpected(charset.error());
        run.charset = *charset;
        break;
    }
    case kTapeOption: {
        const std::expected<TapeLength, std::string> tape = tapeNamed(argument);
        if (!tape) return std::unexpected(tape.error());
        run.tape = *tape;
        break;
    }
    case kBatchOption: run.batch = true; break;
    case kFontOption: run.font = argument; break;
    }
    return {};
}

}  // namespace

// Either the whole command line is accepted or no Options come back; there is no partly filled
// result. The steps must keep their order, as each check reads what the steps before it stored.
std::expected<Options, std::string> parseOptions(int argc, char** argv) {
    Options options;
    // On success the number is the index in argv of the first operand. The callback writes into
    // options by reference, and an error it returns comes back through here.
    const std::expected<int, std::string> operands = readOptions(argc, argv, {kShortOptions, kLongOptions},
                                               [&options](int code, const char* argument) { return readOption(code, argument, options); });
    if (!operands) return std::unexpected(operands.error());
    RunSettings& run = options.run;
    // Must come before checkCard, which refuses --batch when this list is empty. The number of
    // files is not limited here, since a batch names one or more for each tape.
    for (int i = *operands; i < argc; ++i) run.sideFiles.emplace_back(argv[i]);
    // Runs before checkCard, so when both would object the general message wins: "--card -P
    // /dev/lp0 -d office" is told that -P and -d exclude each other, not where a card may go.
    const std::expected<void, std::string> combination = checkCombination(run.output, run.card.wanted);
    if (!combination) return std::unexpected(combination.error());
    const std::expected<void, std::string> card = checkCard(run);
    if (!card) return std::unexpected(card.error());
    return options;
}

// The tape lengths and card styles come from the functions that own them and follow any change
// there. The other values and defaults, such as those of --charset, --look, --dpi and --preview,
// are typed into the text and must be changed by hand along with the code.
std::string usageText() {
    // Neighbouring literals join into one, and std::string around the first run lets the + signs
    // append the rest. The literal before each describedOption call must end in kDescriptionColumn
    // spaces, or the first line of the list will not line up with the wrapped ones.
    return std::string("Usage: cassfold [OPTION]... [SIDE_A_FILE [SIDE_B_FILE]]\n"
           "  or:  cassfold calibrate QUEUE --measured=WxH [--offset=X,Y]\n"
           "  or:  cassfold edit [OPTION]... SIDE_A_FILE [SIDE_B_FILE]\n"
           "Print the inlay label of an audio cassette from the track lists of its\n"
           "two sides on an ESC/P dot-matrix printer.\n"
           "\n"
           "A side file holds the side's title on its first line, then one track per line.\n"
           "Side files not named on the command line are asked for. A side-A file\n"
           "that holds a \"/sideb\" line carries both sides. A side file named \"-\" is\n"
           "standard input; names and the answer then come from the terminal (or -y).\n"
           "\n"
           "Side files may be UTF-8, UTF-16 with a byte-order mark, or bytes in the\n"
           "printer's code page, PC437; --charset=auto tells them apart. Characters\n"
           "PC437 lacks are printed as a close spelling (\"-\" for an em dash) or as\n"
           "'?', with a warning. Tabs stop every 8 columns.\n"
           "\n"
           "A track line may end in its time (m:ss, mm:ss or h:mm:ss, after a space,\n"
           "a tab or \" - \", bare or in brackets). A side's times count when at least\n"
           "half of its tracks have one; --tape then adds up each side.\n"
           "\n"
           "  -P, --printer=DEST  send the label to DEST, a printer device or a file\n"
           "                      (default /dev/lp0); \"-\" is standard output, and the\n"
           "                      dialogue then goes to standard error\n"
           "  -d, --queue[=QUEUE] send the label to the CUPS print queue QUEUE as raw\n"
           "                      printer bytes; without a name, to the default queue\n"
           "  -o, --output=FILE   after y, render the label to FILE, a document to print\n"
           "                      on any printer at 100 % and cut out, instead of\n"
           "                      sending it to the printer (both, with -P or -d);\n"
           "                      \"-\" is standard output, the dialogue then going\n"
           "                      to standard error\n"
           "      --format=FMT    pdf, png, svg, or escp for the printer bytes\n"
           "                      (default: from FILE's extension .pdf .png .svg .prn);\n"
           "                      with -d, pdf sends the queue the rendered label\n"
           "      --look=LOOK     how the rendered label looks: clean (smooth font\n"
           "                      outlines, the default) or dots (the round dots of\n"
           "                      a 9-pin print head)\n"
           "      --dpi=N         a PNG's pixels per inch, 10 to 1200 (default 300)\n"
           "      --printer-profile=QUEUE  draw the document with the correction\n"
           "                      cassfold calibrate keeps for QUEUE; with -d QUEUE\n"
           "                      --format=pdf, QUEUE's own is used without it\n"
           "      --no-correction draw the document without any printer's correction\n"
           "      --preview=WHEN  after the text preview, draw the rendered label or\n"
           "                      card in the terminal: auto (the default: when it\n"
           "                      answers a sixel or kitty graphics query), picture\n"
           "                      (half blocks where neither answers) or text (never)\n"
           "  -y, --yes           print without asking for confirmation\n"
           "      --charset=SET   read side files as SET: auto (the default), utf-8,\n"
           "                      cp437, latin1 or cp1252\n"
           "      --tape=LEN      after the rows, show how each side's track times fit\n"
           "                      a cassette of LEN, and warn of a side that runs over:\n"
           "                      ") +
           describedOption(tapeLengthChoices() + " (the totals alone)") +
           "      --card[=STYLE]  after y, a cassette card instead of the label, drawn\n"
           "                      by cassfold-render, to -o FILE, or to a queue with -d\n"
           "                      QUEUE --format=pdf on the sheet's paper size; STYLE:\n"
           "                      " + describedOption(document::cardStyleNames() + " (jcard the default)") +
           "      --batch         every side file named is one tape (side B after its\n"
           "                      \"/sideb\" line, or X-b.txt named right after X-a.txt);\n"
           "                      no dialogue; all cards in one document\n"
           "      --panels=H,...  the style's panel heights from the top, with units\n"
           "                      (2.5in,0.4in,0.6in for a jcard)\n"
           "      --sheet=SHEET   card (the default), letter or a4\n"
           "      --start=N       leave the first N card places of the first sheet empty\n"
           "      --link=URL      the card's QR code gives URL instead of the /link line\n"
           "      --bleed[=LEN]   a bleed past the card's trim (default 0.125in), with\n"
           "                      the marks beyond it and the PDF's TrimBox and BleedBox\n"
"      --cover=FILE    the picture (PNG, JPEG or WebP) on the card's cover\n"
"                      instead of the /cover line's\n"
           "      --font=FAMILY   the card's typeface (default DejaVu Sans)\n"
           "  -h, --help          show this help and exit\n"
           "  -V, --version       show the version and exit\n"
           "\n"
           "'cassfold calibrate QUEUE --measured=WxH' keeps what a calibration page\n"
           "(cassfold-render --calibration) measured as QUEUE's correction.\n"
           "'cassfold edit' runs cassfold-edit: the side files edited in the browser,\n"
           "with the card drawn as you type (cassfold-edit --help).\n"
           "\n"
           "Exit status: 0 when the label was printed or declined, 1 when it could\n"
           "not be made or printed, 2 when the command line is wrong.\n"
           "The side-file format, every option and examples: man cassfold\n";
}
