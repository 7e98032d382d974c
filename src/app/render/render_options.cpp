/*
 * Turns an argument list into a RenderOptions or a one-line reason for refusing it, and writes the
 * help text. parseRenderOptions has readOptions hand options to readOption, which checks a value
 * on its own and stores it, noting the option's long name in given and the first printer-stream
 * option in labelOption. Rules between options are checked once reading is done, from those notes
 * and the stored values, so they hold in whatever order the options came. The lengths read here
 * are stored in points.
 */
#include "app/render/render_options.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/cli/option_messages.h"
#include "app/cli/option_reader.h"
#include "text/choices.h"

namespace {

// In getopt's notation the leading colon reports a missing argument apart from an unknown option
// and keeps getopt from printing its own message; the colons after o and d say that they take a
// value.
constexpr const char* kShortOptions = ":o:d:hV";

// Long options without a short letter get values past the character range.
enum LongOnly {
    // These must also stay clear of the codes cardOptionCode gives, because readOption asks
    // cardOptionOf first and would take a shared code for a card option.
    kFormat = 256, kDpi, kFont, kCrop, kMargin, kLook, kPins, kPaper, kPageLength, kCodePage,
    kCalibration, kDuplex, kPrinterProfile, kNoCorrection,
};

// The last field is the code readOption receives, and longName searches the same table for the
// name to record. A new option needs an entry here and a case in readOption, and a place in
// kStreamOptions or kCalibrationOptions if it belongs there. An optional argument counts only when
// joined by "=": in "--card jcard" the second word is an operand.
constexpr option kLongOptions[] = {
    {"output", required_argument, nullptr, 'o'},
    {"format", required_argument, nullptr, kFormat},
    {"dpi", required_argument, nullptr, kDpi},
    {"font", required_argument, nullptr, kFont},
    {"crop", no_argument, nullptr, kCrop},
    {"margin", required_argument, nullptr, kMargin},
    {"look", required_argument, nullptr, kLook},
    {"card", optional_argument, nullptr, document::cardOptionCode(document::CardOption::card)},
    {"panels", required_argument, nullptr, document::cardOptionCode(document::CardOption::panels)},
    {"sheet", required_argument, nullptr, document::cardOptionCode(document::CardOption::sheet)},
    {"start", required_argument, nullptr, document::cardOptionCode(document::CardOption::start)},
    {"link", required_argument, nullptr, document::cardOptionCode(document::CardOption::link)},
    {"bleed", optional_argument, nullptr, document::cardOptionCode(document::CardOption::bleed)},
    {"cover", required_argument, nullptr, document::cardOptionCode(document::CardOption::cover)},
    {"pins", required_argument, nullptr, kPins},
    {"paper", required_argument, nullptr, kPaper},
    {"page-length", required_argument, nullptr, kPageLength},
    {"codepage", required_argument, nullptr, kCodePage},
    {"calibration", no_argument, nullptr, kCalibration},
    {"duplex", no_argument, nullptr, kDuplex},
    {"queue", required_argument, nullptr, 'd'},
    {"printer-profile", required_argument, nullptr, kPrinterProfile},
    {"no-correction", no_argument, nullptr, kNoCorrection},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

// The printers --pins chooses, and the papers --paper chooses.
constexpr Choice<render::Pins> kPinChoices[] = {{"9", render::Pins::nine}, {"24", render::Pins::twentyFour}};
constexpr Choice<render::PaperFeed> kPaperChoices[] = {{"continuous", render::PaperFeed::continuous},
                                                       {"sheet", render::PaperFeed::sheet}};

// The code pages --codepage takes, as a message lists them: "437, 850 ... or 1252".
std::string codePageNames() { return alternatives(kCodePageConverters, &CodePageConverter::number); }

// Lengths --margin takes, by their unit; a bare number is in inches.
struct Unit {
    // Matched exactly, case included: "6MM" fits only the empty suffix and then fails as a number.
    std::string_view suffix;
    double points;
};
// The empty suffix must stay last: it ends every text, so ahead of "mm" it would claim "6mm" and
// fail on the letters.
constexpr Unit kUnits[] = {{"in", 72.0}, {"mm", 72.0 / 25.4}, {"pt", 1.0}, {"", 72.0}};

// The whole of text as a finite number, or false ("nan" and "inf" too, which no limit would catch).
bool number(const char* text, double& value) {
    // strtod stops at the first character it cannot use, so end tells whether anything was read
    // and whether anything is left over. A number too large, such as "1e999", comes back infinite
    // and is refused as well.
    char* end = nullptr;
    value = std::strtod(text, &end);
    return end != text && *end == '\0' && std::isfinite(value);
}

// A length such as "0.25", "0.25in", "6mm" or "18pt" in points, or false.
bool length(std::string_view text, double& points) {
    for (const Unit& unit : kUnits) {
        // At least one character must stand before the unit. A bare "mm" is therefore passed over
        // by the "mm" entry, reaches the empty suffix and fails there as a number.
        if (text.size() <= unit.suffix.size() || text.substr(text.size() - unit.suffix.size()) != unit.suffix) continue;
        double value = 0;
        // The copy gives strtod a terminator where the number ends; the view has none before the
        // unit.
        if (!number(std::string(text.substr(0, text.size() - unit.suffix.size())).c_str(), value)) return false;
        // For "6mm" this is 6 * 72 / 25.4, about 17.01 points.
        points = value * unit.points;
        return true;
    }
    // Only an empty text gets here, since the empty suffix fits any other; points is left as it
    // was.
    return false;
}

// The options that say how a printer stream is printed, which a card has no use for.
constexpr std::pair<int, const char*> kStreamOptions[] = {
    {kCrop, "--crop"}, {kMargin, "--margin"}, {kLook, "--look"}, {kPins, "--pins"},
    {kPaper, "--paper"}, {kPageLength, "--page-length"}, {kCodePage, "--codepage"},
};

// The options a calibration page takes; every other one is for labels or cards.
constexpr std::string_view kCalibrationOptions[] = {
    "output", "format", "dpi", "sheet", "calibration", "duplex", "queue", "printer-profile", "no-correction", "help",
    "version",
};

// The long name of the option with code.
std::string_view longName(int code) {
    // Short and long spellings share a code, so -o is recorded as "output" and -d as "queue", the
    // names kCalibrationOptions is written in.
    for (const option& entry : kLongOptions) {
        if (entry.name != nullptr && entry.val == code) return entry.name;
    }
    return {};
}

// Why options do not make a calibration page, or do not go with each other.
std::expected<void, std::string> checkCalibration(const RenderOptions& options) {
    // Without --calibration only these two options are out of place; --printer-profile and
    // --no-correction apply to labels and cards as well.
    if (!options.calibration) {
        if (options.duplex) return std::unexpected(std::string("option '--duplex' is for the calibration page; add --calibration"));
        if (options.queue) return std::unexpected(std::string("option '-d' sends the calibration page; add --calibration"));
        return {};
    }
    // Tested ahead of the loop, which would refuse --card too but with its general message.
    if (options.card.wanted) return std::unexpected(std::string("--calibration draws a page of its own; leave out --card"));
    // The list names what is allowed, so an option added to the program is refused here until it
    // is listed. The first offender in command line order is the one reported.
    for (const std::string& name : options.given) {
        if (std::find(std::begin(kCalibrationOptions), std::end(kCalibrationOptions), name) == std::end(kCalibrationOptions)) {
            return std::unexpected("option '--" + name + "' does not go with --calibration");
        }
    }
    // Only a sheet that was asked for is judged; without --sheet, calibrationSheet supplies
    // letter.
    if (options.card.sheetGiven && options.card.sheet.kind == document::SheetKind::card) {
        return std::unexpected(std::string("the calibration page is printed on letter or a4, not on a card sheet"));
    }
    // An explicit "-" is the same as no input name and passes, as "-o -" does beside -d below.
    if (options.input != kStandardStreamName) {
        return std::unexpected("--calibration reads no input, not '" + options.input + "'");
    }
    if (options.queue && options.output != kStandardStreamName) {
        return std::unexpected(std::string("-d and -o do not go together: the page goes to the queue or into a file"));
    }
    // An empty format passes because runDrawingJob sends the queue a PDF anyway.
    if (options.queue && !options.format.empty() && options.format != "pdf") {
        return std::unexpected("a queue is sent a pdf, not " + options.format);
    }
    return {};
}

// Applies the option with code and its argument to options, or says why it cannot.
std::expected<void, std::string> readOption(int code, const char* argument, RenderOptions& options) {
    options.given.emplace_back(longName(code));
    // Card options end here, so they never reach labelOption or the switch.
    if (const std::optional<document::CardOption> card = document::cardOptionOf(code)) {
        return document::readCardOption(*card, argument, options.card);
    }
    // Only the first is kept, to be named if --card turns up anywhere: "--look=dots --crop --card"
    // is refused over --look.
    for (const auto& [streamCode, name] : kStreamOptions) {
        if (streamCode == code && options.labelOption.empty()) options.labelOption = name;
    }
    // A code with no case would be recorded in given and otherwise ignored without an error.
    switch (code) {
    case 'o': options.output = argument; break;
    case kFormat: options.format = argument; break;
    case kFont:
        options.font = argument;
        // options.font starts out as the label's default family, so its value alone cannot show
        // whether the user named one; a card has a different default.
        options.fontGiven = true;
        break;
    case kCrop: options.crop = true; break;
    case kCalibration: options.calibration = true; break;
    case kDuplex: options.duplex = true; break;
    case kNoCorrection: options.noCorrection = true; break;
    case 'd':
        // Refusing an empty name here means that a queue that is set has a name.
        if (argument[0] == '\0') return std::unexpected(std::string("option '-d' takes a print queue's name"));
        options.queue = argument;
        break;
    case kPrinterProfile:
        if (argument[0] == '\0') return std::unexpected(std::string("option '--printer-profile' takes a print queue's name"));
        options.printerProfile = argument;
        break;
    case 'h': options.help = true; break;
    case 'V': options.version = true; break;
    case kDpi: {
        const std::optional<double> dpi = document::readDpi(argument);
        if (!dpi) return std::unexpected(refusedValue("--dpi", document::kDpiValues, argument));
        options.dpi = *dpi;
        break;
    }
    case kMargin:
        // The range is tested in points, after conversion: "100mm" is about 283.5 and fits under
        // 288, "5in" is 360 and is refused. Zero is allowed. An out-of-range value may already sit
        // in options.margin, but the error discards the whole result.
        if (!length(argument, options.margin) || options.margin < 0 || options.margin > kMostMargin) {
            return std::unexpected(refusedValue("--margin", "a length from 0 to 4in (such as 0.25in, 6mm or 18pt)", argument));
        }
        break;
    case kLook: {
        const std::optional<document::Look> look = document::lookNamed(argument);
        if (!look) return std::unexpected(refusedValue("--look", document::lookChoices(), argument));
        options.look = *look;
        break;
    }
    case kPins: {
        const std::optional<render::Pins> pins = chosen(kPinChoices, argument);
        if (!pins) return std::unexpected(refusedValue("--pins", choiceNames(kPinChoices), argument));
        options.pins = *pins;
        break;
    }
    case kPaper:
        // An unknown name leaves paper empty, which after parsing would mean the head's own paper,
        // hence the check at once.
        options.paper = chosen(kPaperChoices, argument);
        if (!options.paper) return std::unexpected(refusedValue("--paper", choiceNames(kPaperChoices), argument));
        break;
    case kPageLength: {
        // Read into a local first, so that pageLength stays empty unless a valid length was given;
        // "297mm" becomes about 841.9 points.
        double points = 0;
        if (!length(argument, points) || points < kLeastPageLength || points > kMostPageLength) {
            return std::unexpected(refusedValue("--page-length", "a length from 1 to 22in (such as 11in, 12in or 297mm)", argument));
        }
        options.pageLength = points;
        break;
    }
    case kCodePage: {
        const std::optional<CodePage> page = codePageNumbered(argument);
        if (!page) return std::unexpected(refusedValue("--codepage", codePageNames(), argument));
        options.codePage = *page;
        break;
    }
    }
    return {};
}

}  // namespace

std::expected<RenderOptions, std::string> parseRenderOptions(int argc, char** argv) {
    RenderOptions options;
    // The value returned is the index in argv of the first operand, equal to argc when there is
    // none.
    const std::expected<int, std::string> operands = readOptions(argc, argv, {kShortOptions, kLongOptions},
                                               [&options](int code, const char* argument) { return readOption(code, argument, options); });
    if (!operands) return std::unexpected(operands.error());
    // With arguments "a b", argc is 3 and the index 1, so two operands remain and the message
    // names "b".
    if (argc - *operands > 1) return std::unexpected("one input at most, not also '" + std::string(argv[*operands + 1]) + "'");
    if (*operands < argc) options.input = argv[*operands];
    if (options.printerProfile && options.noCorrection) {
        return std::unexpected(std::string("--printer-profile and --no-correction do not go together"));
    }
    const std::expected<void, std::string> calibration = checkCalibration(options);
    if (!calibration) return std::unexpected(calibration.error());
    // A calibration run skips the card checks: checkCalibration has already refused --card and
    // judged the sheet.
    if (options.calibration) return options;
    // Called with or without --card, so that card options given without it are caught too.
    const std::expected<void, std::string> card = document::checkCardRequest(options.card);
    if (!card) return std::unexpected(card.error());
    if (options.card.wanted && !options.labelOption.empty()) {
        return std::unexpected("option '" + options.labelOption + "' is for printer streams, not for cards");
    }
    return options;
}

document::SheetStyle calibrationSheet(const RenderOptions& options) {
    if (options.card.sheetGiven) return options.card.sheet;
    // The result is used unchecked, so "letter" must remain a name that sheetStyleNamed knows.
    return *document::sheetStyleNamed("letter");
}

// The card styles, pins, papers and code pages are listed from the same sources that messages or
// parsing use, so they follow a change there. Limits and defaults such as "10 to 1200" or "0.25in"
// are typed out and must be changed together with their constants. The leading std::string makes
// the first + a string concatenation.
std::string renderUsageText() {
    return std::string("Usage: cassfold-render [OPTION]... [FILE|-]\n"
           "Print an ESC/P printer stream on a virtual Epson printer: the pages\n"
           "go to a PDF (with its text as text), a PNG or an SVG at true size.\n"
           "FILE is a captured stream, such as the file 'cassfold -P FILE' writes;\n"
           "without it, or when it is -, the stream is read from standard input.\n"
           "\n"
           "  -o, --output=OUT    write the document to OUT (default: standard output)\n"
           "      --format=FMT    pdf, png, svg, or escp for the stream unchanged\n"
           "                      (default: from OUT's extension .pdf .png .svg .prn,\n"
           "                      pdf for standard output)\n"
           "      --dpi=N         PNG resolution, 10 to 1200 pixels per inch (default 300)\n"
           "      --font=NAME     fontconfig font family (default DejaVu Sans Mono)\n"
           "      --crop          cut each page to what is printed on it, with cut marks\n"
           "      --margin=LEN    the paper's edge to the first column, such as 0.25in,\n"
           "                      6mm or 18pt (default 0.25in)\n"
           "      --look=LOOK     clean: characters as smooth font outlines (the\n"
           "                      default); dots: as the round dots the printer's\n"
           "                      head (--pins) strikes, on its dot grid\n"
           "      --card[=STYLE]  the input is tape text (as cassfold writes it): draw\n"
           "                      a cassette card for each tape; STYLE is one of\n"
           "                      " + document::cardStyleNames() + " (jcard the default)\n"
           "      --panels=H,...  the style's panel heights from the top, each with\n"
           "                      its unit in, mm, cm or pt (2.5in,0.4in,0.6in for a\n"
           "                      jcard)\n"
           "      --sheet=SHEET   card (a page the card's size, the default), letter\n"
           "                      or a4 (as many cards as fit)\n"
           "      --start=N       leave the first N card places of the first sheet empty\n"
           "      --link=URL      the card's QR code gives URL instead of the tape's link\n"
           "      --bleed[=LEN]   a bleed past the card's trim (default 0.125in), with\n"
           "                      the marks beyond it and the PDF's TrimBox and BleedBox\n"
"      --cover=FILE    the picture (PNG, JPEG or WebP) on the card's cover\n"
"                      instead of the /cover line's\n"
           "      --calibration   draw the calibration page instead, on --sheet=letter\n"
           "                      (the default) or a4: squares and rulers to measure\n"
           "                      what a printer makes of 100 mm (no input is read)\n"
           "      --duplex        the calibration page with a back page, for two-sided\n"
           "                      printing\n"
           "  -d, --queue=QUEUE   send the calibration page to the print queue QUEUE,\n"
           "                      with QUEUE's correction (see cassfold calibrate)\n"
           "      --printer-profile=QUEUE  draw with the correction measured for QUEUE\n"
           "      --no-correction draw without any printer's correction\n"
           "      --pins=N        the printer: ") + choiceNames(kPinChoices) + " pins (default 9)\n"
           "      --paper=FEED    " + choiceNames(kPaperChoices) + " (default continuous with 9 pins,\n"
           "                      sheet with 24)\n"
           "      --page-length=LEN  the form length until the stream sets one, 1 to 22in\n"
           "                      (default 11in)\n"
           "      --codepage=N    the code page of the character tables (default 437):\n"
           "                      " + codePageNames() + "\n"

           "  -h, --help          show this help and exit\n"
           "  -V, --version       show the version and exit\n"
           "\n"
           "A PNG or SVG holds the first page; a PDF holds them all. A card's font\n"
           "is DejaVu Sans unless --font names another.\n"
           "\n"
           "Exit status: 0 when the document was written, 1 when the input could not\n"
           "be read or the output not made or written (or a tape does not fit its card),\n"
           "2 when the command line is wrong.\n";
}
