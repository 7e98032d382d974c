/*
 * Checks how parseEditOptions turns a command line into a port, an open flag, tape and card
 * choices and one or two side files, or into an error text. The helper builds the argument array
 * in the form main receives, so the tests list only the words after the program name.
 */
#include "app/edit/edit_options.h"

#include <gtest/gtest.h>

namespace {

std::expected<EditOptions, std::string> parse(std::vector<std::string> words) {
    // Inserted before any pointer is taken, because the insertion can move the strings in memory.
    words.insert(words.begin(), "cassfold-edit");
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    // A null pointer ends the array, as in main; it is not counted in argc.
    argv.push_back(nullptr);
    return parseEditOptions(static_cast<int>(words.size()), argv.data());
}

}  // namespace

TEST(EditOptions, TakesTheCardAndTapeChoices) {
    const auto options = parse({"--port=8123", "--open", "--tape=c90", "--card=short", "--sheet=A4", "--font=Noto Sans",
                                "a.txt", "b.txt"});
    ASSERT_TRUE(options) << options.error();
    EXPECT_EQ(options->port, 8123);
    EXPECT_TRUE(options->open);
    EXPECT_EQ(options->choices.tape.name(), "C90");
    EXPECT_EQ(options->choices.card.style, "short");
    EXPECT_EQ(options->choices.card.sheet.name, "a4");
    EXPECT_EQ(options->choices.font, "Noto Sans");
    EXPECT_EQ(options->sideFiles, (std::vector<std::string>{"a.txt", "b.txt"}));
    const auto plain = parse({"a.txt"});
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->port);
    EXPECT_TRUE(plain->choices.tape.isNone());
}

TEST(EditOptions, RefusesAWrongCommandLine) {
    const std::vector<std::string> wrong[] = {
        {},                               // nothing to edit
        {"a.txt", "b.txt", "c.txt"},      // a third side
        {"-"},                            // standard input cannot be saved
        {"--port=0", "a.txt"},
        {"--port=65536", "a.txt"},
        {"--port=80x", "a.txt"},
        {"--tape=C61", "a.txt"},
        {"--card=round", "a.txt"},
        {"--sheet=legal", "a.txt"},
        {"--batch", "a.txt"},
    };
    for (const std::vector<std::string>& words : wrong) {
        const auto options = parse(words);
        EXPECT_FALSE(options) << (words.empty() ? "(none)" : words.front());
        // error() may be called only when there is no value.
        if (!options) {
            EXPECT_FALSE(options.error().empty());
        }
    }
    EXPECT_TRUE(parse({"--help"}));
}
