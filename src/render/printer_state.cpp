#include "render/printer_state.h"

#include "render/escp.h"

namespace render {

namespace {

// The height a printed line takes on the page.
constexpr Units kLineHeight = static_cast<Units>(kCharacterHeight * kUnitsPerPoint);

}  // namespace

Switch switchValue(char parameter) {
    if (parameter == escp::kSwitchOff || parameter == escp::kSwitchOffDigit) return Switch::off;
    if (parameter == escp::kSwitchOn || parameter == escp::kSwitchOnDigit) return Switch::on;
    return Switch::neither;
}

void applySwitch(bool& flag, char parameter) {
    const Switch value = switchValue(parameter);
    if (value != Switch::neither) flag = value == Switch::on;
}

PrinterState::PrinterState(const CodePages& pages, Pins pins, CodePage codePage, const Paper& paper, PageSink& sink)
    : profile(profileFor(pins)), builder(paper, sink), form(builder, paper), tables(pages, codePage), graphics(profile) {}

void PrinterState::print(const Decoded& decoded) {
    Units width = cellOf(decoded.code);
    // A character past the right margin starts a new line, as the printer
    // wraps; that ends the line's double width (SO) as CR and LF do.
    if (!carriage.fits(width) && !carriage.atLeftMargin()) {
        lineFeed(lineSpacing);
        width = cellOf(decoded.code);
    }
    // A cell wider than the space between the margins cannot be printed at all.
    if (!carriage.fits(width)) return;
    form.fitLine(kLineHeight);
    TextStyle style = this->style(decoded.italic);
    // The head cannot reach above the first line of a page to print its upper half.
    if (form.firstLine()) style.doubleHeight = false;
    builder.addCharacter({carriage.x(), form.y(), width, style, decoded.character});
    carriage.advance(width);
}

void PrinterState::control(unsigned code) {
    forgetStyle();
    switch (static_cast<char>(code)) {
    case escp::kLineFeed: lineFeed(lineSpacing); break;
    case escp::kVerticalTab:
        form.verticalTab(lineSpacing);
        newLine();
        break;
    case escp::kCarriageReturn: newLine(); break;
    case escp::kFormFeed:
        form.formFeed();
        newLine();
        break;
    case escp::kBackspace: carriage.backspace(mode.cell()); break;
    case escp::kTab: carriage.tab(mode.pitchCell()); break;
    case escp::kShiftOut: mode.oneLineDoubleWidth = true; break;
    case escp::kDeviceControl4: mode.oneLineDoubleWidth = false; break;
    case escp::kShiftIn: mode.condensed = true; break;
    case escp::kDeviceControl2: mode.condensed = false; break;
    case escp::kCancel:
        builder.cancelLine();
        carriage.backToLineStart();
        break;
    case escp::kDeviceControl3: deselected = profile.deselectable; break;
    case escp::kDelete:
        if (profile.deselectable) carriage.backspace(builder.deleteLastCharacter(carriage.x(), form.y()));
        break;
    default: break;  // other control bytes do nothing on this printer
    }
}

void PrinterState::newLine() {
    forgetStyle();
    carriage.returnToMargin();
    mode.oneLineDoubleWidth = false;
    builder.markLineStart();
}

void PrinterState::lineFeed(Units distance) {
    form.feed(distance);
    newLine();
}

void PrinterState::paperMoved() {
    carriage.markLineStart();
    builder.markLineStart();
}

void PrinterState::printBand(const std::optional<Band>& band) {
    if (!band) return;
    form.fitLine(band->height());
    builder.addBand({carriage.x(), form.y(), band->columnPitch, band->rowPitch, band->rows, band->columns, band->dots});
    carriage.advance(band->width());
}

const TextStyle& PrinterState::style(bool italicCharacter) {
    // Text is mostly long runs between commands, so the style is made again only after one.
    if (!styled_ || italicCharacter != styledItalic_) {
        style_ = mode.style(profile, italicCharacter);
        styledItalic_ = italicCharacter;
        styled_ = true;
    }
    return style_;
}

Units PrinterState::cellOf(std::uint8_t code) {
    if (mode.proportional) return mode.cellOf(code);
    if (!cellKnown_) {
        cell_ = mode.cell();
        cellKnown_ = true;
    }
    return cell_;
}

Units PrinterState::relativeUnit() const {
    if (unitDefined) return unit;
    return mode.letterQuality ? kQualityRelative : kDraftRelative;
}

void PrinterState::initialise() {
    mode = PrintMode{};
    carriage = Carriage{};
    tables.reset();
    form.reset();
    lineSpacing = kSixthInch;
    unit = kDefaultDefinedUnit;
    unitDefined = false;
    graphics.reset();
}

}  // namespace render
