/*
 * Checks how the output format is picked from a format option and an output name, and that format
 * names convert back to their formats. chooseFormat gives either a format or the complete message
 * for the user, so the failing rows compare whole texts.
 */
#include "output/output_format.h"

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(OutputFormat, FromTheOptionOrTheName) {
    struct FormatCase {
        std::string option;
        std::string output;
        document::OutputFormat format;
        std::string error;
    };
    // A given option wins over the name: PNG with label.pdf gives png. Otherwise the last
    // extension decides, whatever its case, and "-" means pdf. A bare ".pdf" counts as a name
    // without an extension. "prn" is known as an extension for escp but not as an option.
    const FormatCase cases[] = {
        {"", "label.pdf", document::OutputFormat::pdf, ""},
        {"", "dir.x/Label.PNG", document::OutputFormat::png, ""},
        {"", "label.svg", document::OutputFormat::svg, ""},
        {"", "label.prn", document::OutputFormat::escp, ""},
        {"", "-", document::OutputFormat::pdf, ""},
        {"svg", "-", document::OutputFormat::svg, ""},
        {"PNG", "label.pdf", document::OutputFormat::png, ""},
        {"escp", "label", document::OutputFormat::escp, ""},
        {"", ".pdf", document::OutputFormat::unknown,
         "cannot tell the format of .pdf from its extension (use --format=pdf, png, svg or escp)"},
        {"", "label.pdf.txt", document::OutputFormat::unknown,
         "cannot tell the format of label.pdf.txt from its extension (use --format=pdf, png, svg or escp)"},
        {"prn", "label.prn", document::OutputFormat::unknown, "unknown format 'prn' (use pdf, png, svg or escp)"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.option + " " + c.output);
        const std::expected<document::OutputFormat, std::string> chosen = document::chooseFormat(c.option, c.output);
        // An empty error marks a row that must succeed; the format of a failing row is not
        // compared.
        if (c.error.empty()) {
            ASSERT_TRUE(chosen) << chosen.error();
            EXPECT_EQ(*chosen, c.format);
        } else {
            ASSERT_FALSE(chosen);
            EXPECT_EQ(chosen.error(), c.error);
        }
    }
}

TEST(OutputFormat, NamesRoundTrip) {
    for (document::OutputFormat format : {document::OutputFormat::pdf, document::OutputFormat::png, document::OutputFormat::svg,
                                        document::OutputFormat::escp}) {
        EXPECT_EQ(document::formatNamed(document::formatName(format)), format);
    }
    // The word is no way to ask for a real format.
    EXPECT_EQ(document::formatNamed("unknown"), document::OutputFormat::unknown);
}

}  // namespace
