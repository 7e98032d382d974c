#pragma once
// The directive lines a side file may hold.

#include <cstdint>
#include <string_view>

// The directive lines of a side file, in lower case; they are recognised in
// any letter case.

// The two-line group directive: the next line is the group name.
constexpr const char* kGroupLine = "/group";
// The one-line group directive: the rest of the line is the group name.
constexpr const char* kGroupPrefix = "/group ";
constexpr std::uint16_t kGroupPrefixLength = std::string_view(kGroupPrefix).size();
// The switch from side A to side B in a file that holds both sides.
constexpr const char* kSideSwitch = "/sideb";
// The cover picture: the rest of the line names its file, relative to the side file.
constexpr const char* kCoverPrefix = "/cover ";
// The mix's digital copy: the rest of the line is its address, shown as a QR code on the card.
constexpr const char* kLinkPrefix = "/link ";
