/*
 * Reads the command line of cassfold-edit into an EditOptions and builds the text of --help.
 * parseEditOptions gives readOptions a callback, through which readOption stores each option's
 * value in the same EditOptions; the operands that remain become the side files. Checks on a
 * single value happen in readOption, while checks on the side files wait until the options have
 * been read. A wrong command line comes back as a message for the caller to show.
 */
#include "app/edit/edit_options.h"

#include <charconv>
#include <getopt.h>

#include "app/cli/option_messages.h"
#include "app/cli/option_reader.h"
#include "card/geometry/card_geometry.h"
#include "card/geometry/card_sheet.h"

namespace {

// The leading colon makes getopt report a missing argument as ':' instead of '?' and keeps it from
// printing a message of its own.
constexpr const char* kShortOptions = ":hV";
// Codes from 256 up lie above the range of a single character, so a long option without a letter
// cannot be taken for 'h' or 'V'. They must also differ from the codes cardOptionCode gives,
// because readOption tries those first.
constexpr int kPortOption = 256;
constexpr int kOpenOption = 257;
constexpr int kTapeOption = 258;
constexpr int kFontOption = 259;

// With a null flag pointer getopt_long returns the last field as the option's code. The entry of
// nulls must stay at the end, as it is what stops the search.
constexpr option kLongOptions[] = {
    {"port", required_argument, nullptr, kPortOption},
    {"open", no_argument, nullptr, kOpenOption},
    {"tape", required_argument, nullptr, kTapeOption},
    {"card", required_argument, nullptr, document::cardOptionCode(document::CardOption::card)},
    {"sheet", required_argument, nullptr, document::cardOptionCode(document::CardOption::sheet)},
    {"font", required_argument, nullptr, kFontOption},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

// The two side files a tape has at most.
constexpr std::size_t kMostSideFiles = 2;

// Stores one option's value in options; an option given twice keeps the later value. argument is
// used just for the options the table marks required_argument, since the others come without one.
std::expected<void, std::string> readOption(int code, const char* argument, EditOptions& options) {
    if (const std::optional<document::CardOption> card = document::cardOptionOf(code)) {
        return document::readCardOption(*card, argument, options.choices.card);
    }
    switch (code) {
    case kPortOption: {
        int port = -1;
        const std::string_view text(argument);
        const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), port);
        // The whole text must be a number: "80x" stops early at the x, an empty value fails to
        // parse, and "99999999999" does not fit an int. "0" and "70000" parse but are out of
        // range. A free port is asked for by leaving --port out, not by 0.
        if (failure != std::errc() || end != text.data() + text.size() || port < 1 || port > kHighestPort) {
            return std::unexpected(refusedValue("--port", "a port from 1 to 65535", argument));
        }
        options.port = port;
        break;
    }
    case kOpenOption: options.open = true; break;
    case kTapeOption: {
        const std::optional<TapeLength> tape = parseTapeLength(argument);
        if (!tape) {
            return std::unexpected(std::string("unknown tape length '") + argument + "' (choose " + tapeLengthChoices() + ")");
        }
        options.choices.tape = *tape;
        break;
    }
    case kFontOption: options.choices.font = argument; break;
    case 'h': options.help = true; break;
    case 'V': options.version = true; break;
    }
    return {};
}

}  // namespace

std::expected<EditOptions, std::string> parseEditOptions(int argc, char** argv) {
    EditOptions options;
    const std::expected<int, std::string> operands = readOptions(
        argc, argv, {kShortOptions, kLongOptions},
        [&options](int code, const char* argument) { return readOption(code, argument, options); });
    if (!operands) return std::unexpected(operands.error());
    // readOptions returns the index in argv of the first operand, so everything from there on is a
    // side file, in the order given.
    for (int i = *operands; i < argc; ++i) options.sideFiles.emplace_back(argv[i]);
    // Help and version need no side files, so they return before the checks below. An error from
    // readOptions still comes first.
    if (options.help || options.version) return options;
    if (options.sideFiles.empty()) {
        return std::unexpected(std::string("name the side files to edit (side A, and side B unless side A has a /sideb line)"));
    }
    if (options.sideFiles.size() > kMostSideFiles) {
        return std::unexpected(std::string("a tape has two sides; name at most two side files"));
    }
    for (const std::string& name : options.sideFiles) {
        // Only the bare "-" is refused; a file that really has this name can be given as "./-".
        if (name == "-") return std::unexpected(std::string("standard input cannot be edited and saved; name a file"));
    }
    // The page shows a card even when no --card was given, so the request is marked wanted here
    // rather than left to the option.
    options.choices.card.wanted = true;
    return options;
}

std::string editUsageText() {
    // The style list is built from cardStyles, so a style added there appears in the help without
    // a change here. Its indent lines up with the column of descriptions below.
    std::string styles;
    for (const document::CardStyle& style : document::cardStyles()) {
        styles += "                      " + std::string(style.name) + ": " + std::string(style.description) + "\n";
    }
    // Neighbouring literals are joined before any + is applied, and the std::string at the front
    // makes the additions work on strings instead of on pointers.
    return std::string("Usage: cassfold-edit [OPTION]... SIDE_A_FILE [SIDE_B_FILE]\n"
                       "Edit the side files of a tape in the browser, with the card drawn as you type.\n"
                       "\n"
                       "Starts a server on 127.0.0.1 and prints its address, with a secret token\n"
                       "that every request needs. A side file that does not exist yet is made on\n"
                       "Save. Ctrl-C or the page's Quit ends it.\n"
                       "\n"
                       "      --port=N        listen on port N (default: a free port)\n"
                       "      --open          open the address in the browser (xdg-open)\n"
                       "      --tape=LEN      the tape the sides are measured against: ") +
           tapeLengthChoices() + "\n" +
           "      --card=STYLE    the card style:\n" + styles +
           "      --sheet=SHEET   " + document::sheetStyleNames() + " (default card)\n" +
           "      --font=FAMILY   the card's typeface (default DejaVu Sans)\n"
           "  -h, --help          show this help and exit\n"
           "  -V, --version       show the version and exit\n"
           "\n"
           "Exit status: 0 when the session ended by Quit or Ctrl-C, 1 when it could\n"
           "not start, 2 when the command line is wrong.\n";
}
