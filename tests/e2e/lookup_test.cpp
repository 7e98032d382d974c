// cassfold-import --lookup and --release against a fake MusicBrainz and Cover
// Art Archive on 127.0.0.1 (cpp-httplib, in the test's own process), which
// answer with hand-written WS/2 JSON and a JPEG made by ffmpeg at test time;
// the side files written are then read by cassfold.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include <gtest/gtest.h>

#include "app/version.h"
#include "program_run.h"
#include "support/lookup_fixtures.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// One request as the fake server saw it.
struct SeenRequest {
    std::string path;
    // Empty when the request has no such parameter, as for a release or a picture; get_param_value
    // gives an empty string then.
    std::string query;       // the "query" parameter, decoded
    std::string inc;         // the "inc" parameter, decoded
    std::string userAgent;
    // Taken in seen() as handling starts, from a steady clock, so that a change of the system's
    // time cannot alter the gaps that expectSpaced measures.
    Clock::time_point at;
};

// MusicBrainz and the Cover Art Archive in one server: a search answers
// with searchBody, a release with its fixture, a front cover with a 307 to
// the picture, which is cover. busyAnswers 503s (with retryAfter: seconds,
// or an HTTP date made at the answer) come before the first real answer.
class FakeServices {
public:
    // The routes are set before the port is bound and the thread started, so the first connection
    // already finds them. Each handler asks seen() first and returns at once on false, since the
    // response then already holds the 503.
    FakeServices() {
        server_.Get("/ws/2/release/", [this](const httplib::Request& request, httplib::Response& response) {
            if (!seen(request, response)) return;
            response.set_content(searchBody, "application/json; charset=utf-8");
        });
        // The pattern must match the whole path and needs at least one character of an id, so the
        // search's bare "/ws/2/release/" does not fall in here.
        server_.Get(R"(/ws/2/release/([0-9a-f-]+))", [this](const httplib::Request& request, httplib::Response& response) {
            if (!seen(request, response)) return;
            const std::string mbid = request.matches[1];
            const std::string name = mbid == kHarbourMbid   ? "release-harbour-lights.json"
                                     : mbid == kCassetteMbid ? "release-summer-drive-cassette.json"
                                                             : "";
            // Just two releases have a fixture. Any other id gets a 404, which is how the
            // candidates test makes a release that the search lists but the lookup cannot find.
            if (name.empty()) {
                response.status = 404;
                response.set_content(R"({"error": "Not Found", "help": "For usage, please see: https://musicbrainz.org/development/mmd"})",
                                     "application/json");
                return;
            }
            response.set_content(lookupFixture(name), "application/json; charset=utf-8");
        });
        server_.Get(R"(/release/([0-9a-f-]+)/front-500)", [this](const httplib::Request& request, httplib::Response& response) {
            if (!seen(request, response)) return;
            response.status = 307;
            // The target is on this same server, so following the redirect shows up as one more
            // entry in requests_. The port is known by now, because the handler runs only after
            // the constructor has bound it.
            response.set_header("Location", address() + "/download/mbid-" + std::string(request.matches[1]) + "-500.jpg");
        });
        server_.Get(R"(/download/.*)", [this](const httplib::Request& request, httplib::Response& response) {
            if (!seen(request, response)) return;
            response.set_content(cover, "image/jpeg");
        });
        // Port 0 is not used as a fixed number here: the system picks a free one, and address() is
        // right only from this point on.
        port_ = server_.bind_to_any_port("127.0.0.1");
        // Bound already: connections wait in the backlog until the thread listens.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    // stop() makes listen_after_bind return, which lets the join end. Without the join, destroying
    // a thread that is still joinable would terminate the test program.
    ~FakeServices() {
        server_.stop();
        thread_.join();
    }
    FakeServices(const FakeServices&) = delete;
    FakeServices& operator=(const FakeServices&) = delete;

    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Gives a copy made under the lock, so a test can walk through it while the server's threads
    // are still able to add to the original.
    std::vector<SeenRequest> requests() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

    // This field and the three below are what a test sets to shape the answers. Set them between
    // runs of the program, not during one: the handlers read them on the server's own threads.
    std::string searchBody;
    std::string cover;
    // Counts down by one for each request on whichever route, and stays at 0 once there. With 1,
    // the first request gets a 503 and the second the real answer.
    int busyAnswers = 0;
    // Called in seen() for each busy answer, so a date it makes counts from that answer and not
    // from when the test set it.
    std::function<std::string()> retryAfter = [] { return std::string("1"); };

private:
    // Keeps the request; false when it was answered busy instead.
    bool seen(const httplib::Request& request, httplib::Response& response) {
        // Held to the end of the function, so it covers requests_ and busyAnswers together, and
        // also the call of retryAfter. A replacement for retryAfter must therefore not call
        // requests(), which would lock the same mutex again.
        const std::lock_guard<std::mutex> lock(mutex_);
        // Recorded before the busy check, so requests answered with a 503 count too: one busy
        // answer and its repeat make two entries.
        requests_.push_back({request.path, request.get_param_value("query"), request.get_param_value("inc"),
                             request.get_header_value("User-Agent"), Clock::now()});
        if (busyAnswers == 0) return true;
        --busyAnswers;
        response.status = 503;
        response.set_header("Retry-After", retryAfter());
        response.set_content("Your requests are exceeding the allowable rate limit.", "text/plain");
        return false;
    }

    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<SeenRequest> requests_;
};

// A listening socket that never accepts: connections are made and never answered.
class SilentServer {
public:
    // The address is zeroed, so the port asked for is 0 and the system chooses a free one;
    // getsockname then reads back which. The system completes connections for a listening socket
    // by itself, so a client gets connected and then waits for an answer.
    SilentServer() {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        EXPECT_EQ(::bind(socket_, reinterpret_cast<sockaddr*>(&address), size), 0);
        EXPECT_EQ(::listen(socket_, 4), 0);
        EXPECT_EQ(::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size), 0);
        port_ = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(socket_); }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // A port that was free a moment ago and has no listener now.
    static std::string closedAddress() {
        // The socket closes when this object goes out of scope at the return, after its address
        // has been copied. A connection to that port is then refused at once, unlike one to a
        // living SilentServer, which has to time out.
        const SilentServer bound;
        const std::string address = bound.address();
        return address;
    }

private:
    int socket_ = -1;
    int port_ = 0;
};

// Runs the import program as a process of its own against servers inside the test. GoogleTest
// makes a new fixture for each test, so the request list, the busy count and the scratch folder
// start afresh, but they carry over between several runs within one test.
class LookupTest : public ScratchTest {
protected:
    // Makes a real one-frame JPEG and keeps its bytes in memory for the fake server to send. If
    // ffmpeg fails, the fatal assertion here keeps the test's body from running.
    void SetUp() override {
        ScratchTest::SetUp();
        const ProgramResult made = runCommand(dir_, {"ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i",
                                                     "color=c=0x2040a0:s=64x64", "-frames:v", "1", "made-cover.jpg"},
                                              "", 60);
        ASSERT_EQ(made.status, 0) << "ffmpeg failed: " << made.err;
        services_.cover = readFile(path("made-cover.jpg"));
        // Removed so that names() lists only what the runs write; several tests expect it to be
        // empty after a failure.
        fs::remove(path("made-cover.jpg"));
    }
    // An empty server means the fixture's own FakeServices; the failure test passes another
    // address instead.
    ProgramResult import(std::vector<std::string> args, const std::string& server = "") const {
        std::vector<std::string> command = {CASSFOLD_IMPORT_BINARY};
        command.insert(command.end(), args.begin(), args.end());
        const std::string at = server.empty() ? services_.address() : server;
        // Both options get the same address, because one fake server plays both services. That
        // also puts all requests in one list, in the order they came.
        command.insert(command.end(), {"--server=" + at, "--cover-server=" + at});
        // Nothing of the test goes past this machine, whatever proxy the environment names.
        return runCommand(dir_, command, "", kRunTimeoutSeconds, {"no_proxy=127.0.0.1", "NO_PROXY=127.0.0.1"});
    }
    // The label goes to label.prn in the scratch folder, so that name appears in names() after a
    // call. The tests read the preview from the result's standard output.
    ProgramResult cassfold(const std::vector<std::string>& args) const {
        std::vector<std::string> command = {CASSFOLD_BINARY, "-y", "-P", "label.prn"};
        command.insert(command.end(), args.begin(), args.end());
        return runCommand(dir_, command, "");
    }
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir_)) found.push_back(entry.path().filename().string());
        // A directory is read in no particular order, while the tests compare the list with one in
        // fixed order.
        std::sort(found.begin(), found.end());
        return found;
    }
    // Each request reached the server a second after the one before at the least (both clocks
    // count whole milliseconds, so a few of them may be lost in the rounding).
    void expectSpaced(const std::vector<SeenRequest>& requests) const {
        // Compares neighbours only, whatever the service or route, so cover requests and followed
        // redirects must keep the distance too. A list of fewer than two requests passes
        // unchecked, which is why callers assert the count first.
        for (std::size_t i = 1; i < requests.size(); ++i) {
            const auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(requests[i].at - requests[i - 1].at);
            EXPECT_GE(gap.count(), 995) << requests[i - 1].path << " then " << requests[i].path;
        }
    }

    FakeServices services_;
};

TEST_F(LookupTest, AClearSearchWritesTheSidesAndTheCoverPolitely) {
    services_.searchBody = lookupFixture("search-harbour-lights.json");
    const ProgramResult result = import({"--lookup", "The Night Rollers - Harbour Lights", "--tape=C46"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");
    // A C46 has 46 / 2 = 23:00 a side. Side A is 4:42 + 6:40 = 11:22, which leaves 11:38. Side B
    // is 5:03 + 4:30 = 9:33, which leaves 13:27; Interlude has no length and adds nothing to the
    // sum, hence the note.
    EXPECT_EQ(result.err, "cassfold-import: track 4 (Interlude): MusicBrainz has no length for it\n"
                          "Side A: 2 tracks, 11:22 of 23:00, 11:38 left (harbour-lights-a.txt)\n"
                          "Side B: 3 tracks, 9:33 of 23:00, 13:27 left (1 track without a length) (harbour-lights-b.txt)\n"
                          "Cover: harbour-lights-cover.jpg\n");
    EXPECT_EQ(readFile(path("harbour-lights-a.txt")),
              "Harbour Lights\n/group The Night Rollers feat. Mira Vale\n/cover harbour-lights-cover.jpg\n"
              "Coastline 4:42\nThe Night Rollers & Tom Oaks - Harbour Lights 6:40\n");
    EXPECT_EQ(readFile(path("harbour-lights-b.txt")),
              "Harbour Lights - Side B\nCassette Heart 5:03\nInterlude\nLong Way Home 4:30\n");
    // The redirect was followed to the picture itself, saved byte for byte.
    EXPECT_EQ(readFile(path("harbour-lights-cover.jpg")), services_.cover);

    const std::vector<SeenRequest> requests = services_.requests();
    // Search, release, cover and the cover's redirect target. This is an ASSERT because the lines
    // below index the list.
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].path, "/ws/2/release/");
    // The one argument is split into artist and title, and each becomes a quoted phrase under its
    // own search field, title first.
    EXPECT_EQ(requests[0].query, "release:\"Harbour Lights\" AND artist:\"The Night Rollers\"");
    EXPECT_EQ(requests[1].path, std::string("/ws/2/release/") + kHarbourMbid);
    EXPECT_EQ(requests[1].inc, "artist-credits recordings");
    EXPECT_EQ(requests[2].path, std::string("/release/") + kHarbourMbid + "/front-500");
    EXPECT_EQ(requests[3].path, std::string("/download/mbid-") + kHarbourMbid + "-500.jpg");
    const std::string agent = std::string("cassfold/") + kVersion + " ( " + kProjectAddress + " )";
    for (const SeenRequest& request : requests) EXPECT_EQ(request.userAgent, agent) << request.path;
    expectSpaced(requests);
}

TEST_F(LookupTest, CassfoldReadsBackTheTotalsToTheSecond) {
    // The /cover line is a directive to cassfold, no track.
    services_.searchBody = lookupFixture("search-harbour-lights.json");
    ProgramResult result = import({"--lookup", "The Night Rollers - Harbour Lights", "--tape=C46"});
    ASSERT_EQ(result.status, 0) << result.err;
    ASSERT_TRUE(exists("harbour-lights-cover.jpg"));
    ProgramResult label = cassfold({"--tape=C46", "harbour-lights-a.txt", "harbour-lights-b.txt"});
    EXPECT_EQ(label.status, 0) << label.err;
    // These are the importer's own totals, now worked out by cassfold from the side files.
    // Interlude has no time, so side B's sum is a lower bound and what is left an upper one.
    EXPECT_NE(label.out.find("\nSide A 11:22 of 23:00, 11:38 left   Side B at least 9:33 of 23:00, at most 13:27 left, "
                             "1 track without a time\n"),
              std::string::npos)
        << label.out;
    EXPECT_NE(label.out.find("Group        : The Night Rollers feat. Mira Vale\n"), std::string::npos) << label.out;
    EXPECT_EQ(label.out.find("/cover"), std::string::npos) << label.out;

    // The cassette's own sides, in one file.
    result = import({"--release", kCassetteMbid, "--one-file"});
    ASSERT_EQ(result.status, 0) << result.err;
    label = cassfold({"--tape=C46", "summer-drive.txt"});
    EXPECT_EQ(label.status, 0) << label.err;
    // Side B is 3:18 + 3:21 = 6:39, and 23:00 - 6:39 = 16:21. Both sides come from the single file
    // named, so no file for side 2 is given.
    EXPECT_NE(label.out.find("\nSide A 19:17 of 23:00, 3:43 left   Side B 6:39 of 23:00, 16:21 left\n"), std::string::npos)
        << label.out;
}

TEST_F(LookupTest, CandidatesAreListedAndAPickTakesOne) {
    services_.searchBody = lookupFixture("search-summer-drive.json");
    ProgramResult result = import({"--lookup", "The Night Rollers - Summer Drive"});
    // Without a clear best, the list goes to standard output and the reason to standard error, and
    // the run counts as failed although the search itself worked.
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out,
              "1. The Night Rollers - Summer Drive (1987, GB, Cassette, 5 tracks) 0d0c3a3e-8f5b-4c55-9d1e-1f6f3f0c8a01\n"
              "2. The Night Rollers - Summer Drive (1995, DE, CD, 7 tracks) 7e2b6c4d-1a9f-4e8b-b3c2-5d6e7f8a9b0c\n"
              "3. Night Rollers vs. DJ Tidal - Summer Drive (Remixes) (2xCD, 14 tracks) 3c9a1b2d-4e5f-4a6b-8c7d-9e0f1a2b3c4d\n");
    EXPECT_EQ(result.err, "cassfold-import: 3 releases match \"The Night Rollers - Summer Drive\" without a clear best; "
                          "--pick=N takes the one listed as N; nothing written\n");
    EXPECT_TRUE(names().empty());

    // Each run is a new process that searches again; the number counts from 1 in the order listed
    // above.
    result = import({"--lookup", "The Night Rollers - Summer Drive", "--pick=1"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(readFile(path("summer-drive-b.txt")), "Summer Drive - Side B\nTide Pool 3:18\nSummer Drive 3:21\n");
    EXPECT_EQ(names(), (std::vector<std::string>{"summer-drive-a.txt", "summer-drive-b.txt"}));

    // The reissue the search also found is not in MusicBrainz here.
    result = import({"--lookup", "The Night Rollers - Summer Drive", "--pick=2", "-o", "reissue"});
    // Entry 2 has no fixture, so the fake server answers its lookup with a 404, and the run must
    // end before it writes a side file.
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, std::string("cassfold-import: MusicBrainz has no release ") + kReissueMbid + "; nothing written\n");
    EXPECT_FALSE(exists("reissue-a.txt"));
}

TEST_F(LookupTest, A503WithRetryAfterIsWaitedForOnce) {
    services_.busyAnswers = 1;
    ProgramResult result = import({"--release", kCassetteMbid});
    ASSERT_EQ(result.status, 0) << result.err;
    std::vector<SeenRequest> requests = services_.requests();
    // The 503 and its repeat. This release brings no request for a cover, which would otherwise
    // add to the count.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, requests[1].path);
    expectSpaced(requests);

    // The other form: the time to ask again, two seconds on.
    services_.busyAnswers = 1;
    services_.retryAfter = [] {
        // HTTP dates have whole seconds, so the wait is somewhat under two: an answer at 10.9 s
        // gives the date 12 s, only 1.1 s on. Two seconds ahead thus still leaves more than the
        // one second that expectSpaced asks for.
        const std::time_t then = std::time(nullptr) + 2;
        std::tm utc{};
        // An HTTP date is always in GMT, so local time would shift the moment by the zone's
        // offset.
        gmtime_r(&then, &utc);
        char date[64];
        std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S GMT", &utc);
        return std::string(date);
    };
    result = import({"--release", kCassetteMbid, "-o", "dated", "--force"});
    ASSERT_EQ(result.status, 0) << result.err;
    requests = services_.requests();
    // The list runs on over the whole test: two requests from the first run and two from this one.
    ASSERT_EQ(requests.size(), 4u);
    // Only this run's pair is compared. The gap between requests 1 and 2 lies between two
    // processes, and the test makes no claim about it.
    expectSpaced({requests[2], requests[3]});

    // One more than the program puts up with: the first request and its single repeat are both
    // answered busy. The total of six below shows that there was no third try.
    services_.busyAnswers = 2;
    result = import({"--release", kCassetteMbid, "-o", "again"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "cassfold-import: MusicBrainz at " + services_.address() +
                              " is busy (status 503); try again later; nothing written\n");
    EXPECT_EQ(services_.requests().size(), 6u);
    EXPECT_FALSE(exists("again-a.txt"));
}

TEST_F(LookupTest, EveryFailureIsOneLineWithStatusOneAndNothingWritten) {
    // Valid JSON up to the point where it breaks off, in the middle of the first release, as if
    // the answer had been cut short.
    services_.searchBody = "{\"created\": \"2026-12-30T10:12:44.120Z\", \"count\": 3, \"releases\": [{\"id\": ";
    // Must outlive the loop below: its socket has to stay open for the timeout case, or the
    // connection would be refused instead.
    const SilentServer silent;
    const std::string closed = SilentServer::closedAddress();
    const struct {
        std::vector<std::string> args;
        std::string server;
        std::string line;
    } cases[] = {
        {{"--lookup", "The Night Rollers - Harbour Lights"}, "",
         "MusicBrainz at " + services_.address() + " gave a bad answer: the answer is not a JSON object"},
        {{"--release", kHarbourMbid, "--timeout=1"}, silent.address(),
         "cannot reach MusicBrainz at " + silent.address() + ": no answer in time (1 s to connect, 1 s in all)"},
        {{"--release", kHarbourMbid}, closed, "cannot reach MusicBrainz at " + closed + ": Couldn't connect to server"},
    };
    for (const auto& one : cases) {
        const std::string& line = one.line;
        // Started afresh for each case, so the limit of five seconds holds for one run. It leaves
        // the case with --timeout=1 about four seconds for starting the process and other delays.
        const auto started = Clock::now();
        const ProgramResult result = import(one.args, one.server);
        EXPECT_EQ(result.status, 1) << line;
        // Compares the whole of standard error, so a second line or a stray warning would fail
        // here as well.
        EXPECT_EQ(result.err, "cassfold-import: " + line + "; nothing written\n");
        EXPECT_EQ(result.out, "");
        EXPECT_TRUE(names().empty());
        // The total timeout holds: a server that never answers costs a second, not the run's whole time.
        EXPECT_LT(Clock::now() - started, std::chrono::seconds(5)) << line;
    }
}

}  // namespace
