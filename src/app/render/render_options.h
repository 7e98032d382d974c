#pragma once
// The cassfold-render command line: its options, parsed, and its usage text.

#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "card/geometry/card_request.h"
#include "output/output_format.h"
#include "platform/files.h"
#include "render/look.h"
#include "render/page_builder.h"
#include "render/printer_profile.h"
#include "text/code_page.h"

// The paper's unprintable left edge when --margin is not given, and the most it takes, in points.
constexpr double kDefaultMargin = 18.0;  // 0.25 inch
constexpr double kMostMargin = 288.0;    // 4 inches
// The form lengths --page-length takes, in points: 1 to 22 inches.
constexpr double kLeastPageLength = 72.0;
constexpr double kMostPageLength = 22 * 72.0;
// The typeface when --font is not given.
constexpr const char* kDefaultRenderFont = "DejaVu Sans Mono";
// The card's typeface when --font is not given: proportional, with fontconfig's fallbacks.
constexpr const char* kDefaultCardFont = "DejaVu Sans";

// What the cassfold-render command line asks for. What drawing uses of it
// crosses to the drawing modules as a DrawingJob (app/render/drawing_module.h),
// which must carry every such field.
struct RenderOptions {
    std::string input = kStandardStreamName;   // the ESC/P stream; "-" is standard input
    std::string output = kStandardStreamName;  // the document; "-" is standard output
    std::string format;                        // as given by --format; empty: from the output's name
    double dpi = document::kDefaultPngDpi;     // PNG pixels per inch
    std::string font = kDefaultRenderFont;     // fontconfig family name
    bool fontGiven = false;                    // --font was given
    document::CardRequest card;
    bool crop = false;                         // cut pages to what is printed, with cut marks
    double margin = kDefaultMargin;            // points from the paper's edge to the first column
    document::Look look = document::Look::clean;  // how characters and graphics are drawn
    render::Pins pins = render::Pins::nine;    // the printer's head
    std::optional<render::PaperFeed> paper;    // as given by --paper; none: the head's own paper
    std::optional<double> pageLength;          // the power-on form length in points; none: 11 inches
    CodePage codePage = CodePage::pc437;       // what the character tables hold at power-on
    std::string labelOption;                   // the first option given that a card has no use for, as "--look"
    bool calibration = false;                  // --calibration: the calibration page, no input
    bool duplex = false;                       // --duplex: the calibration page's back page too
    std::optional<std::string> queue;          // -d: the print queue the calibration page goes to
    std::optional<std::string> printerProfile; // --printer-profile: the queue whose correction applies
    bool noCorrection = false;                 // --no-correction: no printer's correction at all
    std::vector<std::string> given;            // the long names of the options given, in order
    bool help = false;
    bool version = false;
};

// Reads the options and the one optional input name of argv, or gives a
// one-line reason why the command line is wrong: an unknown option, a
// missing or malformed option value, a second input name, a card option
// without --card, an option for printer streams with --card, or a --start
// past the sheet's slots; with --calibration, an input, --card, a paper that
// is not letter or a4, or an option for labels or cards; -d or --duplex
// without --calibration, -d with -o or with a --format other than pdf,
// --printer-profile with --no-correction.
std::expected<RenderOptions, std::string> parseRenderOptions(int argc, char** argv);
// The --help text.
std::string renderUsageText();
// The paper the calibration page is drawn for: --sheet's, letter when not given.
document::SheetStyle calibrationSheet(const RenderOptions& options);
