#pragma once
// The national character sets of ESC R.

#include <cstdint>
#include <optional>

namespace render {

// The national character sets of ESC R: each replaces the characters at
// 23h 24h 40h 5Bh-5Eh 60h 7Bh-7Eh with its own.
enum class InternationalSet {
    usa, france, germany, uk, denmarkI, sweden, italy, spainI, japan, norway, denmarkII, spainII, latinAmerica,
    korea, legal,
};

// The set ESC R n selects: 0-13 the countries, 64 Legal; none for any other n.
std::optional<InternationalSet> internationalSetFor(unsigned n);

// The character set prints at byte (0-7Fh); 0 where it keeps the table's own character.
char32_t nationalCharacter(InternationalSet set, std::uint8_t byte);

}  // namespace render
