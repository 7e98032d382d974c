#pragma once

#include <iosfwd>

// Runs the card program (document::kCardProgram), which draws cards with
// Pango so that cassfold-render itself starts without it, in place of this
// process with the same command line (argc arguments of argv), descriptors
// and environment; it is looked for beside this program, then in the
// installed module folder. Returns only when it could not: having said why
// on err as one line, the exit status.
int handOverToCardProgram(int argc, char** argv, std::ostream& err);
