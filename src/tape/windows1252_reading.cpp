/*
 * Turns text that was decoded as PC437 into what the same bytes mean in Windows-1252, by tracing a
 * character back to its PC437 byte and taking the other code page's character for that byte. Both
 * tables are loaded and joined into one sorted list before any text is touched, so a failed load
 * leaves the tape unchanged. The list then serves for rewriting the titles, track texts and group
 * in place.
 */
#include "tape/windows1252_reading.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "text/code_page.h"
#include "text/utf8.h"

namespace {

constexpr int kByteValues = 256;
constexpr CodePoint kFirstNonAscii = 0x80;

// PC437's characters, each with the Windows-1252 character of the same byte, sorted by the former.
using Rereading = std::array<std::pair<CodePoint, CodePoint>, kByteValues>;

std::expected<Rereading, std::string> loadRereading() {
    const std::expected<CodePageCharacters, std::string> pc437 = CodePageCharacters::load(CodePage::pc437);
    if (!pc437) return std::unexpected(pc437.error());
    const std::expected<CodePageCharacters, std::string> windows = CodePageCharacters::load(CodePage::windows1252);
    if (!windows) return std::unexpected(windows.error());
    Rereading pairs{};
    for (int byte = 0; byte < kByteValues; ++byte) {
        const auto b = static_cast<std::uint8_t>(byte);
        // Byte E9h, for example, gives the pair U+0398 (Greek theta) and U+00E9 (e acute).
        pairs[static_cast<std::size_t>(byte)] = {pc437->character(b), windows->character(b)};
    }
    // The binary search in reread needs this order; pairs compare by their PC437 character first.
    std::ranges::sort(pairs);
    return pairs;
}

// text, read as PC437 bytes, as the same bytes read as Windows-1252.
void reread(std::string& text, const Rereading& pairs) {
    if (isAscii(text)) return;
    std::string out;
    std::string_view rest = text;
    while (!rest.empty()) {
        const Utf8Character first = firstUtf8Character(rest);
        // A malformed start has length 0; counting it as one byte keeps the loop moving, and that
        // byte becomes U+FFFD.
        const std::size_t length = std::max<std::size_t>(first.length, 1);
        CodePoint c = first.length == 0 ? kReplacementCharacter : first.character;
        if (c >= kFirstNonAscii) {
            // A character PC437 lacks is not found and stays. One whose byte Windows-1252 leaves
            // undefined becomes U+FFFD: u umlaut is 81h in PC437.
            const auto found = std::ranges::lower_bound(pairs, c, {}, &std::pair<CodePoint, CodePoint>::first);
            if (found != pairs.end() && found->first == c) c = found->second;
        }
        if (c < kFirstNonAscii && first.length == 1) {
            out += rest.front();
        } else {
            appendUtf8(c, out);
        }
        rest.remove_prefix(length);
    }
    text = std::move(out);
}

}  // namespace

std::expected<void, std::string> readAgainAsWindows1252(document::Tape& tape, int firstSide, int lastSide, bool group) {
    const std::expected<Rereading, std::string> pairs = loadRereading();
    if (!pairs) return std::unexpected(pairs.error());
    // Both ends are included; with firstSide above lastSide no side changes.
    for (int side = firstSide; side <= lastSide; ++side) {
        document::TapeSide& shown = tape.sides[static_cast<std::size_t>(side)];
        reread(shown.title, *pairs);
        for (document::TapeTrack& track : shown.tracks) {
            reread(track.text, *pairs);
            reread(track.written, *pairs);
        }
    }
    if (group && tape.group) reread(*tape.group, *pairs);
    return {};
}

std::string readAsWindows1252Note(const std::string& name) {
    return name + ": looks like Windows-1252, so the card reads it so; --charset=cp437 reads its bytes as PC437";
}
