/*
 * Tests the two ways a String is read from a stream: readLine, which takes a line, and the
 * extraction operator, which takes a word. Each gives at most 255 characters per call and leaves
 * the rest for the next one. The tables make several calls on one stream and one String, since the
 * outcome of a call depends on the state the last one left. Further tests cover stream flags,
 * flushing of a tied stream, field width and noskipws.
 */
#include "label/string.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One readLine call: the value it returns and the text it leaves.
struct LineStep {
    // The number of characters read, or -1 if the stream was already at its end; with -1 the text
    // keeps the line before.
    std::int16_t result;
    std::string line;
};

TEST(StringReadLine, ReadsLinesOfAtMost255Characters) {
    struct Case {
        const char* name;
        std::string input;
        std::vector<LineStep> steps;
    };
    const std::string line255(255, 'm');
    const std::string line300(300, 'n');
    // A line of 300 characters comes as 255 and then 45. After exactly 255 characters the line
    // feed is still unread, so the next call returns an empty line before "x". Likewise "one\n"
    // gives a last empty line, and only the call after that returns -1.
    const std::vector<Case> cases = {
        {"two lines", "one\ntwo", {{3, "one"}, {3, "two"}, {-1, "two"}}},
        {"final line feed", "one\n", {{3, "one"}, {0, ""}, {-1, ""}}},
        {"empty stream", "", {{0, ""}, {-1, ""}}},
        {"blank lines and spaces", "\n  a \r\n", {{0, ""}, {5, "  a \r"}, {0, ""}, {-1, ""}}},
        {"300 characters", line300, {{255, line300.substr(0, 255)}, {45, line300.substr(255)}, {-1, line300.substr(255)}}},
        {"255 characters", line255 + "\nx", {{255, line255}, {0, ""}, {1, "x"}, {-1, "x"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream in(c.input);
        String s("before");
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "call " << i);
            EXPECT_EQ(s.readLine(in), c.steps[i].result);
            EXPECT_EQ(std::string(s.chars()), c.steps[i].line);
        }
    }
}

TEST(StringReadLine, EndOfInputSetsEofAndFailOnlyWhenNothingWasRead) {
    std::istringstream partial("ab");
    String s;
    // The end of the input closes the last line, so it sets eof but not fail; with nothing read at
    // all, as below, both are set.
    EXPECT_EQ(s.readLine(partial), 2);
    EXPECT_TRUE(partial.eof());
    EXPECT_FALSE(partial.fail());

    std::istringstream empty("");
    EXPECT_EQ(s.readLine(empty), 0);
    EXPECT_TRUE(empty.eof());
    EXPECT_TRUE(empty.fail());
}

TEST(StringReadLine, FailedStreamGivesAnEmptyLineWithoutReading) {
    std::istringstream in("abc\n");
    in.setstate(std::ios::failbit);
    String s("old");
    EXPECT_EQ(s.readLine(in), 0);
    EXPECT_EQ(std::string(s.chars()), "");
    in.clear();
    // Once the state is cleared the whole line is still there, so the failed call consumed
    // nothing.
    EXPECT_EQ(s.readLine(in), 3);
}

// A stream buffer that counts how often it was asked to flush.
class CountingBuffer : public std::stringbuf {
public:
    int flushes = 0;

protected:
    // Flushing an output stream ends in a call to its buffer's sync, so each flush of the prompt
    // is counted here.
    int sync() override {
        ++flushes;
        return std::stringbuf::sync();
    }
};

TEST(StringInput, FlushesTheTiedStreamBeforeReading) {
    CountingBuffer prompt;
    std::ostream console(&prompt);
    std::istringstream in("line\nword");
    // As with cin and cout, a tied stream is flushed before input is read, so that a prompt is
    // visible while the program waits. Both kinds of reading must do this.
    in.tie(&console);
    String s;
    s.readLine(in);
    EXPECT_EQ(prompt.flushes, 1);
    in >> s;
    EXPECT_EQ(prompt.flushes, 2);
}

// One extraction: the word it leaves and the stream state after it.
struct WordStep {
    std::string word;
    bool eof;
    bool fail;
};

TEST(StringWordInput, ReadsWhiteSpaceDelimitedWords) {
    struct Case {
        const char* name;
        std::string input;
        std::vector<WordStep> steps;
    };
    const std::string word300(300, 'w');
    // A word that ends with the input sets eof without fail, and an extraction after that empties
    // the text but still leaves fail clear. Fail is set when the end is met while looking for a
    // word, as after "word\n". A word of 300 characters is split into 255 and 45.
    const std::vector<Case> cases = {
        {"two words", "  one two", {{"one", false, false}, {"two", true, false}, {"", true, false}}},
        {"white space only", " \t\n ", {{"", true, true}}},
        {"nothing", "", {{"", true, true}}},
        {"word then line feed", "word\n", {{"word", false, false}, {"", true, true}}},
        {"300 characters", word300, {{word300.substr(0, 255), false, false}, {word300.substr(255), true, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream in(c.input);
        String s("before");
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "extraction " << i);
            in >> s;
            EXPECT_EQ(std::string(s.chars()), c.steps[i].word);
            EXPECT_EQ(in.eof(), c.steps[i].eof);
            EXPECT_EQ(in.fail(), c.steps[i].fail);
        }
    }
}

TEST(StringWordInput, LeavesTheEndingWhiteSpaceInTheStream) {
    std::istringstream in("  one two");
    String s;
    in >> s;
    // The space that ended the word has been looked at but not consumed.
    EXPECT_EQ(in.peek(), ' ');
}

TEST(StringWordInput, HonoursWidthAndResetsIt) {
    std::istringstream in("abcdef");
    String s;
    in >> std::setw(4) >> s;
    // A width of 4 gives three characters, since it counts the closing NUL as it does for
    // character arrays. The width applies to one extraction, so the next takes the rest.
    EXPECT_EQ(std::string(s.chars()), "abc");
    EXPECT_EQ(in.width(), 0);
    in >> s;
    EXPECT_EQ(std::string(s.chars()), "def");
}

TEST(StringWordInput, HonoursNoSkipWs) {
    std::istringstream in(" a");
    String s("old");
    in >> std::noskipws >> s;
    // Without skipping, the leading space ends the word at once: the text is emptied and fail is
    // set, but the end of the input was not reached.
    EXPECT_EQ(std::string(s.chars()), "");
    EXPECT_TRUE(in.fail());
    EXPECT_FALSE(in.eof());
}

TEST(StringWordInput, FailedStreamReadsNothingAndEmptiesTheText) {
    std::istringstream in("word");
    in.setstate(std::ios::failbit);
    String s("old");
    in >> s;
    EXPECT_EQ(std::string(s.chars()), "");
    // Exactly the flag set above, without eof: the stream was not touched, and after clear the
    // word can still be read.
    EXPECT_EQ(in.rdstate(), std::ios::failbit);
    in.clear();
    in >> s;
    EXPECT_EQ(std::string(s.chars()), "word");
}

}  // namespace
