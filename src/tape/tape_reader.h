#pragma once
// The one reader of side files: each file's bytes decoded once into the tape, in Unicode.

#include <expected>
#include <span>
#include <string>
#include <vector>

#include "tape/charset.h"
#include "tape/side_file_source.h"
#include "tape/tape.h"

// The sides of a tape as the reader counts them.
constexpr int kTapeSideA = 0;
constexpr int kTapeSideB = 1;
constexpr int kTapeSides = 2;

// The longest line the reader gives, in characters: the rest of a longer
// line is the next line, as it has always been for side files.
constexpr std::size_t kLongestSideFileLine = 255;

// How reading one side file ended.
enum class SideFileEnd {
    oneSide,          // the file held one side
    switchedToSideB,  // a "/sideb" line moved the rest of a side-A file to side B
};

// What reading one side file found beside the lines it put in the tape.
struct SideFileReading {
    SideFileEnd end = SideFileEnd::oneSide;
    int switchLine = 0;                 // the line of the "/sideb" when the file switched
    int groupLine = 0;                  // the line of the group name the file set; 0 when it set none
    bool coverSet = false;              // the file named a cover picture
    int lineCount = 0;                  // the file's lines; one ending in a line feed leaves an empty last line
    bool looksLikeWindows1252 = false;  // taken as PC437, but reads as Windows-1252 (see Windows1252Evidence)
    bool readAsWindows1252 = false;     // so it was read again, for a card (see readNamedSideFile)
    std::string readError;              // why a read failed, the lines before it kept; empty when none did
};

// Reads one opened side file into tape as charset says (see
// SideFileDecoder), starting on side: its first line is the side's title,
// each further line one track line, whole as written, lines past
// kLongestSideFileLine characters cut into several. The directives, in any
// letter case: "/group" takes the next line as tape.group, "/group NAME" the
// rest of its line; "/sideb", in a side-A file, ends side A, and the next
// line is side B's title; "/cover FILE" names the cover picture (found
// relative to the side file) and "/link URL" the mix's digital copy, each
// anywhere in the file. The line right after a group directive is never a
// group directive itself, and a directive the file ends inside stays a line of text.
// Each side the file reaches is replaced whole, its times read by the half
// rule (see readSideTimes).
SideFileReading readSideFile(ByteSource& bytes, Charset charset, int side, document::Tape& tape);

// Opens the side file called name through files and reads it into tape
// from side on (see readSideFile), for a card: with automatic reading, a
// file taken as PC437 that reads as Windows-1252 is read again as
// Windows-1252 (see readAgainAsWindows1252), as a card shows characters, not
// a printer's bytes. What the reading found, or one line naming the file
// that cannot be opened or read, and why.
std::expected<SideFileReading, std::string> readNamedSideFile(const std::string& name, Charset charset, int side,
                                                              SideFileSource& files, document::Tape& tape);

// Reads one tape for a card from its side files without a dialogue (see
// readNamedSideFile): names[0] is the side-A file (which carries side B too
// after a "/sideb" line), names[1], when given and side A did not switch,
// the side-B file; the tape is named after names[0]. Each file read as
// Windows-1252 adds its line to notes. Fails with one line naming the file
// that cannot be opened or read, and why.
std::expected<document::Tape, std::string> readTape(std::span<const std::string> names, Charset charset,
                                                    SideFileSource& files, std::vector<std::string>& notes);
