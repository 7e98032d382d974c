#include "render/interpreter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "escp/escp.h"
#include "render/carriage.h"
#include "render/character_tables.h"
#include "render/command_table.h"
#include "render/form.h"
#include "render/graphics.h"
#include "render/print_mode.h"

namespace render {

namespace {

// Line spacings and the units of the commands that move the paper or the head.
constexpr Units kSixthInch = kUnitsPerInch / 6;
constexpr Units kEighthInch = kUnitsPerInch / 8;
constexpr Units kSevenSeventySeconds = kUnitsPerInch * 7 / 72;
constexpr Units k360th = kUnitsPerInch / 360;
constexpr Units k3600th = kUnitsPerInch / 3600;          // ESC ( U and ESC . count in these
constexpr Units kSixtieth = kUnitsPerInch / 60;          // ESC $ steps
constexpr Units kDraftRelative = kUnitsPerInch / 120;    // ESC \ steps in draft
constexpr Units kQualityRelative = kUnitsPerInch / 180;  // ESC \ steps in letter quality
constexpr Units kDefaultDefinedUnit = k360th;            // ESC ( C c V v until ESC ( U
constexpr std::array kDefinedUnitChoices = {5, 10, 20, 30, 40, 50, 60};  // m of ESC ( U, in 1/3600 inch

constexpr unsigned kMostFormLines = 127;     // ESC C n and ESC N n
constexpr unsigned kMostFormInches = 22;     // ESC C 0 n
constexpr unsigned kMostSkip = 127;          // ESC f m n
constexpr int kSignedLimit = 32768;          // nL nH read as a signed number from here on are negative
constexpr int kSignedRange = 65536;
constexpr std::size_t kExtendedHeader = 3;   // c nL nH after ESC (

// The height a printed line takes on the page.
constexpr Units kLineHeight = static_cast<Units>(kCharacterHeight * kUnitsPerPoint);

unsigned byteValue(char c) { return static_cast<unsigned char>(c); }

int signedNumber(std::string_view text) {
    const int value = twoByteNumber(text);
    return value >= kSignedLimit ? value - kSignedRange : value;
}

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

const Decoded kSpace{Decoded::Kind::character, U' ', false, ' '};

}  // namespace

class Interpreter {
public:
    Interpreter(const CodePages& pages, const PrinterSettings& settings, PageSink& sink)
        : profile_(profileFor(settings.pins)), builder_(settings.paper, sink), form_(builder_, settings.paper),
          tables_(pages, settings.codePage), graphics_(profile_) {}

    // Prints the commands and characters of bytes up to the first command
    // that bytes end inside, and gives the number of bytes printed.
    std::size_t consume(std::string_view bytes) {
        std::size_t position = 0;
        while (position < bytes.size()) {
            const auto byte = static_cast<std::uint8_t>(bytes[position]);
            if (byte == byteValue(escp::kEscape)) {
                const std::size_t length = commandLength(bytes.substr(position + 1), profile_.attributeCharacters);
                if (length == kIncomplete || length == 0) break;
                command(bytes.substr(position + 1, length));
                position += 1 + length;
                continue;
            }
            ++position;
            const Decoded decoded = tables_.decode(byte);
            if (decoded.kind == Decoded::Kind::control) control(decoded.code);
            if (decoded.kind == Decoded::Kind::character) print(decoded);
        }
        return position;
    }

    bool pagesDropped() const { return builder_.pagesDropped(); }
    void finish() { builder_.finish(); }

private:
    void print(const Decoded& decoded) {
        const Units width = mode_.cellOf(decoded.code);
        // A character past the right margin starts a new line, as the printer wraps.
        if (!carriage_.fits(width) && !carriage_.atLeftMargin()) lineFeed(lineSpacing_);
        // A cell wider than the space between the margins cannot be printed at all.
        if (!carriage_.fits(width)) return;
        form_.fitLine(kLineHeight);
        TextStyle style = mode_.style(profile_, decoded.italic);
        // The head cannot reach above the first line of a page to print its upper half.
        if (form_.firstLine()) style.doubleHeight = false;
        builder_.addCharacter({carriage_.x(), form_.y(), width, style, decoded.character});
        carriage_.advance(width);
    }

    void control(unsigned code) {
        switch (static_cast<char>(code)) {
        case escp::kLineFeed: lineFeed(lineSpacing_); break;
        case escp::kVerticalTab:
            form_.verticalTab(lineSpacing_);
            newLine();
            break;
        case escp::kCarriageReturn: newLine(); break;
        case escp::kFormFeed:
            form_.formFeed();
            newLine();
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

    // CR, and the end of every line: the carriage back to the left margin,
    // one-line double width over.
    void newLine() {
        carriage_.returnToMargin();
        mode_.oneLineDoubleWidth = false;
        builder_.markLineStart();
    }

    // Advances the paper by distance and returns the carriage to the left
    // margin: on an Epson printer LF does both, so a stream without CR does
    // not staircase.
    void lineFeed(Units distance) {
        form_.feed(distance);
        newLine();
    }

    // After the paper moved without a carriage return: a new line starts where the carriage is.
    void paperMoved() {
        carriage_.markLineStart();
        builder_.markLineStart();
    }

    void command(std::string_view command) {
        const char letter = command[0];
        const std::string_view parameters = command.substr(1);
        const char first = parameters.empty() ? escp::kNul : parameters[0];
        const unsigned n = byteValue(first);
        switch (letter) {
        case escp::kInitialise: initialise(); break;
        case escp::kPica: mode_.pitch = PrintMode::Pitch::pica; break;
        case escp::kElite: mode_.pitch = PrintMode::Pitch::elite; break;
        case escp::kFifteenCpi: mode_.pitch = PrintMode::Pitch::fifteen; break;
        case escp::kCondensedOn: mode_.condensed = true; break;
        case escp::kOneLineDoubleWidth: mode_.oneLineDoubleWidth = true; break;
        case escp::kMasterSelect: mode_.masterSelect(n); break;
        case escp::kDoubleHeight: applySwitch(mode_.doubleHeight, first); break;
        case escp::kDoubleWidth:
            applySwitch(mode_.doubleWidth, first);
            if (switchValue(first) == Switch::off) mode_.oneLineDoubleWidth = false;
            break;
        case escp::kUnderline: applySwitch(mode_.underline, first); break;
        case escp::kBoldOn: mode_.emphasised = true; break;
        case escp::kBoldOff: mode_.emphasised = false; break;
        case escp::kDoubleStrikeOn: mode_.doubleStrike = true; break;
        case escp::kDoubleStrikeOff: mode_.doubleStrike = false; break;
        case escp::kItalicOn: mode_.italic = true; break;
        case escp::kItalicOff: mode_.italic = false; break;
        case escp::kSelectQuality: applySwitch(mode_.letterQuality, first); break;  // pitch and condensed stay
        case escp::kProportional: applySwitch(mode_.proportional, first); break;
        case escp::kScript: script(first); break;
        case escp::kScriptOff: mode_.script = Script::normal; break;
        case escp::kEighthInchSpacing: lineSpacing_ = kEighthInch; break;
        case escp::kSevenSeventySecondSpacing: lineSpacing_ = kSevenSeventySeconds; break;
        case escp::kSixthInchSpacing: lineSpacing_ = kSixthInch; break;
        case escp::kSpacing216: lineSpacing_ = n * profile_.spacingStep; break;
        case escp::kSpacing72: lineSpacing_ = n * profile_.spacingA; break;
        case escp::kSpacing360: lineSpacing_ = n * k360th; break;
        case escp::kFeed216:
            // ESC J moves the paper only; the carriage stays where it is.
            form_.feed(n * profile_.spacingStep);
            paperMoved();
            break;
        case escp::kReverseFeed:
            form_.reverse(n * profile_.spacingStep);
            paperMoved();
            break;
        case escp::kPageLength: pageLength(parameters); break;
        case escp::kSkipPerforation:
            if (n >= 1 && n <= kMostFormLines) form_.setSkip(n * lineSpacing_);
            break;
        case escp::kNoPerforationSkip: form_.setSkip(0); break;
        case escp::kVerticalTabs: form_.setTabs(0, lineStops(parameters)); break;
        case escp::kChannelTabs: form_.setTabs(static_cast<int>(n), lineStops(parameters.substr(1))); break;
        case escp::kVerticalTabChannel: form_.selectChannel(static_cast<int>(n)); break;
        case escp::kTabIncrement: tabIncrement(n, byteValue(parameters[1])); break;
        case escp::kSkip: skip(n, byteValue(parameters[1])); break;
        case escp::kAbsolutePosition: carriage_.moveTo(twoByteNumber(parameters) * (unitDefined_ ? unit_ : kSixtieth)); break;
        case escp::kRelativePosition: carriage_.moveBy(signedNumber(parameters) * relativeUnit()); break;
        case escp::kLeftMargin:
            // Data before ESC l on the same line is dropped; the line starts afresh at the margin.
            if (carriage_.setLeftMargin(n * mode_.pitchCell())) {
                builder_.cancelLine();
                builder_.markLineStart();
            }
            break;
        case escp::kRightMargin: carriage_.setRightMargin(n * mode_.pitchCell()); break;
        case escp::kTabStops: carriage_.setTabStops(parameters, mode_.pitchCell()); break;
        case escp::kCharacterTable: tables_.select(n); break;
        case escp::kInternationalSet: tables_.setInternational(n); break;
        case escp::kUpperControlsPrinted: tables_.setUpperCodes(UpperCodes::printed); break;
        case escp::kUpperControlsObeyed: tables_.setUpperCodes(UpperCodes::controls); break;
        case escp::kReassignImage: graphics_.reassign(first, byteValue(parameters[1])); break;
        case escp::kImage60:
        case escp::kImage120:
        case escp::kImage120Fast:
        case escp::kImage240: printBand(graphics_.fixedDensity(letter, parameters, carriage_.room())); break;
        case escp::kImage: printBand(graphics_.image(parameters, carriage_.room())); break;
        case escp::kNineDotImage: printBand(graphics_.nineDot(parameters, carriage_.room())); break;
        case escp::kRasterImage: printBand(graphics_.raster(parameters, carriage_.room())); break;
        case escp::kExtended: extended(parameters); break;
        default: break;  // skipped with its parameters
        }
    }

    // ESC S n: 0 superscript, 1 subscript (also as digits); other values change nothing.
    void script(char parameter) {
        const Switch value = switchValue(parameter);
        if (value != Switch::neither) mode_.script = value == Switch::off ? Script::superscript : Script::subscript;
    }

    // ESC C n: n lines of the current spacing; ESC C 0 n: n inches.
    void pageLength(std::string_view parameters) {
        const unsigned first = byteValue(parameters[0]);
        if (first != 0) {
            if (first <= kMostFormLines) form_.setLength(first * lineSpacing_);
            return;
        }
        const unsigned inches = byteValue(parameters[1]);
        if (inches >= 1 && inches <= kMostFormInches) form_.setLength(inches * kUnitsPerInch);
    }

    // The stops of ESC B and ESC b: line numbers at the current spacing, up to the NUL.
    std::vector<Units> lineStops(std::string_view lines) const {
        std::vector<Units> stops;
        for (char line : lines) stops.push_back(byteValue(line) * lineSpacing_);
        return stops;
    }

    // ESC e m n: tab stops every n characters (m 0) or lines (m 1).
    void tabIncrement(unsigned which, unsigned every) {
        if (which == 0 || which == byteValue(escp::kSwitchOffDigit)) carriage_.setTabIncrement(every * mode_.pitchCell());
        if (which == 1 || which == byteValue(escp::kSwitchOnDigit)) form_.setTabIncrement(every * lineSpacing_);
    }

    // ESC f m n: n spaces (m 0), printed as spaces are, or n lines (m 1).
    void skip(unsigned which, unsigned count) {
        if (count > kMostSkip) return;
        if (which == 0 || which == byteValue(escp::kSwitchOffDigit)) {
            for (unsigned i = 0; i < count; ++i) print(kSpace);
        } else if (which == 1 || which == byteValue(escp::kSwitchOnDigit)) {
            lineFeed(count * lineSpacing_);
        }
    }

    // ESC \ steps: the unit ESC ( U set, else 1/120 inch in draft and 1/180 in letter quality.
    Units relativeUnit() const {
        if (unitDefined_) return unit_;
        return mode_.letterQuality ? kQualityRelative : kDraftRelative;
    }

    // ESC ( c nL nH data: the ESC/P 2 commands the printer obeys; others are skipped.
    void extended(std::string_view parameters) {
        const char which = parameters[0];
        const std::string_view data = parameters.substr(kExtendedHeader);
        switch (which) {
        case escp::kExtendedUnit:
            if (profile_.definedUnit && data.size() == 1) definedUnit(byteValue(data[0]));
            break;
        case escp::kExtendedPageLength:
            if (data.size() == 2) form_.setLength(twoByteNumber(data) * unit_);
            break;
        case escp::kExtendedPageFormat:
            if (data.size() == 4) form_.setMargins(twoByteNumber(data) * unit_, twoByteNumber(data.substr(2)) * unit_);
            break;
        case escp::kExtendedAbsoluteVertical:
            if (data.size() == 2) verticalMove(twoByteNumber(data) * unit_, true);
            break;
        case escp::kExtendedRelativeVertical:
            if (data.size() == 2) verticalMove(signedNumber(data) * unit_, false);
            break;
        case escp::kExtendedAsCharacters:
            for (char byte : data) {
                const Decoded decoded = tables_.decodeAsCharacter(static_cast<std::uint8_t>(byte));
                if (decoded.kind == Decoded::Kind::character) print(decoded);
            }
            break;
        case escp::kExtendedAssignTable:
            if (data.size() == 3) tables_.assign(byteValue(data[0]), byteValue(data[1]), byteValue(data[2]));
            break;
        default: break;
        }
    }

    // ESC ( U: the unit m/3600 inch, for the choices the printer knows.
    void definedUnit(unsigned m) {
        if (std::find(kDefinedUnitChoices.begin(), kDefinedUnitChoices.end(), static_cast<int>(m)) == kDefinedUnitChoices.end()) return;
        unit_ = m * k3600th;
        unitDefined_ = true;
    }

    void verticalMove(Units distance, bool fromTop) {
        if (fromTop) {
            form_.moveTo(distance);
        } else {
            form_.moveBy(distance);
        }
        paperMoved();
    }

    // ESC @: every setting as after power-on; the paper does not move.
    void initialise() {
        mode_ = PrintMode{};
        carriage_ = Carriage{};
        tables_.reset();
        form_.reset();
        lineSpacing_ = kSixthInch;
        unit_ = kDefaultDefinedUnit;
        unitDefined_ = false;
        graphics_.reset();
    }

    // Prints a band of dots at the print position and moves past it.
    void printBand(const std::optional<Band>& band) {
        if (!band) return;
        form_.fitLine(band->height());
        builder_.addBand({carriage_.x(), form_.y(), band->columnPitch, band->rowPitch, band->rows, band->columns, band->dots});
        carriage_.advance(band->width());
    }

    const PrinterProfile& profile_;
    PageBuilder builder_;
    Form form_;
    CharacterTables tables_;
    Graphics graphics_;

    PrintMode mode_;
    Carriage carriage_;
    Units lineSpacing_ = kSixthInch;
    Units unit_ = kDefaultDefinedUnit;  // ESC ( U
    bool unitDefined_ = false;          // whether ESC ( U set unit_, which ESC $ and ESC \ then count in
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

StreamInterpreter::StreamInterpreter(const CodePages& pages, const PrinterSettings& settings, PageSink& sink)
    : interpreter_(std::make_unique<Interpreter>(pages, settings, sink)) {}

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

Document interpret(std::string_view bytes, const CodePages& pages, const PrinterSettings& settings) {
    Document document;
    document.width = settings.paper.width;
    document.height = settings.paper.length;
    CollectedPages collected(document);
    StreamInterpreter interpreter(pages, settings, collected);
    interpreter.feed(bytes);
    interpreter.finish();
    document.pagesDropped = interpreter.pagesDropped();
    return document;
}

}  // namespace render
