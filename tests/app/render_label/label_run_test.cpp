/*
 * Runs runLabelRender from a byte source to a sink, both in memory or made up by the test, and
 * checks the exit status, the exact text on the error stream and whether the output was delivered.
 * Warnings leave the run a success with its output delivered; failures give one line and deliver
 * nothing. The output name in the options serves to choose the format and to word messages, while
 * the bytes go to the sink passed in.
 */
#include "app/render_label/label_run.h"

#include <cerrno>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/render/render_status.h"
#include "support/fakes.h"
#include "support/font_libraries_environment.h"
#include "support/sink_fakes.h"

namespace {

// A short stream: reset, a line of text, a form feed and a second page.
const std::string kTwoPages = "\x1b@Side A\r\n\fSide B\n";

// Renders stream, read from memory in pieces of the given size.
int renderStream(const RenderOptions& options, const std::string& stream, Sink& out, std::ostream& err,
                 std::size_t piece = 4096) {
    MemoryByteSource input(stream, piece);
    return runLabelRender(options, input, out, err);
}

// An empty format leaves the choice to the output name; the other options keep their defaults.
RenderOptions optionsFor(const std::string& output, const std::string& format = "") {
    RenderOptions options;
    options.output = output;
    options.format = format;
    return options;
}

struct FormatCase {
    std::string output;
    std::string format;
    std::string start;  // how the document begins
};

TEST(RunLabelRender, FormatFromTheOptionOrTheName) {
    // The option wins over the extension, so label.pdf with png gives a PNG. Case does not matter
    // in either, and \"-\", which has no extension, gives a PDF. For prn and ESCP the expected
    // start is the entire input, so those rows check that the stream comes through unchanged from
    // its first byte.
    const FormatCase cases[] = {
        {"label.pdf", "", "%PDF-"},
        {"LABEL.PNG", "", "\x89PNG"},
        {"label.svg", "", "<?xml"},
        {"label.prn", "", kTwoPages},
        {"-", "", "%PDF-"},
        {"-", "svg", "<?xml"},
        {"label.pdf", "png", "\x89PNG"},
        {"label", "ESCP", kTwoPages},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.output + " " + c.format);
        MemorySink out;
        std::ostringstream err;
        EXPECT_EQ(renderStream(optionsFor(c.output, c.format), kTwoPages, out, err), kExitSuccess);
        // Compares just the opening bytes; an output shorter than the expected start also fails.
        EXPECT_EQ(out.bytes().compare(0, c.start.size(), c.start), 0);
        EXPECT_TRUE(out.delivered());
        // Two pages go into a PDF whole; a PNG or SVG warns that it holds the first.
        const bool onePage = c.start.rfind("\x89PNG", 0) == 0 || c.start == "<?xml";
        EXPECT_EQ(err.str(), onePage ? "cassfold-render: warning: the stream has 2 pages; " +
                                           std::string(c.start == "<?xml" ? "svg" : "png") +
                                           " holds the first (a PDF holds them all)\n"
                                     : "");
    }
}

TEST(RunLabelRender, FailuresAreOneLineAndCommitNothing) {
    struct FailureCase {
        const char* name;
        RenderOptions options;
        std::string commitError;  // what the file reports on commit
        std::string message;
    };
    // The first three rows fail while the format is being chosen. In the last the format is fine
    // and the sink reports the error, which must appear once, after the program's name. No such
    // directory is needed, as the name is only text here.
    const FailureCase cases[] = {
        {"unknown format", optionsFor("x.pdf", "tiff"), "", "cassfold-render: unknown format 'tiff' (use pdf, png, svg or escp)\n"},
        {"unknown extension", optionsFor("label.doc"), "",
         "cassfold-render: cannot tell the format of label.doc from its extension (use --format=pdf, png, svg or escp)\n"},
        {"no extension", optionsFor("label"), "",
         "cassfold-render: cannot tell the format of label from its extension (use --format=pdf, png, svg or escp)\n"},
        {"output fails", optionsFor("full/label.pdf"), "cannot write full/label.pdf: No space left on device",
         "cassfold-render: cannot write full/label.pdf: No space left on device\n"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySink out;
        if (!c.commitError.empty()) out.failWith(c.commitError);
        std::ostringstream err;
        EXPECT_EQ(renderStream(c.options, kTwoPages, out, err), kExitFailure);
        EXPECT_EQ(err.str(), c.message);
        EXPECT_FALSE(out.delivered());
    }
}

TEST(RunLabelRender, MissingFontFallsBackWithAWarning) {
    RenderOptions options = optionsFor("label.pdf");
    options.font = "No Such Font 9x";
    MemorySink out;
    std::ostringstream err;
    EXPECT_EQ(renderStream(options, "text\n", out, err), kExitSuccess);
    EXPECT_EQ(err.str(), "cassfold-render: warning: font 'No Such Font 9x' not found; using DejaVu Sans Mono\n");
    EXPECT_TRUE(out.delivered());
}

TEST(RunLabelRender, StreamPastThePageLimitIsCutWithAWarning) {
    MemorySink out;
    std::ostringstream err;
    // The 1001 form feeds put the x on page 1002, beyond the limit of 1000, so there is something
    // to leave out.
    EXPECT_EQ(renderStream(optionsFor("label.pdf"), std::string(1001, '\f') + "x", out, err), kExitSuccess);
    EXPECT_EQ(err.str(), "cassfold-render: warning: the stream goes on past 1000 pages; the rest is left out\n");
    EXPECT_TRUE(out.delivered());
}

// A stream that never ends, as `yes` writes one: a line after line.
class EndlessLines : public ByteSource {
public:
    ReadResult read(char* buffer, std::size_t capacity) override {
        for (std::size_t i = 0; i < capacity; ++i) buffer[i] = i % 2 == 0 ? 'y' : '\n';
        // Returns an even count so that each piece ends on a newline and the next can start with y
        // again: a capacity of 4095 yields 4094 bytes.
        return capacity - capacity % 2;
    }
};

TEST(RunLabelRender, AnEndlessStreamIsNotReadPastThePageLimit) {
    EndlessLines input;
    MemorySink out;
    std::ostringstream err;
    // The source has no end, so this call returns only if reading stops at the page limit.
    EXPECT_EQ(runLabelRender(optionsFor("label.svg"), input, out, err), kExitSuccess);
    // The order matters: first the cut, then the note that svg holds one page, which counts the
    // 1000 pages kept.
    EXPECT_EQ(err.str(), "cassfold-render: warning: the stream goes on past 1000 pages; the rest is left out\n"
                         "cassfold-render: warning: the stream has 1000 pages; svg holds the first (a PDF holds them all)\n");
    EXPECT_TRUE(out.finished());
}

TEST(RunLabelRender, AReadFailureMidwayCommitsNothing) {
    MemoryByteSource input(std::string(100000, 'x'), 4096, EIO);
    MemorySink out;
    std::ostringstream err;
    RenderOptions options = optionsFor("label.pdf");
    // The bytes come from the source above; this name is set for the error message to quote.
    options.input = "in.prn";
    EXPECT_EQ(runLabelRender(options, input, out, err), kExitFailure);
    EXPECT_EQ(err.str(), "cassfold-render: cannot read in.prn: Input/output error\n");
    EXPECT_FALSE(out.finished());
}

}  // namespace
