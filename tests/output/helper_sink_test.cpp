/*
 * Runs real child processes through HelperSink and checks what reaches their standard input, what
 * finish() returns, and how their standard error is split between error() and notes(). Most tests
 * follow one order: build a port, write bytes, call finish(), and only then read the results,
 * since the child's last words and exit status are known only once it has ended. The final test
 * writes nothing and asks which existing file a port would write to. Scripts that produce files
 * put them in the fixture's temporary folder.
 */
#include "output/helper_sink.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kShell = "/bin/sh";

class HelperSinkTest : public TemporaryFolderTest {
protected:
    // A port running the shell script.
    static HelperSink shell(const std::string& script) { return HelperSink(kShell, {"-c", script}); }
};

TEST_F(HelperSinkTest, HelperGetsEveryByteOnItsInput) {
    std::string bytes;
    // Because 7 and 256 share no factor, every run of 256 bytes holds each byte value once: 0, 7,
    // 14 up to 252, then 3 and so on.
    for (int i = 0; i < 300000; ++i) bytes += static_cast<char>(i * 7 % 256);  // NULs included, past a pipe's buffer
    const std::string file = path("got");
    HelperSink port = shell("cat > '" + file + "'");
    // Two writes of unequal size, 100 and then 299900 bytes, must arrive joined and in order.
    port.write(bytes.data(), 100);
    port.write(bytes.data() + 100, bytes.size() - 100);
    ASSERT_TRUE(port.finish());
    EXPECT_EQ(port.error(), "");
    EXPECT_EQ(readFile(file), bytes);
    // Asking again after success repeats the answer.
    EXPECT_TRUE(port.finish());
}

TEST_F(HelperSinkTest, HelperIsNotStartedWithoutBytes) {
    const std::string file = path("started");
    // The script would create the file as soon as it ran, whatever its input, so the missing file
    // shows that finish() started no process.
    HelperSink port = shell("touch '" + file + "'");
    EXPECT_TRUE(port.finish());
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(HelperSinkTest, FailuresGiveTheHelpersLastLineOrHowItEnded) {
    struct FailureCase {
        const char* name;
        std::string program;
        std::vector<std::string> arguments;
        std::string error;
    };
    const std::string missing = path("no-such-helper");
    // Most scripts drain their input first, so the exit comes after all the bytes were taken. In
    // the first row only the last line becomes the error, with "sh: " cut off; the earlier
    // 'warning' is not part of it. With nothing said, the text is built from the program's file
    // name and its exit status or signal.
    const FailureCase cases[] = {
        {"its own message, prefix dropped", kShell, {"-c", "cat >/dev/null; echo 'warning' >&2; echo 'sh: cannot write x: Full' >&2; exit 1"},
         "cannot write x: Full"},
        {"a message without the prefix", kShell, {"-c", "cat >/dev/null; echo 'it broke' >&2; exit 3"}, "it broke"},
        {"no message", kShell, {"-c", "cat >/dev/null; exit 4"}, "sh failed with exit status 4"},
        {"killed", kShell, {"-c", "kill -9 $$"}, "sh was killed by signal 9"},
        {"stops reading at once", kShell, {"-c", "echo 'sh: refused' >&2; exit 1"}, "refused"},
        {"cannot be run", missing, {}, "cannot run " + missing + ": No such file or directory"},
    };
    // More than a Linux pipe holds by default (65536 bytes), so a helper that exits without
    // reading leaves the writer facing a closed pipe.
    const std::string bytes(200000, 'x');
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        HelperSink port(c.program, c.arguments);
        port.write(bytes.data(), bytes.size());
        port.write(bytes.data(), bytes.size());  // after the helper has gone: no SIGPIPE
        EXPECT_FALSE(port.finish());
        EXPECT_EQ(port.error(), c.error);
    }
}

// Every line the helper says is kept for the user, its signature dropped,
// but for the one that is the failure; empty lines are not kept.
TEST_F(HelperSinkTest, NotesAreEveryLineButTheFailure) {
    struct NotesCase {
        const char* name;
        std::string script;
        std::string signature;
        std::vector<std::string> notes;
        std::string error;
    };
    // An empty signature stands for the program's file name, here "sh". It is cut once from the
    // front: 'sh: t: shrunk' becomes 't: shrunk'. The exit status decides about the last line:
    // after exit 1 it moves to error(), after exit 0 it stays a note.
    const NotesCase cases[] = {
        {"silent success", "cat >/dev/null", "", {}, ""},
        {"warnings on success", "cat >/dev/null; echo 'sh: warning: font gone' >&2; echo >&2; echo 'sh: t: shrunk' >&2",
         "", {"warning: font gone", "t: shrunk"}, ""},
        {"a line without the signature is kept whole", "cat >/dev/null; echo 'other: said' >&2", "",
         {"other: said"}, ""},
        {"warnings before the failure", "cat >/dev/null; echo 'sh: a: too long' >&2; echo 'sh: b: too long' >&2; exit 1",
         "", {"a: too long"}, "b: too long"},
        {"a signature of its own", "cat >/dev/null; echo 'family: warning: w' >&2; echo 'family: broke' >&2; exit 1",
         "family", {"warning: w"}, "broke"},
        {"an unfinished last line", "cat >/dev/null; printf 'sh: one\\nsh: two' >&2", "", {"one", "two"}, ""},
    };
    for (const NotesCase& c : cases) {
        SCOPED_TRACE(c.name);
        HelperSink port(kShell, {"-c", c.script}, {}, c.signature);
        // One byte is needed, since without any the script would not be started and would say
        // nothing.
        port.write("x", 1);
        EXPECT_EQ(port.finish(), c.error.empty());
        EXPECT_EQ(port.error(), c.error);
        EXPECT_EQ(port.notes(), c.notes);
    }
}

TEST_F(HelperSinkTest, TheDocumentIsTheDestinationOnceItExists) {
    const std::string document = path("label.pdf");
    // This port gets no bytes, so its script does not run; the test creates the document itself.
    // The same port answers differently before and after, so the path is looked up at each call,
    // not at construction.
    const HelperSink port(kShell, {"-c", "cat > '" + document + "'"}, document);
    EXPECT_TRUE(port.destinationFiles().empty()) << "no document there yet";
    std::ofstream(document) << "old";
    const std::optional<FileIdentity> file = identityOfPath(document);
    ASSERT_TRUE(file);
    EXPECT_EQ(port.destinationFiles(), std::vector<FileIdentity>{*file});
    EXPECT_TRUE(shell("true").destinationFiles().empty()) << "a helper that names no document";
}

}  // namespace
