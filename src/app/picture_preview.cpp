/*
 * Draws a rendered label or card in the terminal when the terminal can show it. showPicture leads:
 * it queries the terminal, lets protocolOfAnswer choose a protocol from the reply, and only then
 * loads the picture module and has the PNG rendered, so a terminal that gets no picture costs
 * neither. The module sends its output back through writeToConsole. A failure to load, render or
 * draw ends the preview but not the run.
 */
#include "app/picture_preview.h"

#include <dlfcn.h>

#include <algorithm>
#include <ostream>

#include "app/failure.h"
#include "platform/shared_object.h"

namespace {

// The 31 is the image number sent in kKittyQuery, which the terminal repeats in its reply. The two
// must change together.
constexpr std::string_view kKittyAnswer = "\x1b_Gi=31;OK";
constexpr std::string_view kAttributesAnswer = "\x1b[?";
// The attribute a sixel terminal names.
constexpr std::string_view kSixelAttribute = "4";
// Rows kept clear under the picture for the question.
constexpr int kRowsForTheQuestion = 3;
// The module stays loaded to the end of the run: cairo and GLib keep state.
constexpr int kModuleFlags = RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE;

// The picture module's entry point, or why there is none.
std::expected<PictureFunction, std::string> loadPictureModule() {
    // The module is never closed here, so the function returned stays callable after this handle
    // goes out of scope.
    const std::vector<std::string> places = modulePlaces(kPictureModuleFile);
    const OpenedModule module = openModule(places, kModuleFlags);
    if (module.result == ModuleLoad::missing) {
        return std::unexpected(std::string(kPictureModuleFile) + " is not installed (looked for " + listOfPlaces(places) + ")");
    }
    if (module.result == ModuleLoad::unusable) return std::unexpected(module.path + ": " + module.reason);
    auto function = reinterpret_cast<PictureFunction>(::dlsym(module.handle, kPictureSymbol));
    if (function == nullptr) return std::unexpected(module.path + ": no " + kPictureSymbol);
    return function;
}

// A plain function because the module takes a function pointer and a context; the context is the
// Console that showPicture passes. write takes a byte count, so zero bytes go through.
void writeToConsole(void* context, const char* bytes, std::size_t size) {
    static_cast<Console*>(context)->out().write(bytes, static_cast<std::streamsize>(size));
}

}  // namespace

// Kitty is tested first and wins on a terminal that reports both.
std::optional<PictureProtocol> protocolOfAnswer(std::string_view answer) {
    if (answer.find(kKittyAnswer) != std::string_view::npos) return PictureProtocol::kitty;
    // The last attributes reply counts if there are several, and one without its closing 'c' is
    // taken as no answer.
    const std::size_t start = answer.rfind(kAttributesAnswer);
    if (start == std::string_view::npos) return std::nullopt;
    const std::size_t end = answer.find('c', start);
    if (end == std::string_view::npos) return std::nullopt;
    // "62;4;22": the attributes, one number after another.
    std::string_view attributes = answer.substr(start + kAttributesAnswer.size(), end - start - kAttributesAnswer.size());
    // Whole numbers are compared, not characters: "62;4;22" gives sixel at its second number,
    // while "62;14;22" does not match.
    while (!attributes.empty()) {
        const std::size_t split = attributes.find(';');
        if (attributes.substr(0, split) == kSixelAttribute) return PictureProtocol::sixel;
        if (split == std::string_view::npos) break;
        attributes.remove_prefix(split + 1);
    }
    return std::nullopt;
}

std::string_view graphicsQuery(const char* term, const char* kittyWindow) {
    // Both arguments may be null, as getenv gives for an unset variable. An empty window id counts
    // as unset.
    const bool kitty = (term != nullptr && std::string_view(term).find("kitty") != std::string_view::npos) ||
                       (kittyWindow != nullptr && kittyWindow[0] != '\0');
    return kitty ? kKittyQuery : std::string_view();
}

void showPicture(PreviewMode mode, Console& console, const PictureRender& render, std::string_view query) {
    if (mode == PreviewMode::text || !console.isTerminal()) return;
    const std::optional<TerminalCells> cells = console.terminalCells();
    // Without a usable size there is nothing to scale to, and the preview is skipped without a
    // warning.
    if (!cells || cells->columns < 1 || cells->rows < 1) return;
    std::optional<PictureProtocol> protocol = protocolOfAnswer(console.queryTerminal(query, kQueryTimeoutMilliseconds));
    if (!protocol) {
        // In automatic mode a terminal without graphics is normal, so this too is silent.
        if (mode != PreviewMode::picture) return;
        protocol = PictureProtocol::halfBlocks;
    }
    const auto fail = [&console](const std::string& why) {
        // Flushed first so that the warning does not overtake text still waiting in out.
        console.out() << std::flush;
        kReporter.warn(console.err(), "no picture preview: " + why);
    };
    const std::expected<PictureFunction, std::string> draw = loadPictureModule();
    if (!draw) return fail(draw.error());
    const std::expected<std::string, std::string> png = render();
    // No reason: the run says why itself, later.
    if (!png) return png.error().empty() ? void() : fail(png.error());
    // A cell size of zero or less means that the terminal did not tell its pixels.
    const int cellWidth = cells->cellWidth > 0 ? cells->cellWidth : kAssumedCellWidth;
    const int cellHeight = cells->cellHeight > 0 ? cells->cellHeight : kAssumedCellHeight;
    // A window of 24 rows leaves 21 for the picture; one of 3 or fewer still gets 1.
    const int rows = std::max(1, cells->rows - kRowsForTheQuestion);
    char detail[kPictureDetailSize] = {};
    console.out() << "\n";
    // Anything but 0 is a failure with its reason in detail, which starts zeroed and so is a valid
    // string even if nothing is written there.
    if ((*draw)(png->data(), png->size(), *protocol, cells->columns, rows, cellWidth, cellHeight, writeToConsole, &console,
                detail, sizeof detail) != 0) {
        return fail(detail);
    }
    console.out() << std::flush;
}
