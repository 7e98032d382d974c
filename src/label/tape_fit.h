#pragma once
// How the sides' times fit a tape, as the preview tells it.

#include <array>
#include <string>

#include "label/label.h"
#include "tape/duration.h"
#include "tape/tape_length.h"

// What each side's times add up to, side A first.
using SideTotals = std::array<SideTotal, kSideCount>;

// The preview's line on how both sides fit tape, the sides three spaces
// apart: "Side A 28:41 of 30:00, 1:19 left", "Side B 31:05 of 30:00, 1:05
// over"; for a total that leaves tracks out "Side A at least 28:41 of 30:00,
// at most 1:19 left, 2 tracks without a time"; "Side A without times" for a
// side whose lines are not read as timed. With no tape length the totals
// stand alone ("Side A 28:41").
std::string tapeFitLine(const SideTotals& totals, TapeLength tape);

// The warning for side (kSideA or kSideB) when its total runs over tape:
// "side B runs 1:05 over a C60 (30:00 a side)", "runs at least 1:05 over"
// for a lower bound; empty when the side fits, has no times, or tape is none.
std::string overrunWarning(int side, const SideTotal& total, TapeLength tape);
