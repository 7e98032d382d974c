/*
 * Checks how the output format is chosen from the format option and the output name, with the
 * exact error text when neither settles it, and that format names convert to formats and back.
 */
#include "render/output_format.h"

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(OutputFormat, FromTheOptionOrTheName) {
    struct FormatCase {
        std::string option;
        std::string output;
        render::OutputFormat format;
        std::string error;
    };
    // A given option wins over the extension, and both ignore case. Without an option, only the
    // last extension counts, a name that is nothing but .pdf has none, and - means PDF.
    const FormatCase cases[] = {
        {"", "label.pdf", render::OutputFormat::pdf, ""},
        {"", "dir.x/Label.PNG", render::OutputFormat::png, ""},
        {"", "label.svg", render::OutputFormat::svg, ""},
        {"", "label.prn", render::OutputFormat::escp, ""},
        {"", "-", render::OutputFormat::pdf, ""},
        {"svg", "-", render::OutputFormat::svg, ""},
        {"PNG", "label.pdf", render::OutputFormat::png, ""},
        {"escp", "label", render::OutputFormat::escp, ""},
        {"", ".pdf", render::OutputFormat::unknown,
         "cannot tell the format of .pdf from its extension (use --format=pdf, png, svg or escp)"},
        {"", "label.pdf.txt", render::OutputFormat::unknown,
         "cannot tell the format of label.pdf.txt from its extension (use --format=pdf, png, svg or escp)"},
        {"prn", "label.prn", render::OutputFormat::unknown, "unknown format 'prn' (use pdf, png, svg or escp)"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.option + " " + c.output);
        // Fresh for each case, so a successful choice must leave it empty.
        std::string error;
        EXPECT_EQ(render::chooseFormat(c.option, c.output, error), c.format);
        EXPECT_EQ(error, c.error);
    }
}

TEST(OutputFormat, NamesRoundTrip) {
    for (render::OutputFormat format : {render::OutputFormat::pdf, render::OutputFormat::png, render::OutputFormat::svg,
                                        render::OutputFormat::escp}) {
        EXPECT_EQ(render::formatNamed(render::formatName(format)), format);
    }
    // The word unknown is no selectable format; it gives the same result as a name that is not
    // recognised.
    EXPECT_EQ(render::formatNamed("unknown"), render::OutputFormat::unknown);
}

}  // namespace
