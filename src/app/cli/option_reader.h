#pragma once
// The one loop that reads a program's option table with getopt and hands each option on.

#include <expected>
#include <getopt.h>
#include <string>

#include <functional>

// A program's options as getopt_long takes them: the short letters, starting
// with ':' so that a missing argument is told apart, and the long options,
// ended by a row of zeros.
struct OptionTable {
    const char* shortOptions;
    const option* longOptions;
};

// Takes one option read from the command line: its code in the table and its
// argument (null when it has none); a reason stops the reading.
using OptionHandler = std::function<std::expected<void, std::string>(int code, const char* argument)>;

// Reads the options of argv (argc words, the program's name first) from the
// start, even when read before, and hands each to handle in order. Gives the
// place in argv of the first operand (argc when there is none; getopt moves
// the operands behind the options), or the first refusal: an unknown option,
// a missing or unwanted argument (in the words of refusedOption), or the
// reason handle gave.
std::expected<int, std::string> readOptions(int argc, char** argv, const OptionTable& table, const OptionHandler& handle);
