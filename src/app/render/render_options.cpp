#include "app/render/render_options.h"

#include <getopt.h>

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "cli/option_messages.h"

namespace {

constexpr const char* kShortOptions = ":o:hV";

// Long options without a short letter get values past the character range.
enum LongOnly {
    kFormat = 256, kDpi, kFont, kCrop, kMargin, kLook, kCard, kPanels, kSheet, kStart, kPins, kPaper, kPageLength, kCodePage,
};

constexpr option kLongOptions[] = {
    {"output", required_argument, nullptr, 'o'},
    {"format", required_argument, nullptr, kFormat},
    {"dpi", required_argument, nullptr, kDpi},
    {"font", required_argument, nullptr, kFont},
    {"crop", no_argument, nullptr, kCrop},
    {"margin", required_argument, nullptr, kMargin},
    {"look", required_argument, nullptr, kLook},
    {"card", optional_argument, nullptr, kCard},
    {"panels", required_argument, nullptr, kPanels},
    {"sheet", required_argument, nullptr, kSheet},
    {"start", required_argument, nullptr, kStart},
    {"pins", required_argument, nullptr, kPins},
    {"paper", required_argument, nullptr, kPaper},
    {"page-length", required_argument, nullptr, kPageLength},
    {"codepage", required_argument, nullptr, kCodePage},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

// The printers --pins chooses, and the papers --paper chooses.
template <typename T>
struct Choice {
    std::string_view name;
    T value;
};
constexpr Choice<render::Pins> kPinChoices[] = {{"9", render::Pins::nine}, {"24", render::Pins::twentyFour}};
constexpr Choice<render::PaperFeed> kPaperChoices[] = {{"continuous", render::PaperFeed::continuous},
                                                       {"sheet", render::PaperFeed::sheet}};

// The names of choices as a message lists them: "a, b or c".
template <typename Names>
std::string nameList(const Names& names) {
    std::string list;
    const std::size_t count = std::size(names);
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) list += i + 1 == count ? " or " : ", ";
        list += names[i];
    }
    return list;
}

template <typename T, std::size_t N>
std::string choiceNames(const Choice<T> (&choices)[N]) {
    std::string_view names[N];
    for (std::size_t i = 0; i < N; ++i) names[i] = choices[i].name;
    return nameList(names);
}

std::string codePageNames() {
    std::string_view names[std::size(kCodePageConverters)];
    for (std::size_t i = 0; i < std::size(kCodePageConverters); ++i) names[i] = kCodePageConverters[i].number;
    return nameList(names);
}

// The value of the choice named text, or none.
template <typename T, std::size_t N>
std::optional<T> chosen(const Choice<T> (&choices)[N], std::string_view text) {
    for (const Choice<T>& choice : choices) {
        if (choice.name == text) return choice.value;
    }
    return std::nullopt;
}

// "option '--name' takes a, b or c, not 'x'".
std::string notAChoice(const char* option, const std::string& names, const char* given) {
    return std::string("option '") + option + "' takes " + names + ", not '" + given + "'";
}

// Lengths --margin takes, by their unit; a bare number is in inches.
struct Unit {
    std::string_view suffix;
    double points;
};
constexpr Unit kUnits[] = {{"in", 72.0}, {"mm", 72.0 / 25.4}, {"pt", 1.0}, {"", 72.0}};

// The whole of text as a finite number, or false ("nan" and "inf" too, which no limit would catch).
bool number(const char* text, double& value) {
    char* end = nullptr;
    value = std::strtod(text, &end);
    return end != text && *end == '\0' && std::isfinite(value);
}

// A length such as "0.25", "0.25in", "6mm" or "18pt" in points, or false.
bool length(std::string_view text, double& points) {
    for (const Unit& unit : kUnits) {
        if (text.size() <= unit.suffix.size() || text.substr(text.size() - unit.suffix.size()) != unit.suffix) continue;
        double value = 0;
        if (!number(std::string(text.substr(0, text.size() - unit.suffix.size())).c_str(), value)) return false;
        points = value * unit.points;
        return true;
    }
    return false;
}

}  // namespace

Expected<RenderOptions> parseRenderOptions(int argc, char** argv) {
    RenderOptions options;
    opterr = 0;  // the messages are ours
    optind = 0;  // start afresh, even when parsed before
    int c;
    while ((c = getopt_long(argc, argv, kShortOptions, kLongOptions, nullptr)) != -1) {
        switch (c) {
        case 'o': options.output = optarg; break;
        case kFormat: options.format = optarg; break;
        case kFont:
            options.font = optarg;
            options.fontGiven = true;
            break;
        case kCard:
        case kPanels:
        case kSheet:
        case kStart: {
            const document::CardOption option = c == kCard     ? document::CardOption::card
                                                : c == kPanels ? document::CardOption::panels
                                                : c == kSheet  ? document::CardOption::sheet
                                                               : document::CardOption::start;
            const Expected<void> read = document::readCardOption(option, optarg, options.card);
            if (!read) return Unexpected(read.error());
            break;
        }
        case kCrop: options.crop = true; break;
        case 'h': options.help = true; break;
        case 'V': options.version = true; break;
        case kDpi:
            if (!number(optarg, options.dpi) || options.dpi < kLeastDpi || options.dpi > kMostDpi) {
                return Unexpected("option '--dpi' takes a number from 10 to 1200, not '" + std::string(optarg) + "'");
            }
            break;
        case kMargin:
            if (!length(optarg, options.margin) || options.margin < 0 || options.margin > kMostMargin) {
                return Unexpected("option '--margin' takes a length from 0 to 4in (such as 0.25in, 6mm or 18pt), not '" +
                                  std::string(optarg) + "'");
            }
            break;
        case kLook: {
            const std::optional<document::Look> look = document::lookNamed(optarg);
            if (!look) return Unexpected("option '--look' takes " + document::lookChoices() + ", not '" + std::string(optarg) + "'");
            options.look = *look;
            break;
        }
        case kPins: {
            const std::optional<render::Pins> pins = chosen(kPinChoices, optarg);
            if (!pins) return Unexpected(notAChoice("--pins", choiceNames(kPinChoices), optarg));
            options.pins = *pins;
            break;
        }
        case kPaper:
            options.paper = chosen(kPaperChoices, optarg);
            if (!options.paper) return Unexpected(notAChoice("--paper", choiceNames(kPaperChoices), optarg));
            break;
        case kPageLength: {
            double points = 0;
            if (!length(optarg, points) || points < kLeastPageLength || points > kMostPageLength) {
                return Unexpected("option '--page-length' takes a length from 1 to 22in (such as 11in, 12in or 297mm), not '" +
                                  std::string(optarg) + "'");
            }
            options.pageLength = points;
            break;
        }
        case kCodePage: {
            const std::optional<CodePage> page = codePageNumbered(optarg);
            if (!page) return Unexpected(notAChoice("--codepage", codePageNames(), optarg));
            options.codePage = *page;
            break;
        }
        default: return Unexpected(refusedOption(c, argv, kLongOptions));
        }
    }
    if (argc - optind > 1) return Unexpected("one input at most, not also '" + std::string(argv[optind + 1]) + "'");
    if (optind < argc) options.input = argv[optind];
    const Expected<void> card = document::checkCardRequest(options.card);
    if (!card) return Unexpected(card.error());
    return options;
}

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
           "                      a cassette card for each tape; STYLE is jcard (the\n"
           "                      default) or short\n"
           "      --panels=F,S,B  card panel heights: front, spine, back flap, each\n"
           "                      with its unit in, mm, cm or pt (2.5in,0.4in,0.6in)\n"
           "      --sheet=SHEET   card (a page the card's size, the default), letter\n"
           "                      or a4 (as many cards as fit)\n"
           "      --start=N       leave the first N card places of the first sheet empty\n"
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
