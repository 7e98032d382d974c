// cassfold -o: the label rendered into a document by cassfold-render, alone
// or beside the printer, and read back with poppler's pdftotext.

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "e2e/program_run.h"
#include "support/png_chunks.h"

namespace {

namespace fs = std::filesystem;

const std::string kBanner = "cassfold program version 1.2\n";

class LabelOutputTest : public ScratchTest {
protected:
    // cassfold on the bundled example tape with the given options, answering y.
    ProgramResult runExample(std::vector<std::string> options, const std::string& program = CASSFOLD_BINARY) const {
        const std::string examples = std::string(CASSFOLD_SOURCE_DIR) + "/examples/";
        std::vector<std::string> command{program};
        command.insert(command.end(), options.begin(), options.end());
        command.insert(command.end(), {examples + "side-a.txt", examples + "side-b.txt"});
        return runCommand(dir_, command, "y");
    }

    // The PDF's text as pdftotext gives it, in reading order.
    std::string pdfText(const std::string& name) const {
        const ProgramResult text = runCommand(dir_, {"pdftotext", name, "-"}, "");
        EXPECT_EQ(text.status, 0) << text.err;
        return text.out;
    }

    // Names in the scratch folder, hidden ones included, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir_)) found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }
};

// The document that cassfold -o makes has the same text as the one
// cassfold-render makes from the printer file cassfold -P writes.
TEST_F(LabelOutputTest, PdfHasTheTextOfThePrinterFile) {
    const ProgramResult rendered = runExample({"-o", "label.pdf"});
    ASSERT_EQ(rendered.status, 0) << rendered.err;
    EXPECT_EQ(rendered.err, "");
    EXPECT_EQ(rendered.out.rfind(kBanner, 0), 0u);
    ASSERT_EQ(runExample({"-P", "label.prn"}).status, 0);
    const ProgramResult fromFile =
        runCommand(dir_, {CASSFOLD_RENDER_BINARY, "--crop", "-o", "from-file.pdf", "label.prn"}, "");
    ASSERT_EQ(fromFile.status, 0) << fromFile.err;
    const std::string text = pdfText("label.pdf");
    EXPECT_NE(text.find("The Night Rollers"), std::string::npos) << text;
    EXPECT_NE(text.find("Goodnight, Boulevard"), std::string::npos) << text;
    EXPECT_EQ(text, pdfText("from-file.pdf"));
    EXPECT_EQ(names(), (std::vector<std::string>{"from-file.pdf", "label.pdf", "label.prn"}));
}

TEST_F(LabelOutputTest, PrinterAndDocumentTogether) {
    ASSERT_EQ(runExample({"-P", "alone.prn"}).status, 0);
    const ProgramResult both = runExample({"-o", "label.pdf", "-P", "label.prn"});
    ASSERT_EQ(both.status, 0) << both.err;
    EXPECT_EQ(readFile(path("label.prn")), readFile(path("alone.prn")));
    EXPECT_NE(pdfText("label.pdf").find("Summer Drive Mix 1987"), std::string::npos);
}

TEST_F(LabelOutputTest, FormatFromTheExtensionOrTheOption) {
    ASSERT_EQ(runExample({"-P", "label.prn"}).status, 0);
    struct FormatCase {
        std::vector<std::string> options;
        std::string file;
        std::string start;
    };
    const std::vector<FormatCase> cases = {
        {{"-o", "label.png"}, "label.png", "\x89PNG\r\n\x1a\n"},
        {{"-o", "label.svg"}, "label.svg", "<?xml"},
        {{"--output=label.PDF"}, "label.PDF", "%PDF-"},
        {{"-o", "label.out", "--format=svg"}, "label.out", "<?xml"},
        {{"-o", "copy.prn"}, "copy.prn", readFile(path("label.prn"))},
        {{"-o", "raw.bin", "--format=escp"}, "raw.bin", readFile(path("label.prn"))},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.options));
        const ProgramResult result = runExample(c.options);
        ASSERT_EQ(result.status, 0) << result.err;
        const std::string document = readFile(path(c.file));
        EXPECT_EQ(document.substr(0, c.start.size()), c.start);
    }
}

// A PNG says its resolution, the one asked for with --dpi or 300 by default,
// and has the pixels that take: the label's width at twice the dpi is
// twice the pixels.
TEST_F(LabelOutputTest, APictureIsDrawnAtItsResolutionAndSaysIt) {
    struct DpiCase {
        std::vector<std::string> options;
        std::string file;
        double dpi;
    };
    const DpiCase cases[] = {
        {{"-o", "label.png"}, "label.png", 300},
        {{"-o", "label.png", "--dpi=150"}, "label.png", 150},
        {{"--dpi=75", "-o", "label.out", "--format=png"}, "label.out", 75},
    };
    std::optional<double> widthPerDpi;
    for (const DpiCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.options));
        const ProgramResult result = runExample(c.options);
        ASSERT_EQ(result.status, 0) << result.err;
        const std::string png = readFile(path(c.file));
        const std::optional<double> dpi = png_chunks::dotsPerInch(png);
        ASSERT_TRUE(dpi);
        EXPECT_NEAR(*dpi, c.dpi, 0.02);
        const double perDpi = png_chunks::bigEndian(png, 16) / c.dpi;
        if (widthPerDpi) {
            EXPECT_NEAR(perDpi, *widthPerDpi, 0.02);
        }
        widthPerDpi = perDpi;
    }
    const ProgramResult pdf = runExample({"-o", "label.pdf", "--dpi=150"});
    EXPECT_EQ(pdf.status, 2);
    EXPECT_EQ(pdf.err.rfind("cassfold: option '--dpi' is for a PNG: '-o FILE.png' or '-o FILE --format=png'\n", 0), 0u)
        << pdf.err;
    EXPECT_FALSE(exists("label.pdf"));
}

// With -o -, the document is all there is on standard output.
TEST_F(LabelOutputTest, StandardOutputTakesTheDocumentAndTheDialogueMoves) {
    const ProgramResult result = runExample({"-o", "-"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out.substr(0, 5), "%PDF-");
    EXPECT_EQ(result.err.rfind(kBanner, 0), 0u);
    EXPECT_NE(result.err.find("Is this ok? [y/n]?"), std::string::npos);
    writeFile(path("piped.pdf"), result.out);
    EXPECT_NE(pdfText("piped.pdf").find("The Night Rollers"), std::string::npos);

    const ProgramResult raw = runExample({"-o", "-", "--format=escp"});
    ASSERT_EQ(raw.status, 0);
    ASSERT_EQ(runExample({"-P", "label.prn"}).status, 0);
    EXPECT_EQ(raw.out, readFile(path("label.prn")));
}

TEST_F(LabelOutputTest, AnswerNoRendersNothing) {
    const std::string examples = std::string(CASSFOLD_SOURCE_DIR) + "/examples/";
    const ProgramResult result = runCommand(
        dir_, {CASSFOLD_BINARY, "-o", "label.pdf", examples + "side-a.txt", examples + "side-b.txt"}, "n");
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(names().empty());
}

TEST_F(LabelOutputTest, FailuresAreOneLine) {
    struct FailureCase {
        std::vector<std::string> options;
        int status;
        std::string err;
        bool dialogue;  // whether the dialogue ran before the failure
    };
    const std::vector<FailureCase> cases = {
        {{"-o", "label.doc"}, 1, "cassfold: cannot tell the format of label.doc from its extension (use --format=pdf, png, svg or escp)\n", false},
        {{"-o", "label.pdf", "--format=tiff"}, 1, "cassfold: unknown format 'tiff' (use pdf, png, svg or escp)\n", false},
        {{"--format=pdf"}, 2, "cassfold: option '--format' needs '-o FILE' or '-d QUEUE'\nTry 'cassfold --help' for more information.\n", false},
        {{"-o", "nowhere/label.pdf"}, 1, "cassfold: cannot create nowhere/label.pdf: No such file or directory\n", true},
        {{"-o", "nowhere/label.png", "-P", "label.prn"}, 1, "cassfold: cannot create nowhere/label.png: No such file or directory\n", true},
        // Printer bytes in a file are written as cassfold-render writes them, and fail alike.
        {{"-o", "nowhere/label.prn"}, 1, "cassfold: cannot create nowhere/label.prn: No such file or directory\n", true},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.options));
        const ProgramResult result = runExample(c.options);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(result.out.rfind(kBanner, 0) == 0, c.dialogue);
        for (const std::string& name : names()) EXPECT_EQ(name, "label.prn");  // no document, whole or in part
    }
}

// A cassfold with no cassfold-render beside it says so before the dialogue;
// it looks nowhere else, such as the folder it was built to be installed in.
TEST_F(LabelOutputTest, MissingRendererIsOneLine) {
    fs::create_directory(path("alone"));
    const std::string program = path("alone/cassfold");
    fs::copy_file(CASSFOLD_BINARY, program);
    fs::permissions(program, fs::perms::owner_all);
    const ProgramResult result = runExample({"-o", "label.pdf"}, program);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "cassfold: cannot render label.pdf: cassfold-render is not next to cassfold (" + path("alone") + ")\n");
    EXPECT_EQ(result.out, "");
    // The printer bytes need no renderer.
    EXPECT_EQ(runExample({"-o", "label.prn"}, program).status, 0);
}

}  // namespace
