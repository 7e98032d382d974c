#include "render/paper_commands.h"

#include <vector>

#include "render/escp.h"

namespace render {

namespace {

constexpr unsigned kMostFormLines = 127;  // ESC C n and ESC N n
constexpr unsigned kMostFormInches = 22;  // ESC C 0 n
constexpr unsigned kMostSkip = 127;       // ESC f m n

const Decoded kSpace{Decoded::Kind::character, U' ', false, ' '};

// Whether the m of ESC e and ESC f is 0 (or '0').
bool isZero(unsigned which) { return which == 0 || which == byteValue(escp::kSwitchOffDigit); }
// Whether the m of ESC e and ESC f is 1 (or '1').
bool isOne(unsigned which) { return which == 1 || which == byteValue(escp::kSwitchOnDigit); }

// ESC C n: n lines of the current spacing; ESC C 0 n: n inches.
void pageLength(PrinterState& printer, std::string_view parameters) {
    const unsigned first = byteValue(parameters[0]);
    if (first != 0) {
        if (first <= kMostFormLines) printer.form.setLength(first * printer.lineSpacing);
        return;
    }
    const unsigned inches = byteValue(parameters[1]);
    if (inches >= 1 && inches <= kMostFormInches) printer.form.setLength(inches * kUnitsPerInch);
}

// The stops of ESC B and ESC b: line numbers at the current spacing, up to the NUL.
std::vector<Units> lineStops(const PrinterState& printer, std::string_view lines) {
    std::vector<Units> stops;
    for (char line : lines) stops.push_back(byteValue(line) * printer.lineSpacing);
    return stops;
}

// ESC e m n: tab stops every n characters (m 0) or lines (m 1).
void tabIncrement(PrinterState& printer, unsigned which, unsigned every) {
    if (isZero(which)) printer.carriage.setTabIncrement(every * printer.mode.pitchCell());
    if (isOne(which)) printer.form.setTabIncrement(every * printer.lineSpacing);
}

// ESC f m n: n spaces (m 0), printed as spaces are, or n lines (m 1).
void skip(PrinterState& printer, unsigned which, unsigned count) {
    if (count > kMostSkip) return;
    if (isZero(which)) {
        for (unsigned i = 0; i < count; ++i) printer.print(kSpace);
    } else if (isOne(which)) {
        printer.lineFeed(count * printer.lineSpacing);
    }
}

}  // namespace

bool paperCommand(PrinterState& printer, char letter, std::string_view parameters) {
    const PrinterProfile& profile = printer.profile;
    const unsigned n = parameters.empty() ? 0 : byteValue(parameters[0]);
    switch (letter) {
    case escp::kEighthInchSpacing: printer.lineSpacing = kEighthInch; break;
    case escp::kSevenSeventySecondSpacing: printer.lineSpacing = kSevenSeventySeconds; break;
    case escp::kSixthInchSpacing: printer.lineSpacing = kSixthInch; break;
    case escp::kSpacing216: printer.lineSpacing = n * profile.spacingStep; break;
    case escp::kSpacing72: printer.lineSpacing = n * profile.spacingA; break;
    case escp::kSpacing360: printer.lineSpacing = n * k360th; break;
    case escp::kFeed216:
        // ESC J moves the paper only; the carriage stays where it is.
        printer.form.feed(n * profile.spacingStep);
        printer.paperMoved();
        break;
    case escp::kReverseFeed:
        printer.form.reverse(n * profile.spacingStep);
        printer.paperMoved();
        break;
    case escp::kPageLength: pageLength(printer, parameters); break;
    case escp::kSkipPerforation:
        if (n >= 1 && n <= kMostFormLines) printer.form.setSkip(n * printer.lineSpacing);
        break;
    case escp::kNoPerforationSkip: printer.form.setSkip(0); break;
    case escp::kVerticalTabs: printer.form.setTabs(0, lineStops(printer, parameters)); break;
    case escp::kChannelTabs: printer.form.setTabs(static_cast<int>(n), lineStops(printer, parameters.substr(1))); break;
    case escp::kVerticalTabChannel: printer.form.selectChannel(static_cast<int>(n)); break;
    case escp::kTabIncrement: tabIncrement(printer, n, byteValue(parameters[1])); break;
    case escp::kSkip: skip(printer, n, byteValue(parameters[1])); break;
    default: return false;
    }
    return true;
}

}  // namespace render
