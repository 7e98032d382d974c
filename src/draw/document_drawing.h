#pragma once

#include <string>

#include "document/look.h"
#include "document/output_format.h"
#include "output/sink.h"
#include "render/page_model.h"
#include "text/expected.h"

namespace draw {

// Resolution of a PNG when none is asked for.
constexpr double kDefaultDpi = 300.0;

// How a document is drawn.
struct DrawSettings {
    document::OutputFormat format = document::OutputFormat::pdf;
    double dpi = kDefaultDpi;        // PNG only: pixels per inch
    std::string family;             // the font family, as chooseFont found it
    bool crop = false;              // cut each page to its printed extent, with cut marks
    document::Look look = document::Look::clean;  // outlines, or the dots a print head strikes
};

// Draws document in settings.format into out: a PDF of every page with
// its text as text, or an SVG or PNG of the first page. Any other format
// fails, as does a document without pages. Gives why it failed, as one
// line; out is not committed either way.
Expected<void> drawDocument(const render::Document& document, const DrawSettings& settings, Sink& out);

}  // namespace draw
