#pragma once
// Everything one cassfold run is asked to do, as one value.

#include <optional>
#include <string>
#include <vector>

#include "render/look.h"
#include "app/picture_preview.h"
#include "card/geometry/card_request.h"
#include "tape/charset.h"
#include "tape/tape_length.h"

// Printer destination used when none is given: the first parallel port.
constexpr const char* kDefaultPrinter = "/dev/lp0";

// Where the label goes.
struct OutputSettings {
    std::string printer = kDefaultPrinter;  // device or file that receives the label; "-" is standard output
    bool printerNamed = false;              // -P was given
    std::optional<std::string> queue;       // -d: the print queue instead (empty: the default queue)
    std::optional<std::string> output;      // -o: the document the label is rendered to; "-" is standard output
    std::string format;                     // --format: the document's format; empty: from -o's extension
    std::optional<document::Look> look;     // --look: how the document is drawn; clean when not given
    std::optional<std::string> dpi;         // --dpi: a PNG's pixels per inch, as given (checked)
    std::optional<std::string> printerProfile;  // --printer-profile: the queue whose correction a document gets
    bool noCorrection = false;              // --no-correction: a document for a queue without its correction
};

// What one run of cassfold is asked to make and where it goes: every
// setting of the job in one value, handed whole to the driver.
struct RunSettings {
    std::vector<std::string> sideFiles;    // the side files named, side A first; the others are asked for
    bool answerYes = false;                // print without asking
    Charset charset = Charset::automatic;  // how side files are read
    std::optional<TapeLength> tape;        // --tape: the cassette the sides must fit; nothing without the option
    OutputSettings output;
    document::CardRequest card;            // --card: a cassette card instead of the label
    bool batch = false;                    // --batch: every side file is one tape's card, no dialogue
    std::optional<std::string> font;       // --font: the card's typeface
    PreviewMode preview = PreviewMode::automatic;  // --preview: whether a picture follows the text preview
};
