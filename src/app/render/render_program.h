#pragma once

#include <functional>
#include <iosfwd>
#include <optional>

#include "app/render/render_options.h"
#include "output/sink.h"
#include "platform/side_file_source.h"

// What one rendering program does once its command line is read: before
// says whether to end at once (an exit status) or go on, given the options;
// draw renders the opened input into the output and returns the exit status.
struct RenderProgram {
    std::function<std::optional<int>(const RenderOptions&, std::ostream& err)> before;
    std::function<int(const RenderOptions&, ByteSource& input, Sink& output, std::ostream& err)> draw;
};

// The main of cassfold-render and of its card program (argc arguments of
// argv): a signal clean-up, an end with the parent, terminal-safe messages,
// the options with --help and --version, the output checked not to be the
// input, the input opened, then program's steps. Any failure, an exception
// included, ends with one line on standard error and its exit status.
int runRenderProgram(int argc, char** argv, const RenderProgram& program);
