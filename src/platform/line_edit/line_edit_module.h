#pragma once
// The interface of the line-editing module, the one shared object that uses libedit.

// The interface of the line-editing module, a shared object that holds all
// of the program's use of libedit and is loaded only when a file name is
// typed on a terminal. Only chars, sizes, descriptors and int-sized enums
// cross it, so the program and the module may be built against different C++
// runtimes.

#include <cstddef>

// File name of the module, looked for next to the program and then in the
// program's installed module folder.
constexpr const char* kLineEditModuleFile = "cassfold-lineedit.so";
// The one symbol the module exports; the number changes with the interface.
constexpr const char* kLineEditSymbol = "cassfold_edit_line_v1";

// How reading one edited line went.
enum class EditedLine : int {
    line = 0,        // a line was entered
    endOfInput = 1,  // the input ended (Control-D on an empty line)
};

extern "C" {
// Shows prompt on the terminal outFd and reads one line from the terminal
// inFd with line editing, Tab completing file names and history of the
// lines entered before. The line, without its newline and read as a shell
// reads a word (a backslash keeps the next character as it is, so that a
// completed "a\ b" is "a b"), is written to line (size bytes, always
// NUL-terminated when size > 0; a longer line is cut).
using EditLineFunction = EditedLine (*)(const char* prompt, int inFd, int outFd, char* line, std::size_t size);
}
