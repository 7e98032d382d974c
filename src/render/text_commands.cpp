/*
 * Carries out the ESC commands that set how characters look and where they land on the line. Most
 * cases only write a field of the print mode, which later printing reads; the others go to the
 * carriage or the character tables. Margins and tab stops are handed over with the pitch cell in
 * force when the command arrives.
 */
#include "render/text_commands.h"

#include "render/escp.h"
#include "render/command_table.h"

namespace render {

namespace {

// ESC S n: 0 superscript, 1 subscript (also as digits); other values change nothing.
void script(PrintMode& mode, char parameter) {
    // Here off stands for the value 0 and on for 1, so '0' gives superscript and '1' subscript.
    const Switch value = switchValue(parameter);
    if (value != Switch::neither) mode.script = value == Switch::off ? Script::superscript : Script::subscript;
}

// ESC l: data before it on the same line is dropped; the line starts afresh at the margin.
void leftMargin(PrinterState& printer, unsigned columns) {
    // When the carriage turns the margin down, the text already on the line stays.
    if (!printer.carriage.setLeftMargin(columns * printer.mode.pitchCell())) return;
    printer.builder.cancelLine();
    printer.builder.markLineStart();
}

}  // namespace

bool textCommand(PrinterState& printer, char letter, std::string_view parameters) {
    PrintMode& mode = printer.mode;
    // An empty view has no parameters[0] to read, so commands without parameters get NUL.
    const char first = parameters.empty() ? escp::kNul : parameters[0];
    const unsigned n = byteValue(first);
    switch (letter) {
    case escp::kPica: mode.pitch = PrintMode::Pitch::pica; break;
    case escp::kElite: mode.pitch = PrintMode::Pitch::elite; break;
    case escp::kFifteenCpi: mode.pitch = PrintMode::Pitch::fifteen; break;
    case escp::kCondensedOn: mode.condensed = true; break;
    case escp::kOneLineDoubleWidth: mode.oneLineDoubleWidth = true; break;
    case escp::kMasterSelect: mode.masterSelect(n); break;
    case escp::kDoubleHeight: applySwitch(mode.doubleHeight, first); break;
    case escp::kDoubleWidth:
        applySwitch(mode.doubleWidth, first);
        // Off also ends a one-line double width still running; on, or a value that is neither,
        // leaves that flag alone.
        if (switchValue(first) == Switch::off) mode.oneLineDoubleWidth = false;
        break;
    case escp::kUnderline: applySwitch(mode.underline, first); break;
    case escp::kBoldOn: mode.emphasised = true; break;
    case escp::kBoldOff: mode.emphasised = false; break;
    case escp::kDoubleStrikeOn: mode.doubleStrike = true; break;
    case escp::kDoubleStrikeOff: mode.doubleStrike = false; break;
    case escp::kItalicOn: mode.italic = true; break;
    case escp::kItalicOff: mode.italic = false; break;
    case escp::kSelectQuality: applySwitch(mode.letterQuality, first); break;  // pitch and condensed stay
    case escp::kProportional: applySwitch(mode.proportional, first); break;
    case escp::kScript: script(mode, first); break;
    case escp::kScriptOff: mode.script = Script::normal; break;
    case escp::kAbsolutePosition:
        // With no unit defined, 120 steps of 1/60 inch make 2 inches.
        printer.carriage.moveTo(twoByteNumber(parameters) * (printer.unitDefined ? printer.unit : kSixtieth));
        break;
    // The count is signed, and its default step depends on quality: 180 steps are 1.5 inches in
    // draft, 1 inch in letter quality.
    case escp::kRelativePosition: printer.carriage.moveBy(signedNumber(parameters) * printer.relativeUnit()); break;
    case escp::kLeftMargin: leftMargin(printer, n); break;
    case escp::kRightMargin: printer.carriage.setRightMargin(n * mode.pitchCell()); break;
    case escp::kTabStops: printer.carriage.setTabStops(parameters, mode.pitchCell()); break;
    case escp::kCharacterTable: printer.tables.select(n); break;
    case escp::kInternationalSet: printer.tables.setInternational(n); break;
    case escp::kUpperControlsPrinted: printer.tables.setUpperCodes(UpperCodes::printed); break;
    case escp::kUpperControlsObeyed: printer.tables.setUpperCodes(UpperCodes::controls); break;
    // Nothing has been changed at this point.
    default: return false;
    }
    return true;
}

}  // namespace render
