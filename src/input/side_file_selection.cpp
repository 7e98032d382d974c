#include "input/side_file_selection.h"

#include <cstdint>
#include <istream>
#include <ostream>

#include "app/label_sheet.h"
#include "input/side_file_reader.h"
#include "platform/text_file_input.h"
#include "text/string.h"

namespace {

constexpr const char* kPrompt = "Enter filename for side ";
constexpr const char* kPromptEnd = ":";
constexpr const char* kOpenFailure = "Unable to open file. Try again\n";
// What String::readLine gives once the input has already ended.
constexpr std::int16_t kEndOfInput = -1;
// parseSideFile's result when the side-A file went on to side B.
constexpr int kSwitchedToSideB = 1;

// Reads a typed name into fileName; false when the input has ended. An empty
// line typed with Enter is a name (one that cannot be opened), but reading
// nothing because the input ran out is not.
bool readTypedName(std::istream& in, String& fileName) {
    const std::int16_t length = fileName.readLine(in);
    if (length == kEndOfInput) return false;
    return !(length == 0 && (in.eof() || in.fail()));
}

}  // namespace

int selectSideFiles(int argc, char** argv, Console& console) {
    std::ostream& out = console.out();
    bool useCommandLine = true;
    std::int16_t side = kSideA;
    String fileName;
    SideFileStream stream;

    while (side < kSideCount) {
        for (;;) {
            const int shownSide = side + 1;
            out << kPrompt << shownSide << kPromptEnd;
            if (useCommandLine && shownSide < argc) {
                fileName = argv[shownSide];
                out << fileName << "\n";
            } else {
                out << std::flush;
                if (!readTypedName(console.in(), fileName)) return shownSide;
            }
            // After a failed name this side's names come from the console;
            // once a file opens, the next side may use its argument again.
            useCommandLine = stream.open(fileName.chars());
            if (useCommandLine) break;
            out << kOpenFailure;
        }
        const int result = parseSideFile(stream, side, console);
        stream.close();
        side = result == kSwitchedToSideB ? kSideCount : static_cast<std::int16_t>(side + 1);
    }
    out << "\n";
    return kAllSidesRead;
}
