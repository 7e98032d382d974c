#pragma once

// The interface of cassfold-render's two drawing modules: labels with cairo, cards with Pango.

#include <optional>
#include <string>
#include <type_traits>

#include "app/render/render_options.h"
#include "card/geometry/card_geometry.h"
#include "card/geometry/card_request.h"
#include "card/geometry/card_sheet.h"
#include "render/look.h"
#include "render/page_builder.h"
#include "render/printer_profile.h"
#include "text/code_page.h"

// Each module is a shared object that holds all of one drawing's libraries
// and is loaded only by a run that draws with it, so that a label never
// loads Pango and cassfold-render itself starts with the C library alone.
// Only plain values cross the interface (numbers, enumerations, C strings
// and the card geometry's tables), so the program and a module may each
// carry a C++ runtime of their own.

// File names of the modules, looked for next to the program and then in
// the program's installed module folder.
constexpr const char* kLabelModuleFile = "cassfold-label.so";
using document::kCardModuleFile;
// The one symbol each module exports; the number changes with the interface.
constexpr const char* kDrawSymbol = "cassfold_draw_v1";

// One run as the command line asked for it, read once by cassfold-render.
struct DrawingJob {
    const char* input;   // the stream or the tape text; "-" is standard input
    const char* output;  // the document; "-" is standard output
    const char* format;  // as given by --format; empty: from the output's name
    double dpi;
    const char* font;    // the family asked for; null: the drawing's own
    // The label's printer and paper.
    bool crop;
    double margin;
    document::Look look;
    render::Pins pins;
    std::optional<render::PaperFeed> paper;
    std::optional<double> pageLength;
    CodePage codePage;
    // The card's shape and sheet.
    document::CardShape shape;
    document::SheetStyle sheet;
    bool sheetGiven;   // --sheet was given (the calibration page's paper, too)
    int start;
    const char* link;  // the address every card's QR code gives; null: each tape's own
    // The calibration page, which reads no input, and the printer's correction.
    bool calibration;
    bool duplex;
    const char* queue;           // the print queue the calibration page goes to; null: none
    const char* printerProfile;  // the queue whose correction applies; null: none named
    bool noCorrection;
    const char* cover;  // the picture on every card's front; null: each tape's own
};

// It crosses as it is, so it holds nothing that owns memory.
static_assert(std::is_trivially_copyable_v<DrawingJob>);

extern "C" {
// Draws job: reads its input, writes its document and says on standard
// error what cassfold-render says; returns the exit status.
using DrawFunction = int (*)(const DrawingJob* job);
}

// The job options asks for; it points into options, which must outlive it.
DrawingJob drawingJob(const RenderOptions& options);
// The options job was made from.
RenderOptions renderOptionsOf(const DrawingJob& job);

// Draws options with the module of file, which draws what draws names
// ("labels", "cards"), and returns its exit status; or, when the module is
// missing or cannot be loaded, says why on err as one line (the places
// looked at, else the file and the reason) and returns kExitFailure.
int drawWithModule(const char* file, const char* draws, const RenderOptions& options, std::ostream& err);
