#pragma once
// The title a print job is sent with, made safe for a print service.

#include <string>
#include <string_view>

// Longest job title a print service takes, in bytes.
constexpr std::size_t kMaxJobTitleBytes = 255;
// Title of a job whose label has no title.
constexpr const char* kUntitledJob = "cassfold label";
// Title of a job of cards that no one title names: a batch, or a tape without a side-A title.
constexpr const char* kCardJob = "cassfold card";
constexpr const char* kCardsJob = "cassfold cards";

// The title of a print job made from a label title as read from a side file,
// whose bytes are the printer's code page 437 whatever the file was written
// in, so the queue shows what the label shows. The title is UTF-8: control
// characters (C0, DEL and U+0080-U+009F) become spaces, a byte the code page
// has no character for becomes '?', the result is cut to kMaxJobTitleBytes at
// a character's end, spaces around it are dropped, and an empty or all-blank
// title becomes kUntitledJob.
std::string jobTitle(std::string_view labelTitle);
