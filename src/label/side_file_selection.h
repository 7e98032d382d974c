#pragma once
// The side files chosen, asked for when not named, and read into the label.

#include <expected>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "label/label.h"
#include "label/label_spelling.h"
#include "platform/terminal.h"
#include "tape/charset.h"
#include "tape/side_file_source.h"
#include "tape/tape.h"
#include "tape/tape_reader.h"

// How the choice and reading of the side files ended.
enum class SelectionOutcome {
    allSidesRead,  // both sides are in the label
    inputEnded,    // the console input ended while a file name was awaited
    readError,     // reading a side file failed
};

// What reading one side file found that the user should be told or the
// driver must check.
struct SideFileReport {
    std::string name;                      // the name as given or typed
    UnprintableCharacters unprintable;     // the characters the label shows as '?'
    bool looksLikeWindows1252 = false;     // taken as PC437, but reads as Windows-1252
    int linesLeftOut = 0;                  // lines past the side's row limit
    std::optional<FileIdentity> identity;  // the file read; none when the bytes came from no file
    int side = 0;                          // the side the file starts
    SideFileReading reading;               // what reading it found
};

// How the selection ended: for inputEnded the side (1 or 2, as the user sees
// it) whose name was awaited, for readError the file and why its read
// failed; a report on every file read, in order, the failed one included;
// and the tape the files hold, named after the first, of which the label
// shows what fits.
struct SideSelection {
    SelectionOutcome outcome = SelectionOutcome::allSidesRead;
    int sideWithoutName = 0;
    std::string unreadableName;
    std::string readError;
    std::vector<SideFileReport> files;
    document::Tape tape;
};

// The selection's tape as a card shows it: the text of each file that was
// taken as PC437 but reads as Windows-1252 is read as Windows-1252 (see
// readAgainAsWindows1252), since a card draws characters, not the printer's
// bytes; or why a code page's table cannot be loaded.
std::expected<document::Tape, std::string> cardTape(const SideSelection& selection);

// What the side files are read for: the label's limits are the label's alone.
enum class SideFileUse {
    label,  // the label: past its rows the dialogue says so, and a later "/sideb" is not seen
    card,   // a card, which draws every line: the "/sideb" of a file decides, wherever it stands
};

// Told the name of each side file that could not be opened and why, right
// after the dialogue has said so, so that the reason can be given.
using OpenFailureReport = std::function<void(const std::string& name, const std::string& reason)>;

// Has one file per side named (names[0] and names[1] until one fails to
// open, otherwise typed on the console), opened through files, read once
// into the selection's tape as charset says and put on label (see
// putOnLabel), which says whether a side-B file is still needed; asking again after every open failure (told to
// reportOpenFailure, when given); stops at the first read error. Names past the second are never used. On a terminal
// a name from the command line is echoed through shownOnTerminal; elsewhere
// byte for byte.
SideSelection selectSideFiles(std::span<const std::string> names, Charset charset, SideFileSource& files,
                              Label& label, Console& console, const OpenFailureReport& reportOpenFailure = {},
                              SideFileUse use = SideFileUse::label);
