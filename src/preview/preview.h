#pragma once

#include "platform/console.h"

// What askYesNo and previewAndConfirm return when the input ends before Y or N.
constexpr int kNoAnswer = -1;

// Writes the label as text to console.out(): the group line (unless the group
// is exactly "none"), both titles as stored, then side-A beside side-B rows 1
// up to rowCount - 1, at most 39; no row lines when rowCount is 1 or less.
void writePreview(Console& console);

// Writes "[y/n]? " and reads keys until y, Y, n or N, ignoring every other key
// without output; returns 1 for Y, 0 for N, kNoAnswer when the input ends.
int askYesNo(Console& console);

// Writes the preview and the question, then returns askYesNo's answer;
// nothing is written after the answer.
int previewAndConfirm(Console& console);
