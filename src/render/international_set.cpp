/*
 * Holds the national variants of twelve ASCII codes as one table row per set, and looks them up in
 * two steps. internationalSetFor() searches the rows for the number of ESC R and gives the enum
 * value; nationalCharacter() then uses that value as the row's index. The rows therefore have to
 * stand in the order of the InternationalSet enumerators, and each row's characters in the order
 * of kReplacedCodes.
 */
#include "render/international_set.h"

#include <array>

namespace render {

namespace {

// The codes a national set replaces, in the order of the rows below.
constexpr std::array<std::uint8_t, 12> kReplacedCodes = {0x23, 0x24, 0x40, 0x5b, 0x5c, 0x5d,
                                                         0x5e, 0x60, 0x7b, 0x7c, 0x7d, 0x7e};

// The number can differ from the row's place: Legal is number 64 but stands at index 14, its
// enumerator's value.
struct NationalRow {
    unsigned number;  // n of ESC R n
    InternationalSet set;
    std::array<char32_t, 12> characters;  // at the codes of kReplacedCodes
};

// The sets as the printer's character tables show them.
constexpr std::array kSets = {
    NationalRow{0, InternationalSet::usa, {U'#', U'$', U'@', U'[', U'\\', U']', U'^', U'`', U'{', U'|', U'}', U'~'}},
    NationalRow{1, InternationalSet::france, {U'#', U'$', U'à', U'°', U'ç', U'§', U'^', U'`', U'é', U'ù', U'è', U'¨'}},
    NationalRow{2, InternationalSet::germany, {U'#', U'$', U'§', U'Ä', U'Ö', U'Ü', U'^', U'`', U'ä', U'ö', U'ü', U'ß'}},
    NationalRow{3, InternationalSet::uk, {U'£', U'$', U'@', U'[', U'\\', U']', U'^', U'`', U'{', U'|', U'}', U'~'}},
    NationalRow{4, InternationalSet::denmarkI, {U'#', U'$', U'@', U'Æ', U'Ø', U'Å', U'^', U'`', U'æ', U'ø', U'å', U'~'}},
    NationalRow{5, InternationalSet::sweden, {U'#', U'¤', U'É', U'Ä', U'Ö', U'Å', U'Ü', U'é', U'ä', U'ö', U'å', U'ü'}},
    NationalRow{6, InternationalSet::italy, {U'#', U'$', U'@', U'°', U'\\', U'é', U'^', U'ù', U'à', U'ò', U'è', U'ì'}},
    NationalRow{7, InternationalSet::spainI, {U'₧', U'$', U'@', U'¡', U'Ñ', U'¿', U'^', U'`', U'¨', U'ñ', U'}', U'~'}},
    NationalRow{8, InternationalSet::japan, {U'#', U'$', U'@', U'[', U'¥', U']', U'^', U'`', U'{', U'|', U'}', U'~'}},
    NationalRow{9, InternationalSet::norway, {U'#', U'¤', U'É', U'Æ', U'Ø', U'Å', U'Ü', U'é', U'æ', U'ø', U'å', U'ü'}},
    NationalRow{10, InternationalSet::denmarkII, {U'#', U'$', U'É', U'Æ', U'Ø', U'Å', U'Ü', U'é', U'æ', U'ø', U'å', U'ü'}},
    NationalRow{11, InternationalSet::spainII, {U'#', U'$', U'á', U'¡', U'Ñ', U'¿', U'é', U'`', U'í', U'ñ', U'ó', U'ú'}},
    NationalRow{12, InternationalSet::latinAmerica, {U'#', U'$', U'á', U'¡', U'Ñ', U'¿', U'é', U'ü', U'í', U'ñ', U'ó', U'ú'}},
    NationalRow{13, InternationalSet::korea, {U'#', U'$', U'@', U'[', U'₩', U']', U'^', U'`', U'{', U'|', U'}', U'~'}},
    NationalRow{64, InternationalSet::legal, {U'#', U'$', U'§', U'°', U'\'', U'”', U'¶', U'`', U'©', U'®', U'†', U'™'}},
};

}  // namespace

// A number without a row, such as 14, gives nullopt, so the caller decides what an unknown set
// does.
std::optional<InternationalSet> internationalSetFor(unsigned n) {
    for (const NationalRow& row : kSets) {
        if (row.number == n) return row.set;
    }
    return std::nullopt;
}

char32_t nationalCharacter(InternationalSet set, std::uint8_t byte) {
    for (std::size_t i = 0; i < kReplacedCodes.size(); ++i) {
        // For germany (2) and byte 5Bh, i is 3 and row 2 gives Ä. A code the set leaves as in
        // ASCII is still answered from the row: usa gives # at 23h.
        if (kReplacedCodes[i] == byte) return kSets[static_cast<std::size_t>(set)].characters[i];
    }
    // Reached only for bytes outside the twelve codes, such as 41h; no row contains 0, so it
    // cannot be mistaken for a character.
    return 0;
}

}  // namespace render
