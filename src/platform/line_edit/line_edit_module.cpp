// The line-editing module: libedit's readline interface behind the plain C
// interface of platform/line_edit/line_edit_module.h.

#include "platform/line_edit/line_edit_module.h"

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include <editline/readline.h>

namespace {

// The streams libedit was set up for, so a later call with other
// descriptors starts afresh.
int boundIn = -1;
int boundOut = -1;

// Points libedit at the descriptors, once per pair; false when it cannot.
bool bind(int inFd, int outFd) {
    if (inFd == boundIn && outFd == boundOut) return true;
    // Duplicates, so that closing the streams never closes the program's descriptors.
    FILE* in = ::fdopen(::dup(inFd), "r");
    FILE* out = ::fdopen(::dup(outFd), "w");
    if (in == nullptr || out == nullptr) {
        if (in != nullptr) std::fclose(in);
        if (out != nullptr) std::fclose(out);
        return false;
    }
    rl_instream = in;
    rl_outstream = out;
    // Names with spaces are still one name: only the end of the line ends it.
    rl_basic_word_break_characters = const_cast<char*>("");
    // A completed name is the whole answer: nothing is put after it.
    rl_completion_append_character = '\0';
    if (rl_initialize() != 0) return false;
    boundIn = inFd;
    boundOut = outFd;
    return true;
}

// Copies typed into line (size bytes, NUL-terminated) with each backslash
// dropped and the character after it kept as it is: Tab completion writes a
// space in a name as "\ ", as a shell would read it.
void unescape(const char* typed, char* line, std::size_t size) {
    std::size_t length = 0;
    for (const char* p = typed; *p != '\0' && length + 1 < size; ++p) {
        if (*p == '\\' && p[1] != '\0') ++p;
        line[length++] = *p;
    }
    line[length] = '\0';
}

}  // namespace

extern "C" __attribute__((visibility("default"))) EditedLine cassfold_edit_line_v1(const char* prompt, int inFd,
                                                                                   int outFd, char* line,
                                                                                   std::size_t size) {
    if (size > 0) line[0] = '\0';
    if (!bind(inFd, outFd)) return EditedLine::endOfInput;
    char* typed = readline(prompt);
    if (typed == nullptr) return EditedLine::endOfInput;
    if (typed[0] != '\0') add_history(typed);
    if (size > 0) unescape(typed, line, size);
    std::free(typed);
    return EditedLine::line;
}
