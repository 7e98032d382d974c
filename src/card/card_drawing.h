#pragma once
// Laid-out cards drawn onto the pages of a sheet, with its cut and fold marks.

#include <expected>
#include <string>
#include <vector>

#include "card/geometry/card_sheet.h"
#include "card/card_layout.h"
#include "card/cover_picture.h"
#include "draw/document_surface.h"
#include "output/sink.h"
#include "output/output_format.h"

namespace card {

// What to draw: laid-out cards placed one after another into the slots of
// sheet, the first `skipped` slots of the first page left empty.
struct CardSheets {
    document::SheetLayout sheet;
    int skipped = 0;
    std::vector<CardLayout> cards;
    // The pages these cards take.
    int pageCount() const;
};

// Draws the pages of sheets in format into sink: a PDF of every page (type
// as text, fonts embedded), or an SVG or a PNG at dpi of the first. Every
// page gets the sheet's cut and fold marks. A failure says why, as one
// line; sink is not finished either way.
std::expected<void, std::string> drawCardSheets(const CardSheets& sheets, document::OutputFormat format, double dpi, Sink& sink);

// Draws cards one by one as they are laid out, so that none need be kept:
// each into the next slot of sheet, the first `skipped` slots of the first
// page left empty, a page ended (with its marks) when the next card starts
// another. The format must be drawable (see draw::DocumentSurface); an SVG
// or PNG holds the first page, and cards past it are only counted.
class CardSheetDrawer {
public:
    // A drawer into sink, which must outlive it, for a sheet with at least one slot.
    CardSheetDrawer(const document::SheetLayout& sheet, int skipped, document::OutputFormat format, double dpi,
                    Sink& sink, const document::PrinterCorrection& correction = {});

    // Draws the next card in its place, with cover (when given) filling its
    // cover panel under the text, out to the bleed.
    void draw(const CardLayout& card, const CoverPicture* cover = nullptr);
    // Ends the last page and the document, as drawCardSheets does; a failure
    // when no card was drawn. sink is not finished either way.
    std::expected<void, std::string> finish();

private:
    // Holds a whole PDF in memory, for the pass that sets its print boxes.
    class HeldDocument : public Sink {
    public:
        void write(const char* bytes, std::size_t size) override { bytes_.append(bytes, size); }
        bool finish() override { return true; }
        const std::string& error() const override { return error_; }
        const std::string& bytes() const { return bytes_; }

    private:
        std::string bytes_;
        std::string error_;
    };

    // Ends the open page with the sheet's marks.
    void endPage();

    const document::SheetLayout& sheet_;
    Sink& out_;
    // A PDF with a bleed is held whole, for its TrimBox and BleedBox.
    bool printBoxes_;
    HeldDocument held_;
    int skipped_;
    draw::DocumentSurface surface_;
    bool onePage_;    // the format holds the first page only
    int cards_ = 0;   // cards drawn or counted so far
    int page_ = -1;   // the page open for drawing; -1 before the first
};

}  // namespace card
