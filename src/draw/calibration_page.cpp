#include "draw/calibration_page.h"

#include <cmath>
#include <string>

#include <cairo.h>

#include "draw/document_surface.h"

namespace draw {

namespace {

constexpr double kPointsPerMillimetre = 72.0 / 25.4;
constexpr double kMillimetresPerInch = 25.4;
constexpr const char* kFamily = "DejaVu Sans";
constexpr double kTextSize = 8.0;          // points
constexpr double kSquareLabelSize = 11.0;  // points
// The rulers: a line outside the squares' top and left sides, ticks on its
// outer side in millimetres and on its inner side in eighths of an inch;
// the left one stands further out, for its inch labels.
constexpr double kAcrossGap = 10.0;
constexpr double kDownGap = 14.0;
constexpr double kAcrossLength = 150.0;
constexpr double kDownLength = 210.0;
constexpr double kShortTick = 1.5;
constexpr double kMiddleTick = 2.5;
constexpr double kLongTick = 4.0;
constexpr double kInstructionsLeft = 30.0;
constexpr double kFirstInstructionTop = 22.0;
constexpr double kInstructionSpacing = 5.0;
constexpr double kInchSquare = 4 * kMillimetresPerInch;

// The page is drawn in millimetres, on top of the correction's matrix.
void line(cairo_t* context, double x1, double y1, double x2, double y2) {
    cairo_move_to(context, x1, y1);
    cairo_line_to(context, x2, y2);
}

enum class Anchor { left, centre, right };

// text with its baseline at y, anchored at x, in size points.
void text(cairo_t* context, double x, double y, const std::string& words, double size, Anchor anchor = Anchor::left) {
    cairo_set_font_size(context, size / kPointsPerMillimetre);
    cairo_text_extents_t extents{};
    cairo_text_extents(context, words.c_str(), &extents);
    const double width = extents.x_advance;
    const double start = anchor == Anchor::left ? x : anchor == Anchor::centre ? x - width / 2 : x - width;
    cairo_move_to(context, start, y);
    cairo_show_text(context, words.c_str());
}

// The marks kCalibrationMarkDistance from the top and left edges, and the line of instructions above the rulers.
void drawEdgeMarks(cairo_t* context) {
    constexpr double distance = document::kCalibrationMarkDistance;
    line(context, kEdgeMarkStart, distance, kEdgeMarkStart + kEdgeMarkLength, distance);
    line(context, distance, kEdgeMarkStart, distance, kEdgeMarkStart + kEdgeMarkLength);
    cairo_stroke(context);
    text(context, kEdgeMarkStart + kEdgeMarkLength + 2, distance + 1, "10 mm from the top edge", kTextSize);
    cairo_save(context);
    cairo_translate(context, distance + 1, kEdgeMarkStart + kEdgeMarkLength + 2);
    cairo_rotate(context, M_PI / 2);
    text(context, 0, 0, "10 mm from the left edge", kTextSize);
    cairo_restore(context);
}

// A tick of a ruler every step from the start along length, long every
// fifth or tenth; outward is the side the ticks stand on (-1 or 1).
struct Ruler {
    double step;
    int middleEvery;
    int longEvery;
};
constexpr Ruler kMillimetreRuler{1.0, 5, 10};
constexpr Ruler kInchRuler{kMillimetresPerInch / 8, 4, 8};

double tickLength(const Ruler& ruler, int i) {
    if (i % ruler.longEvery == 0) return kLongTick;
    if (i % ruler.middleEvery == 0) return kMiddleTick;
    return kShortTick;
}

// The rulers along the top (across) and the left (down) of the squares, read from their corner.
void drawRulers(cairo_t* context) {
    const double acrossY = kSquareTop - kAcrossGap;
    const double downX = kSquareLeft - kDownGap;
    line(context, kSquareLeft, acrossY, kSquareLeft + kAcrossLength, acrossY);
    line(context, downX, kSquareTop, downX, kSquareTop + kDownLength);
    for (const auto& [ruler, side] : {std::pair{kMillimetreRuler, -1.0}, std::pair{kInchRuler, 1.0}}) {
        for (int i = 0; i * ruler.step <= kAcrossLength + 1e-9; ++i) {
            const double x = kSquareLeft + i * ruler.step;
            line(context, x, acrossY, x, acrossY + side * tickLength(ruler, i));
        }
        for (int i = 0; i * ruler.step <= kDownLength + 1e-9; ++i) {
            const double y = kSquareTop + i * ruler.step;
            line(context, downX, y, downX + side * tickLength(ruler, i), y);
        }
    }
    cairo_stroke(context);
    for (int mm = 0; mm <= kAcrossLength; mm += 10) {
        text(context, kSquareLeft + mm, acrossY - kLongTick - 1, std::to_string(mm), kTextSize, Anchor::centre);
    }
    for (int mm = 10; mm <= kDownLength; mm += 10) {
        text(context, downX - kLongTick - 1, kSquareTop + mm + 1, std::to_string(mm), kTextSize, Anchor::right);
    }
    for (int inch = 1; inch * kMillimetresPerInch <= kAcrossLength; ++inch) {
        text(context, kSquareLeft + inch * kMillimetresPerInch, acrossY + kLongTick + 3, std::to_string(inch) + " in",
             kTextSize, Anchor::centre);
    }
    for (int inch = 1; inch * kMillimetresPerInch <= kDownLength; ++inch) {
        text(context, downX + kLongTick + 1, kSquareTop + inch * kMillimetresPerInch + 1, std::to_string(inch) + " in",
             kTextSize);
    }
}

void drawSquares(cairo_t* context) {
    constexpr double square = document::kCalibrationSquare;
    cairo_rectangle(context, kSquareLeft, kSquareTop, square, square);
    cairo_rectangle(context, kSquareLeft, kInchSquareTop, kInchSquare, kInchSquare);
    cairo_stroke(context);
    text(context, kSquareLeft + square / 2, kSquareTop + square / 2, "100 mm", kSquareLabelSize, Anchor::centre);
    text(context, kSquareLeft + kInchSquare / 2, kInchSquareTop + kInchSquare / 2, "4 in", kSquareLabelSize,
         Anchor::centre);
}

void drawInstructions(cairo_t* context, const std::string* lines, int count) {
    for (int i = 0; i < count; ++i) {
        text(context, kInstructionsLeft, kFirstInstructionTop + i * kInstructionSpacing, lines[i], kTextSize);
    }
}

// Starts a page in millimetres with black lines of the page's stroke, its paper painted when it is pixels.
void startPage(DocumentSurface& surface) {
    cairo_t* context = surface.context();
    if (surface.raster()) {
        cairo_save(context);
        cairo_set_source_rgb(context, 1, 1, 1);
        cairo_paint(context);
        cairo_restore(context);
    }
    cairo_save(context);
    cairo_scale(context, kPointsPerMillimetre, kPointsPerMillimetre);
    cairo_set_source_rgb(context, 0, 0, 0);
    cairo_set_line_width(context, kStrokeWidth);
    cairo_set_line_cap(context, CAIRO_LINE_CAP_BUTT);
    cairo_select_font_face(context, kFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
}

}  // namespace

std::expected<void, std::string> drawCalibrationPage(const CalibrationPage& page, document::OutputFormat format, double dpi,
                                   const document::PrinterCorrection& correction, Sink& out) {
    if (!DocumentSurface::drawable(format)) {
        return std::unexpected(std::string("cannot draw a calibration page as ") + document::formatName(format));
    }
    DocumentSurface surface(format, page.width, page.height, dpi, out, correction);
    cairo_t* context = surface.context();
    startPage(surface);
    drawEdgeMarks(context);
    drawRulers(context);
    drawSquares(context);
    drawInstructions(context, page.instructions, 2);
    cairo_restore(context);
    if (page.twoSided && format == document::OutputFormat::pdf) {
        surface.showPage();
        surface.setBackPage(true);
        startPage(surface);
        drawEdgeMarks(context);
        drawInstructions(context, &page.backInstruction, 1);
        cairo_restore(context);
    }
    return surface.finish();
}

}  // namespace draw
