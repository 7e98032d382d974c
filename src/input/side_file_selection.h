#pragma once

#include "platform/console.h"

// What selectSideFiles returns when both sides have been read.
constexpr int kAllSidesRead = 0;

// Has one file per side named (argv[1] and argv[2] until one fails to open,
// otherwise typed on the console), opened and read into the label sheet,
// asking again after every open failure; returns kAllSidesRead, or at once
// the side number the user sees (1 or 2) when the console input ended while
// that side's name was awaited.
int selectSideFiles(int argc, char** argv, Console& console);
