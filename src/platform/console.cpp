#include "platform/console.h"

#include <cstdarg>
#include <cstdio>
#include <ostream>

void consolePrintf(Console& console, const char* formatText, ...) {
    // Formatted texts are short dialogue lines; a fixed buffer keeps them in
    // the one output stream instead of a second, unsynchronised channel.
    constexpr int kBufferSize = 256;
    char buffer[kBufferSize];
    va_list args;
    va_start(args, formatText);
    std::vsnprintf(buffer, sizeof buffer, formatText, args);
    va_end(args);
    console.out() << buffer << std::flush;
}
