#pragma once
// How the sides' times fit the tape length asked for, for the preview and the warnings.

#include <optional>
#include <string>
#include <vector>

#include "label/label.h"
#include "tape/tape_length.h"

// What the preview and the error stream say about how the sides fit a tape.
struct TapeCheck {
    std::string fitLine;                // the preview's extra line; empty without a tape length asked for
    std::vector<std::string> warnings;  // one for each side that runs over
};

// Reads the times of both sides' track lines in label and, when tape is
// given, measures them against it; without tape nothing is said.
TapeCheck checkTape(const Label& label, const std::optional<TapeLength>& tape);
