#include "tape/tape_length.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "text/choices.h"

namespace {

// Sides on a cassette: the minutes of its name are shared between them.
constexpr int kSidesPerTape = 2;

bool isLengthInTable(int minutes) {
    return minutes >= kShortestTapeMinutes && minutes <= kLongestTapeMinutes &&
           (minutes - kShortestTapeMinutes) % kTapeMinutesStep == 0;
}

}  // namespace

std::optional<TapeLength> TapeLength::ofMinutes(int minutes) {
    if (!isLengthInTable(minutes)) return std::nullopt;
    return TapeLength(minutes);
}

Duration TapeLength::sideCapacity() const {
    // N is even, so the half is whole minutes.
    return Duration::ofMinutes(minutes_ / kSidesPerTape);
}

std::string TapeLength::name() const {
    if (isNone()) return kNoTapeName;
    return kTapeLetter + std::to_string(minutes_);
}

std::optional<TapeLength> parseTapeLength(std::string_view text) {
    if (spellsName(text, kNoTapeName)) return TapeLength();
    if (text.size() < 2 || std::toupper(static_cast<unsigned char>(text.front())) != kTapeLetter) return std::nullopt;
    const std::string_view digits = text.substr(1);
    // from_chars would take a sign-free "060" as 60; the name is never written so.
    if (digits.front() == '0') return std::nullopt;
    int minutes = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), minutes);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return TapeLength::ofMinutes(minutes);
}

std::string tapeLengthChoices() {
    std::string choices;
    for (const int minutes : kCommonTapeMinutes) choices += kTapeLetter + std::to_string(minutes) + ", ";
    return choices + "any " + kTapeLetter + "<N> with N even from " + std::to_string(kShortestTapeMinutes) +
           " to " + std::to_string(kLongestTapeMinutes) + ", or " + kNoTapeName;
}
