#pragma once

#include <iosfwd>
#include <string_view>

#include "app/import/import_options.h"
#include "app/cli/program.h"
#include "app/cli/reporter.h"
#include "import/audio_tags.h"
#include "platform/error_capture.h"
#include "platform/file_system.h"

// What a run reads and writes through.
struct ImportServices {
    FileSystem& files;
    AudioTagReader& audio;
    ErrorCapture& libraryMessages;
};

// How cassfold-import names itself in its messages.
constexpr Reporter kImportReporter("cassfold-import");

// Reads the sources, shares their tracks between the sides, and writes the
// side files; each source that could not be read, each left-out entry, and
// the summary of both sides go to err. Returns the exit status.
int runImport(const ImportOptions& options, ImportServices services, std::ostream& err);
