// Signals that end a run, sent to the real programs while they work: nothing
// is left behind (in the document's folder or a private TMPDIR) and no helper
// outlives cassfold. Each run is held at a known point by a FIFO that the
// test writes, so nothing here waits on a guess of how long a step takes.

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/program_run.h"

namespace fs = std::filesystem;

namespace {

// How long a condition may take to come true before the test fails.
constexpr int kDeadlineMillis = 20000;
// How often a condition is looked at again.
constexpr int kPollMillis = 5;
// One page of printer bytes: a line and a form feed.
constexpr const char* kPage = "A page of the long listing\r\n\f";

void pause(int millis) {
    const timespec step{0, millis * 1000000L};
    nanosleep(&step, nullptr);
}

// Whether condition came true before the deadline.
bool eventually(const std::function<bool()>& condition, int deadlineMillis = kDeadlineMillis) {
    for (int waited = 0; waited < deadlineMillis; waited += kPollMillis) {
        if (condition()) return true;
        pause(kPollMillis);
    }
    return condition();
}

// The names in folder, and in the folders inside it, relative to it, sorted.
std::vector<std::string> entriesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        names.push_back(fs::relative(entry.path(), folder).string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Whether process has a file open somewhere under folder: the document it
// writes, which has no name there until it is whole ("folder/#12 (deleted)").
bool writesUnder(pid_t process, const std::string& folder) {
    const std::string prefix = fs::canonical(folder).string() + "/";
    std::error_code failed;
    fs::directory_iterator entry(fs::path("/proc") / std::to_string(process) / "fd", failed);
    for (; !failed && entry != fs::directory_iterator(); entry.increment(failed)) {
        std::error_code gone;
        const fs::path file = fs::read_symlink(entry->path(), gone);
        if (!gone && file.string().rfind(prefix, 0) == 0) return true;
    }
    return false;
}

// Whether no process, not even an unreaped one, has the ID.
bool processGone(pid_t process) { return ::kill(process, 0) != 0 && errno == ESRCH; }

// A program running in the background with standard input from /dev/null,
// standard output thrown away and standard error kept in a file.
class BackgroundRun {
public:
    BackgroundRun(const std::string& dir, const std::vector<std::string>& command, const std::string& errorFile,
                  const std::vector<std::string>& environment) {
        std::vector<std::string> texts = command;
        std::vector<char*> argv;
        for (std::string& text : texts) argv.push_back(text.data());
        argv.push_back(nullptr);
        pid_ = fork();
        if (pid_ != 0) return;
        // The test may run where these are ignored or held (a background job); the program must meet them plainly.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) signal(signalNumber, SIG_DFL);
        const int in = open("/dev/null", O_RDONLY);
        const int out = open("/dev/null", O_WRONLY);
        const int err = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(126);
        if (chdir(dir.c_str()) != 0) _exit(126);
        for (const std::string& variable : environment) putenv(const_cast<char*>(variable.c_str()));
        execv(argv[0], argv.data());
        _exit(127);
    }
    ~BackgroundRun() {
        if (!ended_ && pid_ > 0) {
            ::kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    BackgroundRun(const BackgroundRun&) = delete;
    BackgroundRun& operator=(const BackgroundRun&) = delete;

    pid_t pid() const { return pid_; }
    // Its wait status once it ended; it is killed after the deadline (and the test fails).
    int end() {
        int status = 0;
        const bool ended = eventually([&] { return waitpid(pid_, &status, WNOHANG) == pid_; });
        if (!ended) {
            ADD_FAILURE() << "process " << pid_ << " did not end";
            ::kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
        ended_ = true;
        return status;
    }

private:
    pid_t pid_ = -1;
    bool ended_ = false;
};

// The writing end of a FIFO, opened once a reader has it open.
class Feed {
public:
    explicit Feed(const std::string& path) {
        // Without a reader a non-blocking open fails (ENXIO) instead of waiting for ever.
        eventually([&] {
            fd_ = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            return fd_ >= 0;
        });
    }
    ~Feed() {
        if (fd_ >= 0) close(fd_);
    }
    Feed(const Feed&) = delete;
    Feed& operator=(const Feed&) = delete;

    bool ready() const { return fd_ >= 0; }
    // Writes pages until condition holds; false when it never does.
    bool pagesUntil(const std::function<bool()>& condition) {
        // A reader that is gone gives EPIPE here, not SIGPIPE.
        signal(SIGPIPE, SIG_IGN);
        return eventually([&] {
            if (condition()) return true;
            [[maybe_unused]] const ssize_t written = write(fd_, kPage, std::char_traits<char>::length(kPage));
            return condition();
        });
    }

private:
    int fd_ = -1;
};

std::string describe(int status) {
    if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
    return "status " + std::to_string(status);
}

class SignalTest : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        for (const char* folder : {"work", "tmp", "bin", "log"}) fs::create_directory(path(folder));
        ASSERT_EQ(mkfifo(path("log/feed").c_str(), 0600), 0);
        // A helper whose parent ends becomes this test's child, so its end can be seen and waited for.
        ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    }

    // A copy of cassfold, found beside it a stand-in renderer: it takes the
    // label as cassfold sends it, notes its process ID, and then becomes
    // (exec) the real renderer, reading the pages the test writes to the feed.
    std::string cassfoldWithHeldHelper() {
        const std::string program = path("bin/cassfold");
        fs::copy_file(CASSFOLD_BINARY, program);
        // The print-queue module, for a run that prints to a queue.
        fs::copy_file(fs::path(CASSFOLD_BINARY).parent_path() / "cassfold-cups.so", path("bin/cassfold-cups.so"));
        const std::string helper = path("bin/cassfold-render");
        writeFile(helper, "#!/bin/sh\ncat >/dev/null\necho $$ >'" + path("log/helper.pid") + "'\nexec '" +
                              std::string(CASSFOLD_RENDER_BINARY) + "' \"$@\" <'" + path("log/feed") + "'\n");
        fs::permissions(helper, fs::perms::owner_all);
        file("work/a.txt", "Side A Title\nFirst song 3:10\n");
        file("work/b.txt", "Side B Title\nLast song 4:20\n");
        return program;
    }

    // Starts cassfold with arguments and holds its helper mid-document: the
    // helper writes its document under folder and waits for more pages.
    void startHeld(const std::vector<std::string>& arguments, const std::string& folder) {
        std::vector<std::string> command{cassfoldWithHeldHelper()};
        command.insert(command.end(), arguments.begin(), arguments.end());
        cassfold_.emplace(path("work"), command, path("log/err"), std::vector<std::string>{"TMPDIR=" + path("tmp")});
        helper_ = helperId();
        ASSERT_GT(helper_, 0) << "the helper never started";
        feed_.emplace(path("log/feed"));
        ASSERT_TRUE(feed_->ready());
        ASSERT_TRUE(feed_->pagesUntil([&] { return writesUnder(helper_, folder); })) << "the helper never began the document";
    }

    // The helper's process ID, once the stand-in has noted it.
    pid_t helperId() {
        bool exists = false;
        const bool noted = eventually([&] {
            readFile(path("log/helper.pid"), &exists);
            return exists && readFile(path("log/helper.pid")).find('\n') != std::string::npos;
        });
        return noted ? static_cast<pid_t>(std::stol(readFile(path("log/helper.pid")))) : -1;
    }

    std::optional<BackgroundRun> cassfold_;
    std::optional<Feed> feed_;
    pid_t helper_ = -1;
};

struct EndingSignal {
    int number;
    const char* name;
};

void PrintTo(const EndingSignal& signal, std::ostream* out) { *out << signal.name; }

class RenderSignalTest : public SignalTest, public ::testing::WithParamInterface<EndingSignal> {
protected:
    // Ends render by signalNumber and checks that it ended by that signal,
    // left nothing in the work folder and said nothing.
    void expectEndedBy(BackgroundRun& render, int signalNumber) {
        ASSERT_EQ(::kill(render.pid(), signalNumber), 0);
        const int status = render.end();
        ASSERT_TRUE(WIFSIGNALED(status)) << describe(status);
        EXPECT_EQ(WTERMSIG(status), signalNumber);
        EXPECT_EQ(entriesIn(path("work")), std::vector<std::string>{});
        EXPECT_EQ(readFile(path("log/err")), "");
    }
};

TEST_P(RenderSignalTest, ALongRenderEndedBySignalLeavesNoFileAndEndsByThatSignal) {
    const int signalNumber = GetParam().number;
    BackgroundRun render(path("work"), {CASSFOLD_RENDER_BINARY, "-o", "big.pdf", path("log/feed")}, path("log/err"), {});
    Feed feed(path("log/feed"));
    ASSERT_TRUE(feed.ready());
    ASSERT_TRUE(feed.pagesUntil([&] { return writesUnder(render.pid(), path("work")); })) << "the document was never begun";
    expectEndedBy(render, signalNumber);
}

// A long batch of cards is drawn by the card program in cassfold-render's
// place, which cleans up as cassfold-render does.
TEST_P(RenderSignalTest, ALongCardBatchEndedBySignalLeavesNoFileAndEndsByThatSignal) {
    const int signalNumber = GetParam().number;
    const std::string tape = readFile(std::string(CASSFOLD_SOURCE_DIR) + "/examples/example-tape.txt");
    const std::string body = tape.substr(tape.find('\n') + 1);
    std::string tapes = tape.substr(0, tape.find('\n') + 1);
    // Thousands of cards: seconds of drawing, long after the document is begun.
    for (int i = 0; i < 3000; ++i) tapes += body;
    file("log/tapes.txt", tapes);
    BackgroundRun render(path("work"), {CASSFOLD_RENDER_BINARY, "--card", "--sheet=letter", "-o", "cards.pdf",
                                        path("log/tapes.txt")},
                         path("log/err"), {});
    ASSERT_TRUE(eventually([&] { return writesUnder(render.pid(), path("work")); })) << "the document was never begun";
    expectEndedBy(render, signalNumber);
}

INSTANTIATE_TEST_SUITE_P(Signals, RenderSignalTest,
                         ::testing::Values(EndingSignal{SIGINT, "interrupt"}, EndingSignal{SIGTERM, "terminate"},
                                           EndingSignal{SIGHUP, "hangup"}),
                         [](const ::testing::TestParamInfo<EndingSignal>& signal) { return std::string(signal.param.name); });

// Where cassfold's helper writes: the document's folder, or a private folder in TMPDIR.
struct Destination {
    std::vector<std::string> arguments;
    const char* folder;
    const char* name;
};

void PrintTo(const Destination& destination, std::ostream* out) { *out << destination.name; }

class CassfoldSignalTest : public SignalTest,
                           public ::testing::WithParamInterface<std::tuple<Destination, EndingSignal>> {};

TEST_P(CassfoldSignalTest, CassfoldEndedBySignalEndsItsHelperFirstAndLeavesNothing) {
    const auto& [destination, signal] = GetParam();
    std::vector<std::string> arguments{"-y"};
    arguments.insert(arguments.end(), destination.arguments.begin(), destination.arguments.end());
    arguments.insert(arguments.end(), {"a.txt", "b.txt"});
    ASSERT_NO_FATAL_FAILURE(startHeld(arguments, path(destination.folder)));
    ASSERT_EQ(::kill(cassfold_->pid(), signal.number), 0);
    const int status = cassfold_->end();
    ASSERT_TRUE(WIFSIGNALED(status)) << describe(status);
    EXPECT_EQ(WTERMSIG(status), signal.number);
    // Waited for by cassfold itself: not even a zombie is left for this test to reap.
    EXPECT_TRUE(processGone(helper_));
    EXPECT_EQ(entriesIn(path("work")), (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_EQ(entriesIn(path("tmp")), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Signals, CassfoldSignalTest,
    ::testing::Combine(::testing::Values(Destination{{"-o", "lab.pdf"}, "work", "document"},
                                         Destination{{"-d", "capture", "--format=pdf"}, "tmp", "queue"}),
                       ::testing::Values(EndingSignal{SIGTERM, "terminate"}, EndingSignal{SIGINT, "interrupt"},
                                         EndingSignal{SIGHUP, "hangup"})),
    [](const ::testing::TestParamInfo<std::tuple<Destination, EndingSignal>>& run) {
        return std::string(std::get<0>(run.param).name) + "_" + std::get<1>(run.param).name;
    });

TEST_F(SignalTest, AHelperEndsWhenCassfoldIsKilled) {
    ASSERT_NO_FATAL_FAILURE(startHeld({"-y", "-o", "lab.pdf", "a.txt", "b.txt"}, path("work")));
    ASSERT_EQ(::kill(cassfold_->pid(), SIGKILL), 0);
    cassfold_->end();
    // The helper is this test's child now; it ends by the signal its parent's end sent it.
    int status = 0;
    ASSERT_TRUE(eventually([&] { return waitpid(helper_, &status, WNOHANG) == helper_; })) << "the helper lives on";
    ASSERT_TRUE(WIFSIGNALED(status)) << describe(status);
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_EQ(entriesIn(path("work")), (std::vector<std::string>{"a.txt", "b.txt"}));
}

class HelperSignalTest : public SignalTest, public ::testing::WithParamInterface<EndingSignal> {};

// Ended by a signal it can catch, the helper removes its own temporary file;
// killed outright, it leaves none, for the document has no name until whole.
TEST_P(HelperSignalTest, AHelperKilledWhileItWritesIsReportedAndLeavesNoFile) {
    ASSERT_NO_FATAL_FAILURE(startHeld({"-y", "-o", "lab.pdf", "a.txt", "b.txt"}, path("work")));
    ASSERT_EQ(::kill(helper_, GetParam().number), 0);
    const int status = cassfold_->end();
    ASSERT_TRUE(WIFEXITED(status)) << describe(status);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(readFile(path("log/err")),
              "cassfold: cassfold-render was killed by signal " + std::to_string(GetParam().number) + "\n");
    EXPECT_TRUE(processGone(helper_));
    EXPECT_EQ(entriesIn(path("work")), (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_EQ(entriesIn(path("tmp")), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Signals, HelperSignalTest,
                         ::testing::Values(EndingSignal{SIGTERM, "terminate"}, EndingSignal{SIGKILL, "kill"}),
                         [](const ::testing::TestParamInfo<EndingSignal>& signal) { return std::string(signal.param.name); });

TEST_F(SignalTest, AQueueRenderWhoseHelperIsKilledLeavesNoTemporaryFolder) {
    ASSERT_NO_FATAL_FAILURE(startHeld({"-y", "-d", "capture", "--format=pdf", "a.txt", "b.txt"}, path("tmp")));
    ASSERT_EQ(::kill(helper_, SIGKILL), 0);
    const int status = cassfold_->end();
    ASSERT_TRUE(WIFEXITED(status)) << describe(status);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(readFile(path("log/err")), "cassfold: cassfold-render was killed by signal 9\n");
    EXPECT_EQ(entriesIn(path("tmp")), std::vector<std::string>{});
}

}  // namespace
