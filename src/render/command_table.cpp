#include "render/command_table.h"

#include <algorithm>
#include <array>

#include "render/escp.h"

namespace render {

namespace {

// How the parameters after a command letter are laid out.
enum class Layout {
    fixed,             // a fixed number of bytes
    nulTerminated,     // at most a number of bytes, ended early by a NUL that belongs to the command
    counted,           // nL nH, then that many data bytes
    image,             // m nL nH, then nL + 256 nH columns of the density's bytes
    nineDotImage,      // m nL nH, then two bytes per column
    extended,          // c nL nH, then that many data bytes
    raster,            // c v h m nL nH, then the band's data, plain (c 0) or run-length coded (c 1)
    pageLength,        // n, or NUL n
    channelTabs,       // a channel, then stops ended by a NUL
    defineCharacters,  // NUL n m, then for each character a0 a1 a2 and a1 x 3 data bytes
};

struct Shape {
    char letter;
    Layout layout;
    int count;  // bytes for fixed, the most stops for the tab lists
};

constexpr int kMostTabStops = 32;
constexpr int kMostVerticalTabStops = 16;

// Every command with parameters; letters not listed take none.
constexpr std::array kShapes = {
    Shape{escp::kCharacterSpace, Layout::fixed, 1},
    Shape{escp::kMasterSelect, Layout::fixed, 1},
    Shape{escp::kAbsolutePosition, Layout::fixed, 2},
    Shape{escp::kSelectUserSet, Layout::fixed, 1},
    Shape{escp::kDefineCharacters, Layout::defineCharacters, 0},
    Shape{escp::kExtended, Layout::extended, 0},
    Shape{escp::kImage, Layout::image, 0},
    Shape{escp::kSpacing360, Layout::fixed, 1},
    Shape{escp::kUnderline, Layout::fixed, 1},
    Shape{escp::kRasterImage, Layout::raster, 0},
    Shape{escp::kVerticalTabChannel, Layout::fixed, 1},
    Shape{escp::kSpacing216, Layout::fixed, 1},
    Shape{escp::kCopyRom, Layout::fixed, 3},
    Shape{escp::kReassignImage, Layout::fixed, 2},
    Shape{escp::kSpacing72, Layout::fixed, 1},
    Shape{escp::kVerticalTabs, Layout::nulTerminated, kMostVerticalTabStops},
    Shape{escp::kPageLength, Layout::pageLength, 0},
    Shape{escp::kTabStops, Layout::nulTerminated, kMostTabStops},
    Shape{escp::kSelectLqTypeface, Layout::fixed, 1},
    Shape{escp::kFeed216, Layout::fixed, 1},
    Shape{escp::kImage60, Layout::counted, 0},
    Shape{escp::kImage120, Layout::counted, 0},
    Shape{escp::kSkipPerforation, Layout::fixed, 1},
    Shape{escp::kRightMargin, Layout::fixed, 1},
    Shape{escp::kInternationalSet, Layout::fixed, 1},
    Shape{escp::kScript, Layout::fixed, 1},
    Shape{escp::kUnidirectional, Layout::fixed, 1},
    Shape{escp::kDoubleWidth, Layout::fixed, 1},
    Shape{escp::kSelectFont, Layout::fixed, 3},
    Shape{escp::kImage120Fast, Layout::counted, 0},
    Shape{escp::kImage240, Layout::counted, 0},
    Shape{escp::kRelativePosition, Layout::fixed, 2},
    Shape{escp::kNineDotImage, Layout::nineDotImage, 0},
    Shape{escp::kJustification, Layout::fixed, 1},
    Shape{escp::kChannelTabs, Layout::channelTabs, kMostVerticalTabStops},
    Shape{escp::kMotionIndex, Layout::fixed, 2},
    Shape{escp::kTabIncrement, Layout::fixed, 2},
    Shape{escp::kSkip, Layout::fixed, 2},
    Shape{escp::kEnlarge, Layout::fixed, 1},
    Shape{escp::kImmediatePrint, Layout::fixed, 1},
    Shape{escp::kReverseFeed, Layout::fixed, 1},
    Shape{escp::kTypeface, Layout::fixed, 1},
    Shape{escp::kLeftMargin, Layout::fixed, 1},
    Shape{escp::kGraphicsInUpper, Layout::fixed, 1},
    Shape{escp::kProportional, Layout::fixed, 1},
    Shape{escp::kCharacterStyle, Layout::fixed, 1},
    Shape{escp::kColour, Layout::fixed, 1},
    Shape{escp::kHalfSpeed, Layout::fixed, 1},
    Shape{escp::kCharacterTable, Layout::fixed, 1},
    Shape{escp::kDoubleHeight, Layout::fixed, 1},
    Shape{escp::kSelectQuality, Layout::fixed, 1},
    Shape{escp::kSheetFeeder, Layout::fixed, 1},
};

// Graphics densities of ESC * by their number.
struct Density {
    int number;
    ImageMode mode;
};

constexpr int kNinePinEightDotDpi = 72;
constexpr int kTwentyFourDotDpi = 180;
constexpr ImageMode eightDot(int dpi) { return {dpi, kNinePinEightDotDpi, 8, 1}; }
constexpr ImageMode twentyFourDot(int dpi) { return {dpi, kTwentyFourDotDpi, 24, 3}; }
constexpr ImageMode fast(ImageMode mode, HighSpeed speed = HighSpeed::yes) {
    mode.highSpeed = speed;
    return mode;
}

constexpr std::array kDensities = {
    Density{0, eightDot(60)},
    Density{1, eightDot(120)},
    Density{2, fast(eightDot(120))},
    Density{3, fast(eightDot(240))},
    Density{4, eightDot(80)},
    Density{5, eightDot(72)},
    Density{6, eightDot(90)},
    Density{7, eightDot(144)},
    Density{32, twentyFourDot(60)},
    Density{33, twentyFourDot(120)},
    Density{38, twentyFourDot(90)},
    Density{39, twentyFourDot(180)},
    Density{40, fast(twentyFourDot(360), HighSpeed::onFastTripleDensityHeads)},
};

// Unknown densities still carry data: 24-dot numbers from 32 on, 48-dot from 64 on.
constexpr int kFirstTwentyFourDot = 32;
constexpr int kFirstFortyEightDot = 64;
constexpr int kFortyEightDotBytes = 6;
constexpr int kNineDotBytes = 2;

// Bytes per row of a raster band: one bit per column, rounded up.
constexpr int kBitsPerByte = 8;
constexpr int kRasterPlain = 0;
constexpr int kRasterRunLength = 1;
// A run-length counter below this starts a literal run of counter + 1 bytes;
// from it on, one byte repeated 257 - counter times.
constexpr int kFirstRepeatCounter = 128;
constexpr int kRepeatBase = 257;

// Header bytes before the data of the length-carrying commands, after the letter.
constexpr std::size_t kCountedHeader = 2;
constexpr std::size_t kImageHeader = 3;
constexpr std::size_t kRasterHeader = 6;
constexpr std::size_t kDefineHeader = 3;
constexpr std::size_t kCharacterHeader = 3;
constexpr std::size_t kDefineBytesPerColumn = 3;
// The 9-pin form of ESC &: an attribute byte, then eleven columns of one byte.
constexpr std::size_t kAttributeCharacterBytes = 12;

unsigned byteAt(std::string_view text, std::size_t index) { return static_cast<unsigned char>(text[index]); }

// Length of a command whose parameters are header bytes then data bytes, or kIncomplete.
std::size_t withData(std::string_view command, std::size_t header, std::size_t data) {
    const std::size_t length = 1 + header + data;
    return command.size() >= length ? length : kIncomplete;
}

// Length of a list of at most most values ended by a NUL, starting at start.
std::size_t nulTerminated(std::string_view command, std::size_t start, int most) {
    const std::size_t end = std::min(command.size(), start + static_cast<std::size_t>(most) + 1);
    for (std::size_t i = start; i < end; ++i) {
        if (command[i] == escp::kNul) return i + 1;
    }
    return command.size() >= start + static_cast<std::size_t>(most) ? start + static_cast<std::size_t>(most)
                                                                    : kIncomplete;
}

// Length of ESC . : the six header bytes, then rows of ceil(columns / 8) bytes,
// given plainly or as runs; a run-length band ends when its rows are complete.
std::size_t rasterLength(std::string_view command) {
    if (command.size() < 1 + kRasterHeader) return kIncomplete;
    const int compression = static_cast<int>(byteAt(command, 1));
    const std::size_t rows = byteAt(command, 4);
    const std::size_t columns = static_cast<std::size_t>(twoByteNumber(command.substr(5)));
    const std::size_t bytes = rows * ((columns + kBitsPerByte - 1) / kBitsPerByte);
    if (compression == kRasterPlain) return withData(command, kRasterHeader, bytes);
    if (compression != kRasterRunLength) return 1 + kRasterHeader;
    std::size_t position = 1 + kRasterHeader;
    std::size_t decoded = 0;
    while (decoded < bytes) {
        if (position >= command.size()) return kIncomplete;
        const int counter = static_cast<int>(byteAt(command, position));
        if (counter < kFirstRepeatCounter) {
            position += 1 + static_cast<std::size_t>(counter) + 1;
            decoded += static_cast<std::size_t>(counter) + 1;
        } else {
            position += 2;
            decoded += static_cast<std::size_t>(kRepeatBase - counter);
        }
    }
    return position <= command.size() ? position : kIncomplete;
}

// Length of ESC & : NUL n m, then for each character n to m either a0 a1 a2
// and a1 columns of three bytes, or (attributes) an attribute byte and 11 columns.
std::size_t defineLength(std::string_view command, bool attributes) {
    if (command.size() < 1 + kDefineHeader) return kIncomplete;
    const int first = static_cast<int>(byteAt(command, 2));
    const int last = static_cast<int>(byteAt(command, 3));
    std::size_t position = 1 + kDefineHeader;
    if (attributes) {
        const std::size_t count = last >= first ? static_cast<std::size_t>(last - first + 1) : 0;
        return withData(command, kDefineHeader, count * kAttributeCharacterBytes);
    }
    for (int character = first; character <= last; ++character) {
        if (command.size() < position + kCharacterHeader) return kIncomplete;
        position += kCharacterHeader + byteAt(command, position + 1) * kDefineBytesPerColumn;
    }
    return position <= command.size() ? position : kIncomplete;
}

}  // namespace

int twoByteNumber(std::string_view text) {
    constexpr int kHighByteWeight = 256;
    return static_cast<int>(byteAt(text, 0)) + kHighByteWeight * static_cast<int>(byteAt(text, 1));
}

int signedNumber(std::string_view text) {
    constexpr int kSignedLimit = 32768;
    constexpr int kSignedRange = 65536;
    const int value = twoByteNumber(text);
    return value >= kSignedLimit ? value - kSignedRange : value;
}

ImageMode imageMode(int density, int eightDotDpi) {
    for (const Density& known : kDensities) {
        if (known.number != density) continue;
        ImageMode mode = known.mode;
        if (mode.rows == eightDot(0).rows) mode.verticalDpi = eightDotDpi;
        return mode;
    }
    ImageMode unknown;
    unknown.bytesPerColumn = density >= kFirstFortyEightDot   ? kFortyEightDotBytes
                             : density >= kFirstTwentyFourDot ? twentyFourDot(0).bytesPerColumn
                                                              : eightDot(0).bytesPerColumn;
    return unknown;
}

int fixedImageIndex(char letter) {
    switch (letter) {
    case escp::kImage60: return 0;
    case escp::kImage120: return 1;
    case escp::kImage120Fast: return 2;
    case escp::kImage240: return 3;
    default: return -1;
    }
}

std::size_t commandLength(std::string_view command, bool attributeCharacters) {
    if (command.empty()) return 0;
    const char letter = command[0];
    const auto shape = std::find_if(kShapes.begin(), kShapes.end(), [letter](const Shape& s) { return s.letter == letter; });
    if (shape == kShapes.end()) return 1;
    const std::string_view parameters = command.substr(1);
    switch (shape->layout) {
    case Layout::fixed: return withData(command, static_cast<std::size_t>(shape->count), 0);
    case Layout::nulTerminated: return nulTerminated(command, 1, shape->count);
    case Layout::channelTabs:
        return command.size() < 2 ? kIncomplete : nulTerminated(command, 2, shape->count);
    case Layout::pageLength:
        if (parameters.empty()) return kIncomplete;
        return withData(command, parameters[0] == escp::kNul ? 2 : 1, 0);
    case Layout::counted:
    case Layout::extended: {
        const std::size_t header = shape->layout == Layout::counted ? kCountedHeader : kImageHeader;
        if (parameters.size() < header) return kIncomplete;
        return withData(command, header, static_cast<std::size_t>(twoByteNumber(parameters.substr(header - 2))));
    }
    case Layout::image:
    case Layout::nineDotImage: {
        if (parameters.size() < kImageHeader) return kIncomplete;
        const int bytesPerColumn = shape->layout == Layout::image ? imageMode(static_cast<int>(byteAt(parameters, 0))).bytesPerColumn
                                                                  : kNineDotBytes;
        const std::size_t columns = static_cast<std::size_t>(twoByteNumber(parameters.substr(1)));
        return withData(command, kImageHeader, columns * static_cast<std::size_t>(bytesPerColumn));
    }
    case Layout::raster: return rasterLength(command);
    case Layout::defineCharacters: return defineLength(command, attributeCharacters);
    }
    return 1;
}

}  // namespace render
