#include "app/label_output.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include <unistd.h>

#include "app/failure.h"
#include "card/geometry/card_request.h"
#include "output/destination.h"
#include "output/output_format.h"
#include "output/printer_correction.h"
#include "platform/process.h"
#include "platform/shared_object.h"

namespace {

// The label is a card to cut out: cropped to what is printed, with cut marks.
constexpr const char* kCrop = "--crop";

// The renderer program's path, or why it cannot be found (saying what could
// not be rendered: what). It is installed beside cassfold, so it is looked
// for there only: a folder fixed when the program was built could hold
// another program by that name once the program is copied or packaged.
std::expected<std::string, std::string> findRenderer(const std::string& what) {
    const std::string nextToProgram = programFolder();
    const std::string renderer = findExecutable(kRendererName, {nextToProgram});
    if (renderer.empty()) {
        return std::unexpected("cannot render " + what + ": " + kRendererName + " is not next to cassfold (" +
                          (nextToProgram.empty() ? std::string("its folder is unknown") : nextToProgram) + ")");
    }
    return renderer;
}

// Why the card module cannot draw what (a document, the cards for the
// queue), or nothing when it is there: it is looked for before any dialogue
// where cassfold-render, beside cassfold, looks for it.
std::expected<void, std::string> checkCardModule(const std::string& what) {
    const std::vector<std::string> places = modulePlaces(document::kCardModuleFile);
    for (const std::string& place : places) {
        if (::access(place.c_str(), F_OK) == 0) return {};
    }
    std::string reason = "cannot draw " + what + ": " + document::kCardModuleFile + " is not installed";
    if (!places.empty()) reason += " (looked for " + listOfPlaces(places) + ")";
    return std::unexpected(reason);
}

// The rendering arguments for a label written as format in look (at dpi
// when given), before the document's name.
std::vector<std::string> renderArguments(document::OutputFormat format, document::Look look,
                                         const std::optional<std::string>& dpi = std::nullopt) {
    std::vector<std::string> arguments{kCrop, std::string("--format=") + document::formatName(format),
                                       std::string("--look=") + document::lookName(look)};
    if (dpi) arguments.push_back("--dpi=" + *dpi);
    return arguments;
}

using Port = std::expected<std::unique_ptr<Sink>, std::string>;

Port makeDocumentPort(const std::string& output, const std::string& formatOption, document::Look look,
                      const std::optional<std::string>& dpi, const std::vector<std::string>& correction) {
    const std::expected<document::OutputFormat, std::string> format = document::chooseFormat(formatOption, output);
    if (!format) return std::unexpected(format.error());
    if (*format == document::OutputFormat::escp) return makeFileSink(output);
    const std::expected<std::string, std::string> renderer = findRenderer(output);
    if (!renderer) return std::unexpected(renderer.error());
    std::vector<std::string> arguments = renderArguments(*format, look, dpi);
    arguments.insert(arguments.end(), correction.begin(), correction.end());
    arguments.insert(arguments.end(), {"-o", output});
    return makeRenderSink(*renderer, std::move(arguments), output);
}

// The queue's port: the printer bytes as they are, or with --format=pdf the
// rendered label as a PDF in look, printed at its true size.
Port makeQueueDestination(const std::string& queue, const std::string& formatOption, document::Look look,
                          const std::vector<std::string>& correction) {
    if (document::formatNamed(formatOption) != document::OutputFormat::pdf) return makeQueueSink(queue, QueueDocument::Raw);
    const std::expected<std::string, std::string> renderer = findRenderer("the label for the print queue");
    if (!renderer) return std::unexpected(renderer.error());
    std::vector<std::string> arguments = renderArguments(document::OutputFormat::pdf, look);
    arguments.insert(arguments.end(), correction.begin(), correction.end());
    return makeRenderedQueueSink(*renderer, std::move(arguments), queue);
}

}  // namespace

std::vector<std::string> correctionArguments(const OutputSettings& output, bool toQueue, std::ostream& err) {
    if (output.noCorrection) return {};
    std::optional<std::string> profile = output.printerProfile;
    // The default queue's name is the print service's to know; only a named one has a profile.
    if (!profile && toQueue && output.queue && !output.queue->empty()) profile = output.queue;
    if (!profile) return {};
    const std::optional<std::string> path =
        document::printerProfilesPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    constexpr const char* kWithout = "; drawn without correction";
    if (!path) {
        if (output.printerProfile) kReporter.warn(err, std::string("no printers.ini without XDG_CONFIG_HOME or HOME") + kWithout);
        return {};
    }
    const document::ProfilesReading reading = document::readProfilesFile(*path);
    if (!reading.error.empty()) {
        kReporter.warn(err, reading.error + kWithout);
        return {};
    }
    if (reading.profiles.contains(*profile)) return {"--printer-profile=" + *profile};
    if (output.printerProfile) kReporter.warn(err, "no correction for '" + *profile + "' in " + *path + kWithout);
    return {};
}

std::expected<std::string, std::string> renderPicture(const RunSettings& settings, std::string_view input) {
    // Enough pixels for a wide terminal; the picture module scales them to its cells.
    constexpr const char* kPictureDpi = "150";
    const bool card = settings.card.wanted;
    const std::expected<std::string, std::string> program = findRenderer("the picture preview");
    if (!program) return std::unexpected(program.error());
    if (card) {
        if (const auto module = checkCardModule("the picture preview"); !module) return std::unexpected(module.error());
    }
    std::expected<PrivateFolder, std::string> folder = PrivateFolder::make();
    if (!folder) return std::unexpected(folder.error());
    const std::string picture = folder->pathOf("preview.png");
    std::vector<std::string> arguments;
    if (card) {
        arguments = document::cardArguments(settings.card);
        if (settings.font) arguments.push_back("--font=" + *settings.font);
        arguments.insert(arguments.end(), {"--format=png", std::string("--dpi=") + kPictureDpi});
    } else {
        arguments = renderArguments(document::OutputFormat::png, settings.output.look.value_or(document::Look::clean),
                                    kPictureDpi);
    }
    arguments.insert(arguments.end(), {"-o", picture});
    const std::unique_ptr<Sink> renderer = makeRenderSink(*program, std::move(arguments), picture);
    renderer->write(input.data(), input.size());
    if (!renderer->finish()) return std::unexpected(renderer->error());
    return readWholeFile(picture);
}

Port makeLabelPort(const OutputSettings& output, std::ostream& err) {
    const document::Look look = output.look.value_or(document::Look::clean);
    std::vector<std::unique_ptr<Sink>> ports;
    const bool rendersForQueue = output.queue && document::formatNamed(output.format) == document::OutputFormat::pdf;
    const bool rendersDocument = output.output && document::chooseFormat(output.format, *output.output).has_value() &&
                                 *document::chooseFormat(output.format, *output.output) != document::OutputFormat::escp;
    // Read once, so that a file that cannot be read is said once: the queue's
    // document gets its queue's correction, or --printer-profile's, which
    // alone applies to the -o document.
    const std::vector<std::string> correction =
        rendersForQueue || rendersDocument ? correctionArguments(output, rendersForQueue, err) : std::vector<std::string>{};
    const std::vector<std::string> documentCorrection = output.printerProfile ? correction : std::vector<std::string>{};
    if (output.queue) {
        Port queue = makeQueueDestination(*output.queue, output.format, look, correction);
        if (!queue) return queue;
        ports.push_back(std::move(*queue));
    } else if (output.printerNamed || !output.output) {
        ports.push_back(makePrinterSink(output.printer));
    }
    if (output.output) {
        Port document = makeDocumentPort(*output.output, output.format, look, output.dpi, documentCorrection);
        if (!document) return document;
        ports.push_back(std::move(*document));
    }
    if (ports.size() == 1) return std::move(ports.front());
    return makeTeeSink(std::move(ports));
}

Port makeCardPort(const RunSettings& settings, std::ostream& err) {
    const OutputSettings& output = settings.output;
    std::vector<std::string> arguments = document::cardArguments(settings.card);
    const std::vector<std::string> correction = correctionArguments(output, !output.output, err);
    arguments.insert(arguments.end(), correction.begin(), correction.end());
    if (settings.font) arguments.push_back("--font=" + *settings.font);
    if (!output.output) {
        const std::expected<std::string, std::string> renderer = findRenderer("the cards for the print queue");
        if (!renderer) return std::unexpected(renderer.error());
        if (const auto module = checkCardModule("the cards for the print queue"); !module) {
            return std::unexpected(module.error());
        }
        arguments.push_back("--format=pdf");
        // The sheet's paper, so the queue prints the page at its size on paper of that size.
        const std::string media = document::layOutSheet(settings.card.sheet, settings.card.shape).media;
        return makeRenderedQueueSink(*renderer, std::move(arguments), *output.queue, media);
    }
    const std::expected<document::OutputFormat, std::string> format = document::chooseFormat(output.format, *output.output);
    if (!format) return std::unexpected(format.error());
    if (*format == document::OutputFormat::escp) {
        return std::unexpected(std::string("a card is drawn as pdf, png or svg, not as printer bytes"));
    }
    const std::expected<std::string, std::string> renderer = findRenderer(*output.output);
    if (!renderer) return std::unexpected(renderer.error());
    if (const auto module = checkCardModule(*output.output); !module) return std::unexpected(module.error());
    arguments.push_back(std::string("--format=") + document::formatName(*format));
    if (output.dpi) arguments.push_back("--dpi=" + *output.dpi);
    arguments.insert(arguments.end(), {"-o", *output.output});
    return makeRenderSink(*renderer, std::move(arguments), *output.output);
}

void reportNotes(const Sink& sink, std::ostream& err) {
    for (const std::string& note : sink.notes()) kReporter.report(err, note);
}
