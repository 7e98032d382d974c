/*
 * Writes messages as one prefixed, flushed line; a failure also hands back its status.
 */
#include "app/failure.h"

#include <ostream>

void warn(std::ostream& err, std::string_view message) { err << "cassfold: " << message << '\n' << std::flush; }

int fail(std::ostream& err, std::string_view message, int status) {
    warn(err, message);
    return status;
}
