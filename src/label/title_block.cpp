#include "label/title_block.h"

#include <algorithm>
#include <cstdint>

#include "label/printer_commands.h"
#include "label/string.h"

namespace {

// Print widths, in characters, of the three title pitches.
constexpr int kEliteWidth = 45;           // elite
constexpr int kCondensedWidth = 62;       // condensed
constexpr int kCondensedEliteWidth = 76;  // elite and condensed together: the widest
// Double-height switch values.
constexpr std::uint8_t kDoubleHeightOn = 1;
constexpr std::uint8_t kDoubleHeightOff = 0;
// justify may fill but never cut the titles.
constexpr std::int16_t kNoTruncate = 0;

// Sends the pitch commands for titles needing widthNeeded characters and
// returns the print width. The narrower pitches are taken only while they
// leave at least one column free; the widest is used up to its last column.
int selectTitlePitch(Sink& sink, int widthNeeded) {
    if (widthNeeded < kEliteWidth) {
        printerElite(sink);
        return kEliteWidth;
    }
    if (widthNeeded < kCondensedWidth) {
        printerCondensed(sink);
        return kCondensedWidth;
    }
    printerElite(sink);
    printerCondensed(sink);
    return kCondensedEliteWidth;
}

}  // namespace

TitleRoom titleRoom(const Label& label) {
    const int groupWidth = label.hasGroup() ? label.groupName.length() : 0;
    const int longer = std::max<int>(label.row(kSideA, kTitleRow).length(), label.row(kSideB, kTitleRow).length());
    return {longer, std::max(0, kCondensedEliteWidth - groupWidth), label.hasGroup()};
}

PrintOutcome printTitleBlock(const Label& label, Sink& sink) {
    // Justified copies: printing leaves the label as the preview showed it.
    String titleA = label.row(kSideA, kTitleRow);
    String titleB = label.row(kSideB, kTitleRow);

    // A group shares title B's line, so its width counts towards both titles
    // and the titles are right-aligned to leave room for it on the left.
    const bool hasGroup = label.hasGroup();
    const int groupWidth = hasGroup ? label.groupName.length() : 0;
    const Align mode = hasGroup ? alignRight : alignCenter;
    // Lengths as stored: surrounding spaces count even though justify trims them.
    const int widthNeeded = groupWidth + std::max<int>(titleA.length(), titleB.length());

    if (widthNeeded > kCondensedEliteWidth) return PrintOutcome::titlesTooLong;

    const int width = selectTitlePitch(sink, widthNeeded);
    titleA.justify(mode, static_cast<std::uint16_t>(width), kNoTruncate);
    titleB.justify(mode, static_cast<std::uint16_t>(width - groupWidth), kNoTruncate);

    sendToPrinter(sink, titleA.chars());
    sendToPrinter(sink, "\n");
    if (groupWidth != 0) {
        printerDoubleHeight(sink, kDoubleHeightOn);
        sendToPrinter(sink, label.groupName.chars());
        printerDoubleHeight(sink, kDoubleHeightOff);
    }
    // The caller's next text starts with the line feed that ends this line.
    sendToPrinter(sink, titleB.chars());
    return PrintOutcome::printed;
}
