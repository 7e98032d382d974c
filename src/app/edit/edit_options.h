#pragma once
// The command line of cassfold-edit: the side files to edit and the page's first choices.

#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "app/edit/card_preview.h"

// What cassfold-edit is asked to do.
struct EditOptions {
    std::vector<std::string> sideFiles;  // side A, then side B when named
    std::optional<int> port;             // --port; a free one when not given
    bool open = false;                   // --open: the address in the user's browser
    EditChoices choices;
    bool help = false;
    bool version = false;
};

// The most ports there are; 0 is "any".
constexpr int kHighestPort = 65535;

// Reads the command line, or says why it is wrong, as one line.
std::expected<EditOptions, std::string> parseEditOptions(int argc, char** argv);

// The text of --help.
std::string editUsageText();
