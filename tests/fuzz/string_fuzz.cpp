// Fuzz target: runs sequences of String operations, chosen by the input, on
// three Strings at once (so operands can be the target itself) and checks
// each result against the plain std::string model after its step.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "fuzz/string_model.h"

namespace {

constexpr int kSlots = 3;
constexpr int kMostSteps = 48;
// Texts taken from the input stay short; the growing operations make long ones.
constexpr std::size_t kLongestInputText = 300;
constexpr int kMostReads = 4;

// Stops the run, so libFuzzer keeps the input, when String and the model disagree.
void expect(bool agrees, int step, const char* what) {
    if (agrees) return;
    std::fprintf(stderr, "String disagrees with the model at step %d: %s\n", step, what);
    std::abort();
}

// Pairs each String with a std::string that holds the text it must have, under the same slot
// number. A step applies one operation to both sides of a slot and then compares them, so the next
// step starts from agreement. Model texts never contain a NUL: input bytes go through plainText
// and NUL characters are handled apart, which lets a model's size stand for the String's length.
class Run {
public:
    // Keeps a reference, so the provider must outlive the Run.
    explicit Run(FuzzedDataProvider& input) : input_(input) {}

    // Draws are stored in named locals before use. Two draws in one argument list would run in an
    // order the compiler chooses, and a saved input could then replay differently.
    void step(int number) {
        step_ = number;
        // The slots are drawn independently, so a and b are often equal, and s and strings_[b] are
        // then the same object.
        const int a = slot();
        const int b = slot();
        String& s = strings_[a];
        std::string& m = models_[a];
        // There is one value for each operation, with 27 reaching the default branch. Once the
        // input has run out, a draw gives the lowest value of its range, so a step that starts
        // with too few bytes still completes.
        switch (input_.ConsumeIntegralInRange(0, 27)) {
        case 0: {
            const std::string bytes = text();
            const std::uint16_t start = count();
            const std::uint16_t n = count();
            s = String(bytes.c_str(), start, n);
            m = model::slice(model::plainText(bytes), start, n);
            break;
        }
        case 1: { const std::string bytes = text(); s = bytes.c_str(); m = model::plainText(bytes); break; }
        case 2: s = strings_[b]; m = models_[b]; break;
        case 3: {
            const std::uint16_t start = count();
            const std::uint16_t n = count();
            // This constructor may copy more than kCopyLength characters, so its model is a bare
            // slice. The substr form in copyingForm takes the same arguments but its model is cut
            // by plainCopy.
            const String copy(strings_[b], start, n);
            s = copy;
            m = model::slice(models_[b], start, n);
            break;
        }
        // Appending in place is limited by kMaxLength, while the + operator in case 19 is limited
        // by kCopyLength. With a equal to b the text doubles, because the model's sum is built
        // before m is assigned.
        case 4: s += strings_[b]; m = model::capped(m + models_[b], model::kMaxLength); break;
        case 5: {
            const char c = input_.ConsumeIntegral<char>();
            s += c;
            // Appending a NUL leaves the text as it was; adding it to m would make the model one
            // character longer than the String.
            if (c != '\0') m = model::capped(m + c, model::kMaxLength);
            break;
        }
        // A count of 0 or 1 leaves the text unchanged, so "ab" with 0 stays "ab" and with 3
        // becomes "ababab".
        case 6: { const std::uint16_t n = count(); s *= n; m = model::repeated(m, n > 1 ? n : 1, model::kMaxLength); break; }
        case 7: s.toUpper(); m = model::upper(m); break;
        case 8: s.toLower(); m = model::lower(m); break;
        case 9: { const std::uint16_t n = count(); s.keepLeft(n); m = model::slice(m, 0, n); break; }
        // Asking for more than there is differs by side: on "abc" with n of 5, keepLeft leaves
        // "abc" but keepRight leaves the empty text.
        case 10: { const std::uint16_t n = count(); s.keepRight(n); m = model::lastOf(m, n); break; }
        case 11: {
            const std::uint16_t start = count();
            const std::uint16_t n = count();
            s.keepMid(start, n);
            m = model::slice(m, start, n);
            break;
        }
        case 12: {
            const Align align = alignment();
            // NUL selects white space instead of a single character, so half of the draws go to
            // that meaning, which a random char would seldom hit.
            const char c = input_.ConsumeBool() ? '\0' : input_.ConsumeIntegral<char>();
            s.trim(align, c);
            m = model::trim(m, align, c);
            break;
        }
        case 13: {
            const Align align = alignment();
            const std::uint16_t width = count();
            const auto truncate = input_.ConsumeIntegral<std::int16_t>();
            s.justify(align, width, truncate);
            m = model::justify(m, align, width, truncate);
            break;
        }
        case 14: expect(s.find(strings_[b]) == model::find(m, models_[b]), step_, "find"); break;
        case 15: { const std::uint16_t at = count(); s.insert(at, strings_[b]); m = model::insert(m, at, models_[b]); break; }
        case 16: {
            const std::uint16_t at = count();
            const std::uint16_t n = count();
            s.erase(at, n);
            m = model::erase(m, at, n);
            break;
        }
        case 17: {
            const std::uint16_t index = count();
            const char c = input_.ConsumeIntegral<char>();
            if (m.empty()) {
                // A write through the index must not make the empty text grow. The model stays
                // empty here, and the check after the switch compares the String with it.
                expect(s[index] == '\0', step_, "index into the empty text reads NUL");
                s[index] = c;
                break;
            }
            // An index past the end refers to the last character: on "hello", index 9 reads and
            // writes the "o" at position 4.
            const std::size_t at = std::min<std::size_t>(index, m.size() - 1);
            expect(s[index] == m[at], step_, "index reads");
            s[index] = c;
            // Storing a NUL ends the text there, so "hello" with a NUL at index 2 becomes "he"
            // with length 2.
            if (c == '\0') m.resize(at); else m[at] = c;
            break;
        }
        case 18: copyingForm(s, m, strings_[b], models_[b]); break;
        case 19: s = strings_[a] + strings_[b]; m = model::capped(m + models_[b], model::kCopyLength); break;
        case 20: {
            const std::string bytes = text();
            s = bytes.c_str() + strings_[b];
            m = model::capped(model::plainText(bytes) + models_[b], model::kCopyLength);
            break;
        }
        case 21: {
            const auto n = input_.ConsumeIntegral<std::int16_t>();
            // The count is signed here, and negative counts give one copy just as 0 and 1 do. The
            // result is limited by kCopyLength, not by kMaxLength as in case 6.
            s = strings_[b] * n;
            m = model::repeated(models_[b], n > 1 ? n : 1, model::kCopyLength);
            break;
        }
        case 22: {
            String* parts = nullptr;
            // The array that split hands back through parts belongs to the caller and is released
            // with delete[] below. Since m is left alone, the check after the switch also shows
            // that splitting did not change s.
            const std::uint16_t count = s.split(parts, strings_[b]);
            const std::vector<std::string> expected = model::split(m, models_[b]);
            expect(count == expected.size(), step_, "split: number of pieces");
            for (std::size_t i = 0; i < expected.size() && i < count; ++i) {
                expect(parts[i].chars() == expected[i], step_, "split: piece");
            }
            delete[] parts;
            break;
        }
        case 23: {
            const int c = slot();
            const auto max = input_.ConsumeIntegral<std::int16_t>();
            // Pattern and replacement are copied because either slot may be the target.
            // model::replace rewrites m while it still reads both, so passing references to the
            // same string would change them halfway.
            const std::string pattern = models_[b];
            const std::string replacement = models_[c];
            const std::uint16_t count = replace(strings_[b], strings_[c], s, max);
            expect(count == model::replace(pattern, replacement, m, max), step_, "replace: count");
            break;
        }
        case 24: numbers(s, m); break;
        case 25: reads(s, m); break;
        case 26: {
            const std::string bytes = text();
            expect(s.equals(bytes.c_str()) == (m == model::plainText(bytes) ? 1 : 0), step_, "equals");
            const auto offset = input_.ConsumeIntegral<std::int16_t>();
            // An offset equal to the length still counts as inside and gives the empty text. The
            // test also keeps substr from throwing, which it does for a position past the end.
            const bool outside = offset < 0 || static_cast<std::size_t>(offset) > m.size();
            expect(s.charsFrom(offset) == (outside ? std::string() : m.substr(offset)), step_, "charsFrom");
            break;
        }
        default: {
            const std::string bytes = text();
            // The bytes are passed as an argument and not as the format, since a percent sign in
            // them would otherwise make format read arguments that were never given. A text of 100
            // characters comes back as its first 79, with 79 as the result.
            const std::int16_t length = s.format("%s", bytes.c_str());
            m = model::capped(model::plainText(bytes), model::kFormatLimit);
            expect(length == static_cast<std::int16_t>(m.size()), step_, "format: length");
            break;
        }
        }
        // Only the target changes; a stray write into another String is
        // AddressSanitizer's to catch, and checkAll looks at them all at the end.
        check(a);
    }

    // Checks every String against its model.
    void checkAll() {
        // A mismatch found here carries the number of the last step, although an earlier step may
        // have caused it.
        for (int i = 0; i < kSlots; ++i) check(i);
    }

private:
    void check(int i) {
        // Must come before the text comparison, which reads as many characters from the String as
        // the model holds and would run past a shorter text.
        expect(strings_[i].length() == models_[i].size(), step_, "length");
        expect(models_[i].compare(0, std::string::npos, strings_[i].chars(), models_[i].size()) == 0, step_, "text");
    }

    int slot() { return input_.ConsumeIntegralInRange(0, kSlots - 1); }
    // The bytes may contain NULs, so a caller passes them through plainText to get the text that
    // String sees.
    std::string text() { return input_.ConsumeRandomLengthString(kLongestInputText); }
    // Five values against three named alignments, so some draws name no side. trim then removes
    // nothing, and justify gives the trimmed text without cutting or filling it.
    Align alignment() { return input_.ConsumeIntegralInRange<Align>(-1, 3); }

    // Lengths and positions, most of them near the edges where String clamps or caps.
    std::uint16_t count() {
        switch (input_.ConsumeIntegralInRange(0, 7)) {
        // Half of the draws land here. An even draw over 16 bits would fall within 0 to 40 only
        // about once in 1600 times, and short texts would hardly ever be cut in the middle.
        case 0: case 1: case 2: case 3: return input_.ConsumeIntegralInRange<std::uint16_t>(0, 40);
        case 4: return input_.ConsumeIntegralInRange<std::uint16_t>(model::kCopyLength - 8, model::kCopyLength + 8);
        case 5: return input_.ConsumeIntegralInRange<std::uint16_t>(model::kMaxLength - 4, UINT16_MAX);
        default: return input_.ConsumeIntegral<std::uint16_t>();
        }
    }

    void copyingForm(String& s, std::string& m, const String& source, const std::string& sourceModel) {
        // Taken before any assignment, because sourceModel may be the very string that m refers
        // to.
        const std::string copy = model::plainCopy(sourceModel);
        const std::uint16_t n = count();
        const std::uint16_t start = count();
        switch (input_.ConsumeIntegralInRange(0, 7)) {
        case 0: s = source.left(n); m = model::slice(copy, 0, n); break;
        case 1: s = source.right(n); m = model::lastOf(copy, n); break;
        case 2: s = source.mid(start, n); m = model::slice(copy, start, n); break;
        // Cuts first and limits afterwards, the reverse of mid. With start at kCopyLength and a
        // longer source, mid gives the empty text but substr still gives the characters from
        // there.
        case 3: s = source.substr(start, n); m = model::plainCopy(model::slice(sourceModel, start, n)); break;
        case 4: s = source.upper(); m = model::upper(copy); break;
        case 5: s = source.lower(); m = model::lower(copy); break;
        case 6: {
            const Align align = alignment();
            s = source.trimmed(align);
            m = model::trim(copy, align, '\0');
            break;
        }
        default: {
            const Align align = alignment();
            const auto truncate = input_.ConsumeIntegral<std::int16_t>();
            s = source.justified(align, n, truncate);
            m = model::justify(copy, align, n, truncate);
            break;
        }
        }
    }

    void numbers(String& s, std::string& m) {
        std::int16_t shortValue = 0;
        std::int32_t longValue = 0;
        const std::uint32_t leading = model::leadingNumber(m);
        // Reads the current text before it is overwritten below. toInt keeps the low 16 bits of
        // the number, so "70000" gives 4464, and toLong turns "4294967295" into -1.
        expect(s.toInt(shortValue) == static_cast<std::int16_t>(static_cast<std::uint16_t>(leading)), step_, "toInt");
        expect(s.toLong(longValue) == static_cast<std::int32_t>(leading), step_, "toLong");
        if (input_.ConsumeBool()) {
            const auto value = input_.ConsumeIntegral<std::int32_t>();
            s.setLong(value);
            m = std::to_string(value);
        } else if (input_.ConsumeBool()) {
            // The declared types pick the overload of the assignment: a 16-bit value is written
            // out as digits, while the char further down becomes the text itself.
            const auto value = input_.ConsumeIntegral<std::int16_t>();
            s = value;
            m = std::to_string(value);
        } else {
            const char c = input_.ConsumeIntegral<char>();
            if (input_.ConsumeBool()) {
                s = c;
                m = c == '\0' ? "" : std::string(1, c);
            } else {
                const std::uint16_t n = count();
                s = String(c, n);
                // A NUL gives the empty text whatever n is.
                m = c == '\0' ? "" : std::string(std::min<std::size_t>(n, model::kMaxLength), c);
            }
        }
    }

    // A few line and word reads from one stream of input bytes.
    void reads(String& s, std::string& m) {
        // Up to 600 bytes, more than twice kInputLimit, so a line or word can be too long for one
        // read and continue in the next.
        model::Stream expected{input_.ConsumeRandomLengthString(kLongestInputText * 2)};
        std::istringstream in(expected.bytes);
        const int times = input_.ConsumeIntegralInRange(1, kMostReads);
        for (int i = 0; i < times; ++i) {
            if (input_.ConsumeBool()) {
                // A result of -1 must leave the previous text in place, whereas a word read at the
                // end empties it.
                const int got = s.readLine(in);
                expect(got == model::readLine(expected, m), step_, "readLine: result");
            } else {
                in >> s;
                model::readWord(expected, m);
            }
            expect(s.chars() == m, step_, "read: text");
            // Compared after each read, because these flags decide what the next read does.
            expect(in.eof() == expected.eof && in.fail() == expected.fail, step_, "read: stream state");
        }
    }

    FuzzedDataProvider& input_;
    String strings_[kSlots];
    std::string models_[kSlots];
    int step_ = 0;
};

}  // namespace

// Every step allocates whole texts of up to 64 KiB. AddressSanitizer's
// default quarantine of freed blocks (256 MiB) then holds about a gigabyte
// resident; a small one still catches a use after free within a run, and a
// two-frame allocation trace costs less on each of the many allocations (a
// finding re-run with ASAN_OPTIONS=malloc_context_size=30 shows it whole). Its
// strstr wrapper measures the whole rest of the text on every call, which
// makes a search for each next separator quadratic; String's own reads stay
// checked by the instrumented code around the calls.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=16:malloc_context_size=2:intercept_strstr=0";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    // Strings and models start out empty for each input, so a finding depends on that input alone.
    Run run(input);
    for (int step = 0; step < kMostSteps && input.remaining_bytes() > 0; ++step) run.step(step);
    run.checkAll();
    return 0;
}
