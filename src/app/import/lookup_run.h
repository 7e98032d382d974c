#pragma once
// cassfold-import --lookup and --release: an album from MusicBrainz made into side files.

#include <iosfwd>
#include <string>

#include "app/import/import_options.h"
#include "import/web_client.h"
#include "platform/file_system.h"
#include "platform/process.h"

// What a lookup reads and writes through.
struct LookupServices {
    FileSystem& files;
    WebClient& web;
    WaitClock& clock;
};

// "cassfold/1.2 ( ADDRESS )": how the lookup names itself to the services.
std::string lookupUserAgent();

// The prefix for an album titled title when -o gives none: its letters and
// digits (ASCII ones in lower case, others as they are), the rest as single
// dashes ("Summer Drive!" gives "summer-drive"); "tape" when nothing is left.
std::string titlePrefix(const std::string& title);

// Looks the album up and writes its side files (and its cover) as
// writeTape does. Candidates without a clear best are listed on out, one a
// line; every failure is one line on err, and then nothing is written.
// Returns the exit status.
int runLookup(const ImportOptions& options, LookupServices services, std::ostream& out, std::ostream& err);
