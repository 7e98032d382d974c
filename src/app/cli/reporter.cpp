/*
 * Puts the program's name before each message and flushes it; the failing variants print through
 * report and leave ending the run to their caller.
 */
#include "app/cli/reporter.h"

#include <ostream>

void Reporter::report(std::ostream& err, std::string_view message) const {
    err << program_ << ": " << message << '\n' << std::flush;
}

void Reporter::warn(std::ostream& err, std::string_view message) const {
    err << program_ << ": warning: " << message << '\n' << std::flush;
}

int Reporter::fail(std::ostream& err, std::string_view message, int status) const {
    report(err, message);
    return status;
}

int Reporter::failUsage(std::ostream& err, std::string_view message, int status) const {
    report(err, message);
    // Follows the message already flushed by report, so cassfold's users see "Try 'cassfold
    // --help'" second.
    err << "Try '" << program_ << " --help' for more information.\n" << std::flush;
    return status;
}
