#include "render/interpreter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "escp/escp.h"
#include "render/carriage.h"
#include "render/command_table.h"
#include "render/print_mode.h"
#include "render/printer_profile.h"

namespace render {

namespace {

// Line spacings and their units.
constexpr Units kSixthInch = kUnitsPerInch / 6;
constexpr Units kEighthInch = kUnitsPerInch / 8;
constexpr Units kSevenSeventySeconds = kUnitsPerInch * 7 / 72;
constexpr Units k216th = kUnitsPerInch / 216;
constexpr Units k72nd = kUnitsPerInch / 72;
constexpr Units k360th = kUnitsPerInch / 360;
constexpr Units kSixtieth = kUnitsPerInch / 60;  // ESC $ steps

// Codes 80-FF: in the italic table, 80-9F act as 00-1F and A0-FE print 20-7E in italic.
constexpr unsigned kHighBit = 0x80;
constexpr unsigned kLowSevenBits = 0x7f;
constexpr unsigned kFirstPrintable = 0x20;

constexpr int kNineDotRows = 9;
constexpr int kNineDotBytes = 2;
constexpr unsigned kMostNineDotDensity = 1;  // ESC ^ knows 60 (0) and 120 (1) dots per inch

// The height a printed line takes on the page.
constexpr Units kLineHeight = static_cast<Units>(kCharacterHeight * kUnitsPerPoint);

unsigned byteValue(char c) { return static_cast<unsigned char>(c); }

// The on/off value of a switch command: 0/'0' off, 1/'1' on, anything else neither.
enum class Switch { off, on, neither };

Switch switchValue(char parameter) {
    if (parameter == escp::kSwitchOff || parameter == escp::kSwitchOffDigit) return Switch::off;
    if (parameter == escp::kSwitchOn || parameter == escp::kSwitchOnDigit) return Switch::on;
    return Switch::neither;
}

void applySwitch(bool& flag, char parameter) {
    const Switch value = switchValue(parameter);
    if (value != Switch::neither) flag = value == Switch::on;
}

}  // namespace

class Interpreter {
public:
    Interpreter(const CodePageCharacters& characters, const Paper& paper, PageSink& sink)
        : characters_(characters), builder_(paper, sink),
          pageLength_(std::llround(paper.length * kUnitsPerPoint)) {}

    // Prints the commands and characters of bytes up to the first command
    // that bytes end inside, and gives the number of bytes printed.
    std::size_t consume(std::string_view bytes) {
        std::size_t position = 0;
        while (position < bytes.size()) {
            const unsigned byte = byteValue(bytes[position]);
            if (byte == byteValue(escp::kEscape)) {
                const std::size_t length = commandLength(bytes.substr(position + 1));
                if (length == kIncomplete || length == 0) break;
                command(bytes.substr(position + 1, length));
                position += 1 + length;
            } else {
                character(byte);
                ++position;
            }
        }
        return position;
    }

    bool pagesDropped() const { return builder_.pagesDropped(); }
    void finish() { builder_.finish(); }

private:
    void character(unsigned byte) {
        if (byte >= kHighBit && italicTable_) {
            const unsigned low = byte & kLowSevenBits;
            if (low < kFirstPrintable) {
                control(low);
            } else if (low != byteValue(escp::kDelete)) {
                print(characters_.character(static_cast<std::uint8_t>(low)), true);
            }
            return;
        }
        if (byte < kFirstPrintable || byte == byteValue(escp::kDelete)) {
            control(byte);
            return;
        }
        print(characters_.character(static_cast<std::uint8_t>(byte)), false);
    }

    void print(char32_t c, bool italicCharacter) {
        const Units width = mode_.cell();
        // A character past the right margin starts a new line, as the printer wraps.
        if (!carriage_.fits(width) && !carriage_.atLeftMargin()) lineFeed(lineSpacing_);
        // A cell wider than the space between the margins cannot be printed at all.
        if (!carriage_.fits(width)) return;
        keepLineOnPage();
        builder_.addCharacter({carriage_.x(), y_, width, mode_.style(profile_, italicCharacter), c});
        carriage_.advance(width);
    }

    // A line that would cross the bottom of the page is printed at the top of the next one.
    void keepLineOnPage() {
        if (y_ > 0 && y_ + kLineHeight > pageLength_) {
            builder_.ejectPage();
            y_ = 0;
        }
    }

    void control(unsigned byte) {
        switch (static_cast<char>(byte)) {
        case escp::kLineFeed:
        case escp::kVerticalTab: lineFeed(lineSpacing_); break;
        case escp::kCarriageReturn:
            carriage_.returnToMargin();
            builder_.markLineStart();
            break;
        case escp::kFormFeed:
            builder_.ejectPage();
            y_ = 0;
            carriage_.returnToMargin();
            mode_.oneLineDoubleWidth = false;
            builder_.markLineStart();
            break;
        case escp::kBackspace: carriage_.backspace(mode_.cell()); break;
        case escp::kTab: carriage_.tab(mode_.pitchCell()); break;
        case escp::kShiftOut: mode_.oneLineDoubleWidth = true; break;
        case escp::kDeviceControl4: mode_.oneLineDoubleWidth = false; break;
        case escp::kShiftIn: mode_.condensed = true; break;
        case escp::kDeviceControl2: mode_.condensed = false; break;
        case escp::kCancel:
            builder_.cancelLine();
            carriage_.backToLineStart();
            break;
        default: break;  // other control bytes do nothing on this printer
        }
    }

    // Advances the paper by distance and returns the carriage to the left
    // margin: on an Epson printer LF does both, so a stream without CR does
    // not staircase.
    void lineFeed(Units distance) {
        advance(distance);
        carriage_.returnToMargin();
        mode_.oneLineDoubleWidth = false;
        builder_.markLineStart();
    }

    // Moves the paper on; continuous paper carries on onto the next page.
    void advance(Units distance) {
        y_ += distance;
        while (y_ >= pageLength_) {
            builder_.ejectPage();
            y_ -= pageLength_;
        }
    }

    void command(std::string_view command) {
        const char letter = command[0];
        const std::string_view parameters = command.substr(1);
        const char first = parameters.empty() ? escp::kNul : parameters[0];
        switch (letter) {
        case escp::kInitialise: initialise(); break;
        case escp::kPica: mode_.pitch = PrintMode::Pitch::pica; break;
        case escp::kElite: mode_.pitch = PrintMode::Pitch::elite; break;
        case escp::kFifteenCpi: mode_.pitch = PrintMode::Pitch::fifteen; break;
        case escp::kCondensedOn: mode_.condensed = true; break;
        case escp::kOneLineDoubleWidth: mode_.oneLineDoubleWidth = true; break;
        case escp::kMasterSelect: mode_.masterSelect(byteValue(first)); break;
        case escp::kDoubleHeight: applySwitch(mode_.doubleHeight, first); break;
        case escp::kDoubleWidth: applySwitch(mode_.doubleWidth, first); break;
        case escp::kUnderline: applySwitch(mode_.underline, first); break;
        case escp::kBoldOn: mode_.emphasised = true; break;
        case escp::kBoldOff: mode_.emphasised = false; break;
        case escp::kDoubleStrikeOn: mode_.doubleStrike = true; break;
        case escp::kDoubleStrikeOff: mode_.doubleStrike = false; break;
        case escp::kItalicOn: mode_.italic = true; break;
        case escp::kItalicOff: mode_.italic = false; break;
        case escp::kSelectQuality: applySwitch(mode_.letterQuality, first); break;  // pitch and condensed stay
        case escp::kScript: script(first); break;
        case escp::kScriptOff: mode_.script = Script::normal; break;
        case escp::kEighthInchSpacing: lineSpacing_ = kEighthInch; break;
        case escp::kSevenSeventySecondSpacing: lineSpacing_ = kSevenSeventySeconds; break;
        case escp::kSixthInchSpacing: lineSpacing_ = kSixthInch; break;
        case escp::kSpacing216: lineSpacing_ = byteValue(first) * k216th; break;
        case escp::kSpacing72: lineSpacing_ = byteValue(first) * k72nd; break;
        case escp::kSpacing360: lineSpacing_ = byteValue(first) * k360th; break;
        case escp::kFeed216:
            // ESC J moves the paper only; the carriage stays where it is.
            advance(byteValue(first) * k216th);
            carriage_.markLineStart();
            builder_.markLineStart();
            break;
        case escp::kAbsolutePosition: carriage_.moveTo(twoByteNumber(parameters) * kSixtieth); break;
        case escp::kLeftMargin: carriage_.setLeftMargin(byteValue(first) * mode_.pitchCell()); break;
        case escp::kRightMargin: carriage_.setRightMargin(byteValue(first) * mode_.pitchCell()); break;
        case escp::kTabStops: carriage_.setTabStops(parameters, mode_.pitchCell()); break;
        case escp::kCharacterTable:
            if (first == escp::kItalicTable || first == escp::kSwitchOffDigit) italicTable_ = true;
            if (first == escp::kPc437Table || first == escp::kSwitchOnDigit) italicTable_ = false;
            break;
        case escp::kImage60:
        case escp::kImage120:
        case escp::kImage120Fast:
        case escp::kImage240: image(fixedImageMode(letter), parameters); break;
        case escp::kImage: image(imageMode(static_cast<int>(byteValue(first))), parameters.substr(1)); break;
        case escp::kNineDotImage: nineDotImage(byteValue(first), parameters.substr(1)); break;
        default: break;  // skipped with its parameters
        }
    }

    // ESC S n: 0 superscript, 1 subscript (also as digits); other values change nothing.
    void script(char parameter) {
        const Switch value = switchValue(parameter);
        if (value != Switch::neither) mode_.script = value == Switch::off ? Script::superscript : Script::subscript;
    }

    // ESC @: every setting as after power-on; the paper does not move.
    void initialise() {
        mode_ = PrintMode{};
        carriage_ = Carriage{};
        italicTable_ = false;
        lineSpacing_ = kSixthInch;
    }

    // Prints columns of dots at the print position and moves past them;
    // columns beyond the right margin are dropped, as the printer drops them.
    void image(const ImageMode& mode, std::string_view header) {
        if (mode.horizontalDpi == 0) return;
        const Units columnPitch = kUnitsPerInch / mode.horizontalDpi;
        const int given = twoByteNumber(header);
        const int room = static_cast<int>(std::max<Units>(0, carriage_.room() / columnPitch));
        const int columns = std::min(given, room);
        const std::string_view dots =
            header.substr(2, static_cast<std::size_t>(columns) * static_cast<std::size_t>(mode.bytesPerColumn));
        keepLineOnPage();
        builder_.addBand({carriage_.x(), y_, columnPitch, kUnitsPerInch / mode.verticalDpi, mode.rows, columns, dots});
        carriage_.advance(columns * columnPitch);
    }

    // ESC ^: nine dots per column at 60 (m 0) or 120 (m 1) dots per inch.
    void nineDotImage(unsigned density, std::string_view header) {
        if (density > kMostNineDotDensity) return;
        ImageMode mode = imageMode(static_cast<int>(density));
        mode.rows = kNineDotRows;
        mode.bytesPerColumn = kNineDotBytes;
        image(mode, header);
    }

    const CodePageCharacters& characters_;
    const PrinterProfile& profile_ = profileFor(Pins::nine);
    PageBuilder builder_;
    Units pageLength_;

    PrintMode mode_;
    Carriage carriage_;
    bool italicTable_ = false;  // ESC t 0: codes 80-FF from the italic table
    Units lineSpacing_ = kSixthInch;
    Units y_ = 0;  // top of the current line from the top of the page
};

namespace {

// Keeps every page it is given, for a printout taken whole.
class CollectedPages : public PageSink {
public:
    explicit CollectedPages(Document& document) : document_(document) {}
    void takePage(const Page& page) override { document_.pages.push_back(page); }

private:
    Document& document_;
};

}  // namespace

StreamInterpreter::StreamInterpreter(const CodePageCharacters& characters, const Paper& paper, PageSink& sink)
    : interpreter_(std::make_unique<Interpreter>(characters, paper, sink)) {}

StreamInterpreter::~StreamInterpreter() = default;

void StreamInterpreter::feed(std::string_view piece) {
    if (interpreter_->pagesDropped()) return;
    if (unfinished_.empty()) {
        // Most pieces are printed where they lie; only a command they end inside is kept.
        unfinished_.assign(piece.substr(interpreter_->consume(piece)));
        return;
    }
    unfinished_.append(piece);
    unfinished_.erase(0, interpreter_->consume(unfinished_));
}

bool StreamInterpreter::pagesDropped() const { return interpreter_->pagesDropped(); }

void StreamInterpreter::finish() {
    unfinished_.clear();
    interpreter_->finish();
}

Document interpret(std::string_view bytes, const CodePageCharacters& characters, const Paper& paper) {
    Document document;
    document.width = paper.width;
    document.height = paper.length;
    CollectedPages pages(document);
    StreamInterpreter interpreter(characters, paper, pages);
    interpreter.feed(bytes);
    interpreter.finish();
    document.pagesDropped = interpreter.pagesDropped();
    return document;
}

}  // namespace render
