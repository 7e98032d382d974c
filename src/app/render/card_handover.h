#pragma once

#include <iosfwd>

// The program that draws cards, with Pango, so that cassfold-render itself
// starts without it: installed beside cassfold-render or in the program's
// module folder.
constexpr const char* kCardProgram = "cassfold-render-card";

// Runs the card program in place of this process with the same command
// line (argc arguments of argv), descriptors and environment. Returns only
// when it could not: having said why on err as one line, the exit status.
int handOverToCardProgram(int argc, char** argv, std::ostream& err);
