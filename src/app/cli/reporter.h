#pragma once
// The one-line messages a program gives the user on its error stream, named after the program.

#include <iosfwd>
#include <string_view>

// Tells the user what went wrong as one line on the error stream, named
// after the program ("cassfold: cannot open printer /dev/lp0: ..."), and
// flushed so that it keeps its place among the dialogue.
class Reporter {
public:
    // A reporter for the program called program (a literal: it is kept, not copied).
    constexpr explicit Reporter(std::string_view program) : program_(program) {}

    // Writes "PROGRAM: message" as one line to err.
    void report(std::ostream& err, std::string_view message) const;
    // Writes "PROGRAM: warning: message" as one line to err.
    void warn(std::ostream& err, std::string_view message) const;
    // Reports message, then gives status back, so that a caller can return it.
    int fail(std::ostream& err, std::string_view message, int status) const;
    // Reports a wrong command line as message and a line pointing to --help; gives status back.
    int failUsage(std::ostream& err, std::string_view message, int status) const;

private:
    std::string_view program_;
};
