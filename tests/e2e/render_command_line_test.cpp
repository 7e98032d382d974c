// cassfold-render's command line: help, version, fonts, and failures with
// their exit statuses and one-line messages.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/program_run.h"

namespace {

// Runs the built cassfold-render as a separate process and checks what a caller sees: exit status,
// standard output, standard error and the files left in the scratch folder. Most tests first put a
// small printer stream there, then call render with short relative names, so that the expected
// messages can be compared as whole strings. Failures are held in tables of arguments and expected
// results, run one after another in the same folder. The font tests pass the finished PDF to
// pdffonts, since the render's own output doesn't show which font was used.
class RenderCommandLineTest : public ScratchTest {
protected:
    // The program's path goes first and args follow in the given order. The tests here leave input
    // empty and name their files in args.
    ProgramResult render(const std::vector<std::string>& args, const std::string& input = "") const {
        std::vector<std::string> command{CASSFOLD_RENDER_BINARY};
        command.insert(command.end(), args.begin(), args.end());
        return runCommand(dir_, command, input);
    }
};

TEST_F(RenderCommandLineTest, HelpAndVersion) {
    const ProgramResult help = render({"--help"});
    EXPECT_EQ(help.status, 0);
    // Searching backwards from position 0 can match only at the start, so this checks a prefix:
    // the result is 0 or npos. The rest of the help text may change freely, while the version
    // below is compared whole.
    EXPECT_EQ(help.out.rfind("Usage: cassfold-render [OPTION]... [FILE|-]\n", 0), 0u);
    EXPECT_EQ(help.err, "");
    const ProgramResult version = render({"-V"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "cassfold-render 1.2\n");
}

TEST_F(RenderCommandLineTest, FailuresAreOneLineWithTheirStatus) {
    // The hex escape ends at '@', which is no hex digit. A letter from a to f straight after \x1b
    // would be read as part of the escape.
    file("label.prn", "\x1b@Hello\n");
    std::filesystem::create_directory(path("folder"));
    struct FailureCase {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    // Ends the message of the rows with status 2, where the command line itself is wrong. Rows
    // with status 1, where a file or format fails, go without it.
    const std::string tryHelp = "Try 'cassfold-render --help' for more information.\n";
    // The last two rows differ only in --format=pdf: without it the run stops at the missing
    // extension, with it the run gets as far as writing and meets the folder.
    const std::vector<FailureCase> cases = {
        {{"--bogus"}, 2, "cassfold-render: unknown option '--bogus'\n" + tryHelp},
        {{"--dpi=0", "label.prn"}, 2, "cassfold-render: option '--dpi' takes a number from 10 to 1200, not '0'\n" + tryHelp},
        {{"a.prn", "b.prn"}, 2, "cassfold-render: one input at most, not also 'b.prn'\n" + tryHelp},
        {{"--codepage=1251", "label.prn"}, 2,
         "cassfold-render: option '--codepage' takes 437, 850, 852, 857, 860, 863, 865, 866 or 1252, not '1251'\n" + tryHelp},
        {{"--pins=8", "label.prn"}, 2, "cassfold-render: option '--pins' takes 9 or 24, not '8'\n" + tryHelp},
        // Options for printer streams do not apply to a card: the first given is named, nothing is drawn.
        {{"--card", "--pins=24", "--crop", "--look=dots", "--codepage=850", "-o", "c.pdf", "label.prn"}, 2,
         "cassfold-render: option '--pins' is for printer streams, not for cards\n" + tryHelp},
        {{"nosuch.prn", "-o", "x.pdf"}, 1, "cassfold-render: cannot read nosuch.prn: No such file or directory\n"},
        {{"folder", "-o", "x.pdf"}, 1, "cassfold-render: cannot read folder: Is a directory\n"},
        {{"label.prn", "-o", "x.tiff"}, 1,
         "cassfold-render: cannot tell the format of x.tiff from its extension (use --format=pdf, png, svg or escp)\n"},
        {{"label.prn", "--format=gif", "-o", "x.pdf"}, 1, "cassfold-render: unknown format 'gif' (use pdf, png, svg or escp)\n"},
        {{"label.prn", "-o", "nowhere/x.pdf"}, 1, "cassfold-render: cannot create nowhere/x.pdf: No such file or directory\n"},
        {{"label.prn", "-o", "folder"}, 1,
         "cassfold-render: cannot tell the format of folder from its extension (use --format=pdf, png, svg or escp)\n"},
        {{"label.prn", "--format=pdf", "-o", "folder"}, 1, "cassfold-render: cannot write folder: Is a directory\n"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const ProgramResult result = render(c.args);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(result.out, "");
        // Nothing is left behind, not even a temporary file.
        std::vector<std::string> names;
        // Directory order is unspecified, so the names are sorted before comparing. The cases
        // share this folder, so a file left by one would fail the later ones too.
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"folder", "label.prn"}));
        // Two cases give folder as the output, so a stray file could also land inside it, where
        // the listing above doesn't look.
        EXPECT_TRUE(std::filesystem::is_empty(path("folder")));
    }
}

TEST_F(RenderCommandLineTest, MissingFontWarnsAndFallsBack) {
    file("label.prn", "\x1b@Hello\n");
    const ProgramResult result = render({"--font=No Such Font 9x", "label.prn", "-o", "x.pdf"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "cassfold-render: warning: font 'No Such Font 9x' not found; using DejaVu Sans Mono\n");
    // pdffonts lists PostScript names, which have no spaces, and an embedded subset adds a prefix
    // to them; hence a search for part of the text.
    const ProgramResult fonts = runCommand(dir_, {"pdffonts", "x.pdf"}, "");
    EXPECT_NE(fonts.out.find("DejaVuSansMono"), std::string::npos) << fonts.out;
}

TEST_F(RenderCommandLineTest, AnotherFontIsUsed) {
    file("label.prn", "\x1b@Hello\n");
    ASSERT_EQ(render({"--font=DejaVu Serif", "label.prn", "-o", "x.pdf"}).status, 0);
    const ProgramResult fonts = runCommand(dir_, {"pdffonts", "x.pdf"}, "");
    // This name is not part of DejaVuSansMono, so a fall back to the default font would fail here.
    EXPECT_NE(fonts.out.find("DejaVuSerif"), std::string::npos) << fonts.out;
}

// The document may not take the place of the stream it is drawn from, by
// whatever name or link it is reached; the input stays as it was.
TEST_F(RenderCommandLineTest, OutputThatIsTheInputIsRefused) {
    const std::string stream = "\x1b@Hello\r\n\f";
    file("in.prn", stream);
    // The link's target is relative to the link's own folder. Its .pdf name settles the format, so
    // that case needs no --format.
    std::filesystem::create_symlink("in.prn", path("link.pdf"));
    // A hard link needs an existing file, so in.prn is written first. No path leads from hard.prn
    // to in.prn; only the file's identity shows they are the same.
    std::filesystem::create_hard_link(path("in.prn"), path("hard.prn"));
    struct Case {
        std::vector<std::string> command;
        std::string err;
    };
    const std::string program = CASSFOLD_RENDER_BINARY;
    // In the shell case the word after the script becomes $0, and exec puts the program in the
    // shell's place, so the status is its own. The input arrives by redirection with no name on
    // the command line, yet must still be recognised as in.prn.
    const std::vector<Case> cases = {
        {{program, "--format=pdf", "-o", "in.prn", "in.prn"}, "cassfold-render: will not write over input file in.prn\n"},
        {{program, "-o", "in.prn", "in.prn"}, "cassfold-render: will not write over input file in.prn\n"},
        {{program, "-o", "link.pdf", "in.prn"}, "cassfold-render: will not write over input file link.pdf\n"},
        {{program, "--format=pdf", "-o", "hard.prn", "./in.prn"}, "cassfold-render: will not write over input file hard.prn\n"},
        {{"/bin/sh", "-c", "exec \"$0\" --format=svg -o in.prn < in.prn", program},
         "cassfold-render: will not write over input file in.prn\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.command));
        const ProgramResult result = runCommand(dir_, c.command, "");
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, c.err);
        // Checked after each case because the next one reads the same file.
        EXPECT_EQ(readFile(path("in.prn")), stream);
    }
    // Another file, even with the same bytes, is written as ever.
    file("copy.prn", stream);
    // Equal bytes in a separate file must not count as the input, so the refusal can't rest on
    // comparing contents.
    EXPECT_EQ(render({"--format=pdf", "-o", "copy.prn", "in.prn"}).status, 0);
}

}  // namespace
