#include "render/interpreter.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "printer/escp.h"
#include "render/command_table.h"

namespace render {

namespace {

// Cell widths in units: 72 / cpi points.
constexpr Units kPicaCell = kUnitsPerInch / 10;           // 10 cpi
constexpr Units kEliteCell = kUnitsPerInch / 12;          // 12 cpi
constexpr Units kFifteenCell = kUnitsPerInch / 15;        // 15 cpi
constexpr Units kCondensedPicaCell = kUnitsPerInch * 7 / 120;  // 120/7 = 17.14 cpi
constexpr Units kCondensedEliteCell = kUnitsPerInch / 20;  // 20 cpi

// Line spacings and their units.
constexpr Units kSixthInch = kUnitsPerInch / 6;
constexpr Units kEighthInch = kUnitsPerInch / 8;
constexpr Units kSevenSeventySeconds = kUnitsPerInch * 7 / 72;
constexpr Units k216th = kUnitsPerInch / 216;
constexpr Units k72nd = kUnitsPerInch / 72;
constexpr Units k360th = kUnitsPerInch / 360;
constexpr Units kSixtieth = kUnitsPerInch / 60;  // ESC $ steps

// The widest line: 80 columns of pica, 8 inches.
constexpr Units kMostLineWidth = 80 * kPicaCell;
// Default tab stops: every eight cells.
constexpr Units kDefaultTabCells = 8;

// Bits of ESC ! n.
constexpr unsigned kMasterElite = 0x01;
constexpr unsigned kMasterCondensed = 0x04;
constexpr unsigned kMasterEmphasised = 0x08;
constexpr unsigned kMasterDoubleStrike = 0x10;
constexpr unsigned kMasterDoubleWidth = 0x20;
constexpr unsigned kMasterItalic = 0x40;
constexpr unsigned kMasterUnderline = 0x80;

// Codes 80-FF: in the italic table, 80-9F act as 00-1F and A0-FE print 20-7E in italic.
constexpr unsigned kHighBit = 0x80;
constexpr unsigned kLowSevenBits = 0x7f;
constexpr unsigned kFirstPrintable = 0x20;

constexpr int kNineDotRows = 9;
constexpr int kNineDotBytes = 2;
constexpr unsigned kMostNineDotDensity = 1;  // ESC ^ knows 60 (0) and 120 (1) dots per inch

// The height a printed line takes on the page.
constexpr Units kLineHeight = static_cast<Units>(kCharacterHeight * kUnitsPerPoint);

enum class Pitch { pica, elite, fifteen };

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

class Interpreter {
public:
    Interpreter(const CodePage437& characters, const Paper& paper)
        : characters_(characters), builder_(paper),
          pageLength_(static_cast<Units>(paper.length * kUnitsPerPoint + 0.5)) {}

    Document run(std::string_view bytes) {
        std::size_t position = 0;
        while (position < bytes.size()) {
            const unsigned byte = byteValue(bytes[position++]);
            if (byte == byteValue(escp::kEscape)) {
                const std::size_t length = commandLength(bytes.substr(position));
                if (length == kIncomplete || length == 0) break;
                command(bytes.substr(position, length));
                position += length;
            } else {
                character(byte);
            }
        }
        return builder_.finish();
    }

private:
    // The cell of the current pitch, condensed and double width included.
    Units cell() const { return pitchCell() * (doubleWidth_ || oneLineDoubleWidth_ ? 2 : 1); }

    // The cell of the current pitch and condensed, without double width:
    // margins and tab stops are counted in these.
    Units pitchCell() const {
        switch (pitch_) {
        case Pitch::pica: return condensed_ ? kCondensedPicaCell : kPicaCell;
        case Pitch::elite: return condensed_ ? kCondensedEliteCell : kEliteCell;
        case Pitch::fifteen: return kFifteenCell;  // condensed does not apply to 15 cpi
        }
        return kPicaCell;
    }

    TextStyle style(bool italicCharacter) const {
        TextStyle s;
        s.bold = emphasised_ || doubleStrike_;
        s.italic = italic_ || italicCharacter;
        s.underline = underline_;
        s.doubleWidth = doubleWidth_ || oneLineDoubleWidth_;
        s.doubleHeight = doubleHeight_;
        return s;
    }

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
        const Units width = cell();
        // A character past the right margin starts a new line, as the printer wraps.
        if (x_ + width > rightMargin_ && x_ > leftMargin_) lineFeed(lineSpacing_);
        // A cell wider than the space between the margins cannot be printed at all.
        if (x_ + width > rightMargin_) return;
        keepLineOnPage();
        builder_.addCharacter({x_, y_, width, style(italicCharacter), c});
        x_ += width;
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
            x_ = leftMargin_;
            lineStartX_ = x_;
            builder_.markLineStart();
            break;
        case escp::kFormFeed:
            builder_.ejectPage();
            y_ = 0;
            x_ = leftMargin_;
            oneLineDoubleWidth_ = false;
            builder_.markLineStart();
            break;
        case escp::kBackspace: x_ = std::max(leftMargin_, x_ - cell()); break;
        case escp::kTab: tab(); break;
        case escp::kShiftOut: oneLineDoubleWidth_ = true; break;
        case escp::kDeviceControl4: oneLineDoubleWidth_ = false; break;
        case escp::kShiftIn: condensed_ = true; break;
        case escp::kDeviceControl2: condensed_ = false; break;
        case escp::kCancel:
            builder_.cancelLine();
            x_ = lineStartX_;
            break;
        default: break;  // other control bytes do nothing on this printer
        }
    }

    // Advances the paper by distance and returns the carriage to the left
    // margin: on an Epson printer LF does both, so a stream without CR does
    // not staircase.
    void lineFeed(Units distance) {
        advance(distance);
        x_ = leftMargin_;
        oneLineDoubleWidth_ = false;
        lineStartX_ = x_;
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

    void tab() {
        const Units relative = x_ - leftMargin_;
        Units stop = -1;
        if (defaultTabs_) {
            const Units every = kDefaultTabCells * pitchCell();
            stop = (relative / every + 1) * every;
        } else {
            const auto next = std::upper_bound(tabStops_.begin(), tabStops_.end(), relative);
            if (next != tabStops_.end()) stop = *next;
        }
        if (stop >= 0 && leftMargin_ + stop <= rightMargin_) x_ = leftMargin_ + stop;
    }

    void command(std::string_view command) {
        const char letter = command[0];
        const std::string_view parameters = command.substr(1);
        const char first = parameters.empty() ? escp::kNul : parameters[0];
        switch (letter) {
        case escp::kInitialise: initialise(); break;
        case escp::kPica: pitch_ = Pitch::pica; break;
        case escp::kElite: pitch_ = Pitch::elite; break;
        case escp::kFifteenCpi: pitch_ = Pitch::fifteen; break;
        case escp::kCondensedOn: condensed_ = true; break;
        case escp::kOneLineDoubleWidth: oneLineDoubleWidth_ = true; break;
        case escp::kMasterSelect: masterSelect(byteValue(first)); break;
        case escp::kDoubleHeight: applySwitch(doubleHeight_, first); break;
        case escp::kDoubleWidth: applySwitch(doubleWidth_, first); break;
        case escp::kUnderline: applySwitch(underline_, first); break;
        case escp::kBoldOn: emphasised_ = true; break;
        case escp::kBoldOff: emphasised_ = false; break;
        case escp::kDoubleStrikeOn: doubleStrike_ = true; break;
        case escp::kDoubleStrikeOff: doubleStrike_ = false; break;
        case escp::kItalicOn: italic_ = true; break;
        case escp::kItalicOff: italic_ = false; break;
        case escp::kSelectQuality: break;  // the typeface only: pitch and condensed stay
        case escp::kEighthInchSpacing: lineSpacing_ = kEighthInch; break;
        case escp::kSevenSeventySecondSpacing: lineSpacing_ = kSevenSeventySeconds; break;
        case escp::kSixthInchSpacing: lineSpacing_ = kSixthInch; break;
        case escp::kSpacing216: lineSpacing_ = byteValue(first) * k216th; break;
        case escp::kSpacing72: lineSpacing_ = byteValue(first) * k72nd; break;
        case escp::kSpacing360: lineSpacing_ = byteValue(first) * k360th; break;
        case escp::kFeed216:
            // ESC J moves the paper only; the carriage stays where it is.
            advance(byteValue(first) * k216th);
            lineStartX_ = x_;
            builder_.markLineStart();
            break;
        case escp::kAbsolutePosition: absolutePosition(twoByteNumber(parameters) * kSixtieth); break;
        case escp::kLeftMargin: setLeftMargin(byteValue(first) * pitchCell()); break;
        case escp::kRightMargin: setRightMargin(byteValue(first) * pitchCell()); break;
        case escp::kTabStops: setTabStops(parameters); break;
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

    void initialise() {
        pitch_ = Pitch::pica;
        condensed_ = doubleWidth_ = oneLineDoubleWidth_ = doubleHeight_ = false;
        emphasised_ = doubleStrike_ = italic_ = underline_ = false;
        italicTable_ = false;
        lineSpacing_ = kSixthInch;
        leftMargin_ = 0;
        rightMargin_ = kMostLineWidth;
        defaultTabs_ = true;
        tabStops_.clear();
        x_ = leftMargin_;
    }

    void masterSelect(unsigned bits) {
        pitch_ = bits & kMasterElite ? Pitch::elite : Pitch::pica;
        condensed_ = bits & kMasterCondensed;
        emphasised_ = bits & kMasterEmphasised;
        doubleStrike_ = bits & kMasterDoubleStrike;
        doubleWidth_ = bits & kMasterDoubleWidth;
        italic_ = bits & kMasterItalic;
        underline_ = bits & kMasterUnderline;
    }

    // A position past the right margin is ignored, as the printer does.
    void absolutePosition(Units fromMargin) {
        if (leftMargin_ + fromMargin <= rightMargin_) x_ = leftMargin_ + fromMargin;
    }

    void setLeftMargin(Units margin) {
        if (margin >= rightMargin_) return;
        leftMargin_ = margin;
        x_ = std::max(x_, leftMargin_);
    }

    void setRightMargin(Units margin) {
        if (margin <= leftMargin_ || margin > kMostLineWidth) return;
        rightMargin_ = margin;
    }

    // ESC D: stops at the columns listed, in ascending order, up to the
    // closing NUL; a value not above the one before ends the list.
    void setTabStops(std::string_view columns) {
        defaultTabs_ = false;
        tabStops_.clear();
        for (char column : columns) {
            const Units stop = byteValue(column) * pitchCell();
            if (column == escp::kNul || (!tabStops_.empty() && stop <= tabStops_.back())) break;
            tabStops_.push_back(stop);
        }
    }

    // Prints columns of dots at the print position and moves past them;
    // columns beyond the right margin are dropped, as the printer drops them.
    void image(const ImageMode& mode, std::string_view header) {
        if (mode.horizontalDpi == 0) return;
        const Units columnPitch = kUnitsPerInch / mode.horizontalDpi;
        const int given = twoByteNumber(header);
        const int room = static_cast<int>(std::max<Units>(0, (rightMargin_ - x_) / columnPitch));
        const int columns = std::min(given, room);
        const std::string_view dots = header.substr(2, static_cast<std::size_t>(columns) * static_cast<std::size_t>(mode.bytesPerColumn));
        keepLineOnPage();
        builder_.addBand({x_, y_, columnPitch, kUnitsPerInch / mode.verticalDpi, mode.rows, columns, dots});
        x_ += columns * columnPitch;
    }

    // ESC ^: nine dots per column at 60 (m 0) or 120 (m 1) dots per inch.
    void nineDotImage(unsigned density, std::string_view header) {
        if (density > kMostNineDotDensity) return;
        ImageMode mode = imageMode(static_cast<int>(density));
        mode.rows = kNineDotRows;
        mode.bytesPerColumn = kNineDotBytes;
        image(mode, header);
    }

    const CodePage437& characters_;
    PageBuilder builder_;
    Units pageLength_;

    Pitch pitch_ = Pitch::pica;
    bool condensed_ = false;
    bool doubleWidth_ = false;
    bool oneLineDoubleWidth_ = false;
    bool doubleHeight_ = false;
    bool emphasised_ = false;
    bool doubleStrike_ = false;
    bool italic_ = false;
    bool underline_ = false;
    bool italicTable_ = false;
    Units lineSpacing_ = kSixthInch;
    Units leftMargin_ = 0;
    Units rightMargin_ = kMostLineWidth;
    bool defaultTabs_ = true;
    std::vector<Units> tabStops_;

    Units x_ = 0;           // print position from the head's first column
    Units y_ = 0;           // top of the current line from the top of the page
    Units lineStartX_ = 0;  // where a cancelled line puts the carriage back
};

}  // namespace

Document interpret(std::string_view bytes, const CodePage437& characters, const Paper& paper) {
    return Interpreter(characters, paper).run(bytes);
}

}  // namespace render
