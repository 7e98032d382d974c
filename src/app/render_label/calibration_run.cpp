/*
 * Draws a test page, with a back page on request, whose printed squares and marks are measured by
 * hand to find how far a printer is off. The format is settled first, then the correction, because
 * the page's wording depends on whether one applies. The page is filled in as a plain value and
 * drawn with that correction, and the sink is finished last, so a failure before then leaves it
 * unfinished.
 */
#include "app/render_label/calibration_run.h"

#include <ostream>
#include <string>

#include "app/render/render_program.h"
#include "app/render/render_status.h"
#include "output/output_format.h"
#include "draw/calibration_page.h"

namespace {

// The page's words for the queue named (or "QUEUE"), drawn with a correction or without one.
void writeInstructions(draw::CalibrationPage& page, const std::string& queue, bool corrected) {
    if (corrected) {
        page.instructions[0] = "Drawn with the correction for " + queue +
                               ": the squares should now measure 100 mm and 4 in, the marks 10 mm.";
        page.instructions[1] = "To measure anew, print this page with --no-correction, then run cassfold calibrate " +
                               queue + " again.";
    } else {
        page.instructions[0] = "Measure the 100 mm square (stroke middle to stroke middle) and each mark's distance "
                               "from its paper edge.";
        // A mark measured 12.5 mm from its edge gives 2.5 here; one at 9 mm gives -1.
        page.instructions[1] = "Then run: cassfold calibrate " + queue +
                               " --measured=WxHmm --offset=X,Y (X, Y: the distances minus 10 mm)";
    }
    page.backInstruction = "Back page: measure each mark from this side's edges, and add --back-offset=X,Y (each "
                           "distance minus 10 mm).";
}

}  // namespace

int runCalibrationRender(const RenderOptions& options, Sink& sink, std::ostream& err) {
    // A queue is sent a PDF, so when one is named neither the format option nor the output name is
    // consulted.
    const std::expected<document::OutputFormat, std::string> format =
        options.queue ? std::expected<document::OutputFormat, std::string>(document::OutputFormat::pdf)
                      : document::chooseFormat(options.format, options.output);
    if (!format) return kRenderReporter.fail(err, format.error(), kExitFailure);
    if (*format == document::OutputFormat::escp) {
        return kRenderReporter.fail(err, "a calibration page is drawn as pdf, png or svg, not as printer bytes",
                                    kExitFailure);
    }
    const document::PrinterCorrection correction = chosenCorrection(options, err);
    const document::SheetStyle sheet = calibrationSheet(options);
    draw::CalibrationPage page;
    page.width = sheet.width;
    page.height = sheet.height;
    page.twoSided = options.duplex;
    // The profile goes before the queue, the order chosenCorrection follows, so the page names the
    // entry whose correction it shows.
    const std::string queue = options.printerProfile.value_or(options.queue.value_or("QUEUE"));
    // A correction equal to the default counts as none, so --no-correction, a queue without a
    // profile and a malformed printers.ini all give the measuring instructions.
    writeInstructions(page, queue, correction != document::PrinterCorrection{});
    if (options.duplex && *format != document::OutputFormat::pdf) {
        kRenderReporter.warn(err, "the calibration page has a back page; " + std::string(document::formatName(*format)) +
                                      " holds the front (a PDF holds both)");
    }
    const std::expected<void, std::string> drawn = draw::drawCalibrationPage(page, *format, options.dpi, correction, sink);
    if (!drawn) return kRenderReporter.fail(err, drawn.error() + " (" + options.output + ")", kExitFailure);
    if (!sink.finish()) return kRenderReporter.fail(err, sink.error(), kExitFailure);
    return kExitSuccess;
}
