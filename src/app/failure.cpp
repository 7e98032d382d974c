#include "app/failure.h"

#include <ostream>

int fail(std::ostream& err, std::string_view message, int status) {
    err << "cassfold: " << message << '\n' << std::flush;
    return status;
}
