#pragma once
// The card of the sides being edited, drawn by the card program, and how they fit the tape.

#include <array>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "card/geometry/card_request.h"
#include "platform/files.h"
#include "tape/tape.h"
#include "tape/tape_length.h"

// One side's text from the page, read as the bytes of a side file.
class TextByteSource : public ByteSource {
public:
    explicit TextByteSource(std::string_view text) : text_(text) {}
    ReadResult read(char* buffer, std::size_t capacity) override;

private:
    std::string_view text_;
    std::size_t next_ = 0;
};

// What a helper program said on its standard error, a line each, the empty
// ones left out and "PROGRAM: " taken off where a line starts with it
// (nothing is taken off when program is empty).
std::vector<std::string> linesSaid(std::string_view said, std::string_view program);

// What the page shows of its two texts.
struct EditChoices {
    document::CardRequest card;       // style and sheet
    std::optional<std::string> font;  // the card's typeface; the card program's own when none
    TapeLength tape;                  // none: the totals alone
};

// The two texts read as side files are read: side A's text (which may carry
// side B after a "/sideb" line) and side B's; named after sideAName.
document::Tape tapeOfTexts(const std::string& sideAName, const std::array<std::string, 2>& texts);

// How the sides of tape fit choices.tape, as the preview line says it
// ("Side A 28:41 of 30:00, 1:19 left   Side B ..."), and the warnings of the sides that run over.
struct FitReport {
    std::string line;
    std::vector<std::string> overruns;
};
FitReport fitOf(const document::Tape& tape, TapeLength length);

// A document the card program drew, and what it said on the way.
struct DrawnCard {
    std::string bytes;                  // the document
    std::vector<std::string> warnings;  // its lines, without its name in front
};

// Draws tape with the card program at program, as format ("svg", "pdf" or
// "png"), in a private folder of its own; the document, or why it could not
// be drawn (with what the program said).
std::expected<DrawnCard, std::string> drawCard(const std::string& program, const document::Tape& tape,
                                               const EditChoices& choices, const std::string& format);

// The side texts cassfold-import (at program) makes of source, a playlist,
// CUE sheet, audio file or folder on this machine, shared to fit tape; or
// why not, in the importer's words.
struct ImportedSides {
    std::array<std::string, 2> texts;   // side A, side B
    std::vector<std::string> warnings;  // what the importer said on the way, its name taken off
};
std::expected<ImportedSides, std::string> importSides(const std::string& program, const std::string& source,
                                                                   TapeLength tape);

// The importer's path, beside this program; or why it is not there.
std::expected<std::string, std::string> findImporter();

// The path of the program that draws the card, cassfold-render, beside
// this program with its card module where it looks for it; or why not.
std::expected<std::string, std::string> findCardProgram();
