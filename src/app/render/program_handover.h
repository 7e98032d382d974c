#pragma once
// How cassfold-render finds the program that draws a run and hands the run over to it.

#include <iosfwd>
#include <string>
#include <vector>

#include "card/geometry/card_request.h"

// The program that draws labels (ESC/P streams) with cairo, the label half
// of cassfold-render: installed beside it or in the installed module folder,
// and run by cassfold-render in its own place for every run but a card's.
constexpr const char* kLabelProgram = "cassfold-render-label";

// A program cassfold-render hands its run to: its file name, and what it
// draws, as a failure to run it says ("cannot draw cards: ...").
struct DrawingProgram {
    const char* file;
    const char* draws;
};
constexpr DrawingProgram kCardDrawing{document::kCardProgram, "cards"};
constexpr DrawingProgram kLabelDrawing{kLabelProgram, "labels"};

// Runs program in place of this process, with arguments as its command
// line (the name this program was called by first) and the descriptors and
// environment this one has; it is looked for beside this program, then in
// the installed module folder. Returns only when it could not: having said
// why on err as one line (the places looked at when it is at none of them,
// else the file and the reason), the exit status.
int handOverTo(const DrawingProgram& program, const std::vector<std::string>& arguments, std::ostream& err);
