#include "tape/side_file_decoder.h"

#include <cstddef>

namespace {

// DOS text mode drops this character from every line end.
constexpr CodePoint kCarriageReturn = 0x0D;
// DOS text mode takes this character as the end of the file.
constexpr CodePoint kControlZ = 0x1A;
constexpr unsigned char kTab = '\t';
constexpr unsigned char kLineFeed = '\n';
constexpr char kSpace = ' ';
// Tab stops stand at every multiple of this many columns.
constexpr int kTabWidth = 8;
constexpr unsigned char kFirstNonAscii = 0x80;
// Most bytes automatic reading holds while it decides.
constexpr std::size_t kDecisionLimit = std::size_t{1} << 20;

// A byte-order mark at the start of a file, and the encoding it names.
struct ByteOrderMark {
    std::string_view bytes;
    UnicodeEncoding encoding;
    bool automaticOnly;  // recognised only when the charset is left to automatic reading
};
constexpr ByteOrderMark kMarks[] = {
    {"\xEF\xBB\xBF", UnicodeEncoding::utf8, false},
    {"\xFF\xFE", UnicodeEncoding::utf16LittleEndian, true},
    {"\xFE\xFF", UnicodeEncoding::utf16BigEndian, true},
};

// Whether text mode or tab expansion acts on byte, or it starts a new line.
bool isSpecial(char byte) {
    return byte == static_cast<char>(kCarriageReturn) || byte == static_cast<char>(kControlZ) ||
           byte == static_cast<char>(kTab) || byte == static_cast<char>(kLineFeed);
}

}  // namespace

SideFileDecoder::SideFileDecoder(Charset charset) : charset_(charset), reading_(Reading::pc437) {
    switch (charset) {
    case Charset::automatic:
    case Charset::utf8: reading_ = Reading::markCheck; break;
    case Charset::cp437: break;
    case Charset::latin1: startUnicode(UnicodeEncoding::latin1); break;
    case Charset::cp1252: startUnicode(UnicodeEncoding::windows1252); break;
    }
}

void SideFileDecoder::decode(std::string_view bytes, std::string& out) {
    // Weighed before decoding, which may end the text at a Control-Z inside bytes;
    // the bytes after it change too little to matter.
    if (charset_ == Charset::automatic && !ended_) evidence_.look(bytes);
    if (reading_ != Reading::markCheck) {
        feed(bytes, out);
        return;
    }
    held_.append(bytes);
    // Wait while the start may still grow into a mark.
    for (const ByteOrderMark& mark : kMarks) {
        if (mark.automaticOnly && charset_ != Charset::automatic) continue;
        if (held_.size() < mark.bytes.size() && mark.bytes.starts_with(held_)) return;
    }
    settleMark(out);
}

bool SideFileDecoder::looksLikeWindows1252() const {
    return charset_ == Charset::automatic && reading_ == Reading::pc437 && evidence_.likely();
}

void SideFileDecoder::finish(std::string& out) {
    evidence_.finish();
    if (reading_ == Reading::markCheck) settleMark(out);
    if (ended_) return;
    if (reading_ == Reading::undecided) {
        if (held_.empty()) return;  // plain ASCII, already passed on
        characters_.clear();
        validator_->finish(characters_);
        decide(validator_->metInvalid() ? Reading::pc437 : Reading::unicode, out);
    }
    if (reading_ == Reading::unicode) {
        characters_.clear();
        decoder_->finish(characters_);
        for (const CodePoint c : characters_) {
            if (ended_) return;
            putCharacter(c, out);
        }
    }
}

void SideFileDecoder::settleMark(std::string& out) {
    const std::string start = std::move(held_);
    held_.clear();
    std::string_view rest = start;
    if (charset_ == Charset::automatic) {
        reading_ = Reading::undecided;
    } else {
        startUnicode(UnicodeEncoding::utf8);
    }
    for (const ByteOrderMark& mark : kMarks) {
        if (mark.automaticOnly && charset_ != Charset::automatic) continue;
        if (!rest.starts_with(mark.bytes)) continue;
        startUnicode(mark.encoding);
        rest.remove_prefix(mark.bytes.size());
        break;
    }
    feed(rest, out);
}

void SideFileDecoder::feed(std::string_view bytes, std::string& out) {
    switch (reading_) {
    case Reading::markCheck: break;  // decode settles the mark before anything is fed
    case Reading::undecided: sniff(bytes, out); break;
    case Reading::pc437: putPc437Bytes(bytes, out); break;
    case Reading::unicode:
        characters_.clear();
        decoder_->decode(bytes, characters_);
        for (const CodePoint c : characters_) {
            if (ended_) return;
            putCharacter(c, out);
        }
        break;
    }
}

void SideFileDecoder::sniff(std::string_view bytes, std::string& out) {
    std::size_t i = 0;
    if (held_.empty()) {
        // ASCII reads the same either way, so it is passed on at once.
        while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < kFirstNonAscii) ++i;
        putPc437Bytes(bytes.substr(0, i), out);
    }
    if (!validator_) validator_.emplace(UnicodeEncoding::utf8);
    for (; i < bytes.size() && !ended_; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        held_ += bytes[i];
        characters_.clear();
        validator_->decode(bytes.substr(i, 1), characters_);
        // A Control-Z ends the text, so nothing after it can change the decision.
        const bool invalid = validator_->metInvalid();
        if (invalid || byte == kControlZ || held_.size() >= kDecisionLimit) {
            decide(invalid ? Reading::pc437 : Reading::unicode, out);
            feed(bytes.substr(i + 1), out);
            return;
        }
    }
}

void SideFileDecoder::decide(Reading reading, std::string& out) {
    const std::string held = std::move(held_);
    held_.clear();
    validator_.reset();
    if (reading == Reading::unicode) {
        startUnicode(UnicodeEncoding::utf8);
    } else {
        reading_ = reading;
    }
    feed(held, out);
}

void SideFileDecoder::startUnicode(UnicodeEncoding encoding) {
    decoder_.emplace(encoding);
    reading_ = Reading::unicode;
}

void SideFileDecoder::putPc437Bytes(std::string_view bytes, std::string& out) {
    // Runs of ordinary bytes are copied whole; only the special ones go one by one.
    std::size_t start = 0;
    while (start < bytes.size() && !ended_) {
        std::size_t special = start;
        // A byte past ASCII is a character to convert.
        while (special < bytes.size() && !isSpecial(bytes[special]) &&
               static_cast<unsigned char>(bytes[special]) < kFirstNonAscii) {
            ++special;
        }
        out.append(bytes.substr(start, special - start));
        column_ = static_cast<int>((static_cast<std::size_t>(column_) + special - start) % kTabWidth);
        if (special == bytes.size()) return;
        putPc437Byte(static_cast<unsigned char>(bytes[special]), out);
        start = special + 1;
    }
}

void SideFileDecoder::putPc437Byte(unsigned char byte, std::string& out) {
    if (byte >= kFirstNonAscii) {
        if (!pc437Characters_) pc437Characters_.emplace(CodePageCharacters::load(CodePage::pc437));
        putUnicode(*pc437Characters_ ? (**pc437Characters_).character(byte) : kReplacementCharacter, out);
        return;
    }
    if (byte == kCarriageReturn) return;
    if (byte == kControlZ) {
        ended_ = true;
        return;
    }
    emit(byte, out);
}

void SideFileDecoder::putCharacter(CodePoint c, std::string& out) {
    if (c < kFirstNonAscii) {
        putPc437Byte(static_cast<unsigned char>(c), out);
        return;
    }
    putUnicode(c, out);
}

void SideFileDecoder::emit(unsigned char byte, std::string& out) {
    if (byte == kTab) {
        const int spaces = kTabWidth - column_;
        out.append(static_cast<std::size_t>(spaces), kSpace);
        column_ = 0;
        return;
    }
    out += static_cast<char>(byte);
    // Only the column within the current tab stop matters, so lines of any length fit.
    column_ = byte == kLineFeed ? 0 : (column_ + 1) % kTabWidth;
}

void SideFileDecoder::putUnicode(CodePoint c, std::string& out) {
    appendUtf8(c, out);
    column_ = (column_ + 1) % kTabWidth;
}
