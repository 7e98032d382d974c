/*
 * Turns a byte into a character, a control code or nothing, from the selected table, the national
 * set and the mode for 80-9F. The selected table decides only the upper half; codes 20-7E come
 * from the default page with national characters laid over it. decode() keeps its results per
 * byte, so whatever changes this state must also raise generation_, or old answers would still be
 * given.
 */
#include "render/character_tables.h"

namespace render {

namespace {

constexpr unsigned kHighBit = 0x80;
constexpr unsigned kLowSevenBits = 0x7f;
constexpr unsigned kFirstPrintable = 0x20;
constexpr unsigned kDelete = 0x7f;
constexpr unsigned kFirstUpperPrintable = 0xa0;  // 80-9F are the upper controls
constexpr unsigned kTableCount = 4;
constexpr unsigned kDigitZero = '0';
constexpr char32_t kReplacement = U'\uFFFD';

// The code pages ESC ( t knows by Epson's numbers d2 d3.
struct EpsonTable {
    unsigned d2;
    unsigned d3;
    CodePage page;
};
constexpr EpsonTable kEpsonTables[] = {
    {1, 0, CodePage::pc437},  {3, 0, CodePage::pc850},  {7, 0, CodePage::pc860}, {8, 0, CodePage::pc863},
    {9, 0, CodePage::pc865},  {10, 0, CodePage::pc852}, {11, 0, CodePage::pc857}, {14, 0, CodePage::pc866},
};
// d2 d3 of the italic table and of the user-defined characters.
constexpr unsigned kItalicD2 = 0;
constexpr unsigned kUserDefinedD2 = 2;

// A table number 0-3 given as a value or as its digit, or kTableCount when it is neither.
unsigned tableNumber(unsigned n) {
    // Both forms name the same table: 2 is returned as it is, and the digit '2' (50) gives 50 - 48
    // = 2.
    if (n < kTableCount) return n;
    if (n >= kDigitZero && n < kDigitZero + kTableCount) return n - kDigitZero;
    return kTableCount;
}

Decoded control(unsigned code) { return {Decoded::Kind::control, 0, false, static_cast<std::uint8_t>(code)}; }

}  // namespace

CharacterTables::CharacterTables(const CodePages& pages, CodePage defaultPage) : pages_(pages), default_(defaultPage) {
    reset();
}

void CharacterTables::reset() {
    ++generation_;
    // The page of an italic or mirror table is only a filler; decoding reads it for codePage
    // content alone.
    tables_ = {Table{Content::italic, default_}, Table{Content::codePage, default_}, Table{Content::mirror, default_},
               Table{Content::codePage, default_}};
    selected_ = 1;
    national_ = InternationalSet::usa;
    upper_ = UpperCodes::asTable;
}

char32_t CharacterTables::fromPage(CodePage page, std::uint8_t byte) const {
    const CodePageCharacters* characters = pages_.find(page);
    return characters != nullptr ? characters->character(byte) : kReplacement;
}

char32_t CharacterTables::lower(std::uint8_t code) const {
    // A national character of 0 means the set leaves this code alone, so the default page supplies
    // it.
    const char32_t national = nationalCharacter(national_, code);
    return national != 0 ? national : fromPage(default_, code);
}

Decoded CharacterTables::decodeNow(std::uint8_t byte) const {
    if (byte < kFirstPrintable || byte == kDelete) return control(byte);
    if (byte < kHighBit) return {Decoded::Kind::character, lower(byte), false, byte};
    const Table& table = tables_[selected_];
    if (table.content != Content::codePage) {
        // The upper half repeats the lower: italic, or upright for the empty user-defined table.
        const unsigned low = byte & kLowSevenBits;
        // Bytes 80-9F fold onto 00-1F: 8D becomes 0D, a control, unless upper codes are printed,
        // when it gives nothing.
        if (low < kFirstPrintable) return upper_ == UpperCodes::printed ? Decoded{} : control(low);
        if (low == kDelete) return {};
        // E1 folds to 61 and prints as the lower half's character there, national set included;
        // the folded code is passed on for the width.
        return {Decoded::Kind::character, lower(static_cast<std::uint8_t>(low)), table.content == Content::italic,
                static_cast<std::uint8_t>(low)};
    }
    // Here asTable and printed act alike, since a code page has characters at 80-9F.
    if (byte < kFirstUpperPrintable && upper_ == UpperCodes::controls) return control(byte & kLowSevenBits);
    return {Decoded::Kind::character, fromPage(table.page, byte), false, byte};
}

Decoded CharacterTables::decodeAsCharacter(std::uint8_t byte) const {
    if (byte < kFirstPrintable || byte == kDelete) return {};
    // Controls are already gone, so the remembered answer of decode() holds here too; the upper
    // half is worked out apart because upper_ must not count.
    if (byte < kHighBit) return decode(byte);
    const Table& table = tables_[selected_];
    if (table.content == Content::codePage) return {Decoded::Kind::character, fromPage(table.page, byte), false, byte};
    const unsigned low = byte & kLowSevenBits;
    if (low < kFirstPrintable || low == kDelete) return {};
    return {Decoded::Kind::character, lower(static_cast<std::uint8_t>(low)), table.content == Content::italic,
            static_cast<std::uint8_t>(low)};
}

void CharacterTables::select(unsigned n) {
    // Raised even when n is then ignored, which costs only a fresh decoding of each byte.
    ++generation_;
    const unsigned table = tableNumber(n);
    if (table < kTableCount) selected_ = table;
}

void CharacterTables::assign(unsigned table, unsigned d2, unsigned d3) {
    ++generation_;
    const unsigned number = tableNumber(table);
    if (number >= kTableCount) return;
    Table& target = tables_[number];
    // The italic and user-defined numbers name no code page, so they are handled before the list
    // is searched.
    if (d3 == 0 && d2 == kItalicD2) {
        target = {Content::italic, default_};
        return;
    }
    if (d3 == 0 && d2 == kUserDefinedD2) {
        target = {Content::mirror, default_};
        return;
    }
    // Both numbers must match; when no row does, the table keeps what it held.
    for (const EpsonTable& known : kEpsonTables) {
        if (known.d2 == d2 && known.d3 == d3) {
            target = {Content::codePage, known.page};
            return;
        }
    }
}

void CharacterTables::setInternational(unsigned n) {
    ++generation_;
    // An empty result keeps the present set. A new one also shows in the upper half of italic and
    // mirror tables, which goes through lower().
    if (const std::optional<InternationalSet> set = internationalSetFor(n)) national_ = *set;
}

}  // namespace render
