/*
 * Runs the fetcher against a scripted web client and a fake clock, so that waits can be measured
 * without real time passing. Each test scripts answers by URL, fetches, and then looks at which
 * requests arrived and when. Together they fix the pace of one second after the last answer, the
 * single bounded wait for a 503, and the following of redirects up to a limit. An HTTP error
 * status is still an answer; endless or aimless redirects and lost connections give a reason
 * instead.
 */
#include "import/polite_fetcher.h"

#include <gtest/gtest.h>

#include "support/web_fakes.h"

namespace {

using std::chrono::milliseconds;

constexpr const char* kAgent = "cassfold/9.9 ( https://example.org/ )";

// Builds an answer by position, so the arguments have to follow the order of the response's
// fields. The body names the code, and by default there is neither a redirect target nor a
// Retry-After.
WebResponse status(long code, std::string location = "", std::optional<long> retryAfter = std::nullopt) {
    return WebResponse{code, "text/plain", std::move(location), retryAfter, "body " + std::to_string(code)};
}

class PoliteFetcherTest : public ::testing::Test {
protected:
    // Declared first because the client and the fetcher are both built from it. They have to share
    // one clock, or the times of the requests would not show the fetcher's waits.
    FakeWaitClock clock_;
    ScriptedWebClient web_{clock_};
    PoliteFetcher fetcher_{web_, clock_, kAgent};
};

TEST_F(PoliteFetcherTest, StartsARequestASecondAfterTheLastAnswerAndNamesItself) {
    web_.answer("http://a/1", status(200));
    web_.answer("http://a/2", status(200));
    web_.setLatency(milliseconds(300));
    // The last field asks for another user agent, which the fetcher replaces with its own.
    ASSERT_TRUE(fetcher_.fetch({"http://a/1", {{"q", "x"}}, "application/json", "someone else"}));
    ASSERT_TRUE(fetcher_.fetch({"http://a/2", {}, "image/*", ""}));
    clock_.advance(milliseconds(2500));  // a request long after the last needs no wait
    ASSERT_TRUE(fetcher_.fetch({"http://a/1", {}, "", ""}));

    const std::vector<ReceivedRequest>& received = web_.received();
    ASSERT_EQ(received.size(), 3u);
    // The first goes at once; the second waits a second after the first one's answer came.
    EXPECT_EQ(clock_.sleeps(), std::vector<milliseconds>{milliseconds(1000)});
    // Counting from the first request, its answer comes at 300 ms and the second request starts at
    // 1300. That is answered at 1600, and the advance of 2500 puts the third at 4100, which is
    // 2800 after the second.
    EXPECT_EQ(received[1].at - received[0].at, milliseconds(1300));
    EXPECT_EQ(received[2].at - received[1].at, milliseconds(2800));
    for (const ReceivedRequest& one : received) EXPECT_EQ(one.request.userAgent, kAgent);
    EXPECT_EQ(received[0].request.query, (std::vector<std::pair<std::string, std::string>>{{"q", "x"}}));
    EXPECT_EQ(received[0].request.accept, "application/json");
}

TEST_F(PoliteFetcherTest, WaitsOnceForA503WithRetryAfter) {
    // Answers scripted for one URL are given in turn, so the 200 is reached only by a second
    // request.
    web_.answer("http://a/busy", status(503, "", 3));
    web_.answer("http://a/busy", status(200));
    const std::expected<WebResponse, std::string> answer = fetcher_.fetch({"http://a/busy", {}, "", ""});
    ASSERT_TRUE(answer) << answer.error();
    EXPECT_EQ(answer->status, 200);
    ASSERT_EQ(web_.received().size(), 2u);
    // The wait is the 3 s of Retry-After in all; the usual one-second pause is not added on top.
    EXPECT_EQ(web_.received()[1].at - web_.received()[0].at, milliseconds(3000));

    // A second 503 is the answer: waited for once, not again.
    web_.answer("http://a/always", status(503, "", 1));
    const std::expected<WebResponse, std::string> busy = fetcher_.fetch({"http://a/always", {}, "", ""});
    ASSERT_TRUE(busy) << busy.error();
    EXPECT_EQ(busy->status, 503);
    // Two requests from the first part and two from this one, so there was no third try.
    EXPECT_EQ(web_.received().size(), 4u);
}

TEST_F(PoliteFetcherTest, A503WithoutAReasonableRetryAfterIsTheAnswer) {
    // No header at all, one second past the limit, and a full hour: none of them is waited for.
    const std::optional<long> retryAfters[] = {std::nullopt, kLongestRetryWaitSeconds + 1, 3600};
    for (const std::optional<long> retryAfter : retryAfters) {
        // Gives each case its own URL, with -1 standing for no header, so that the scripted
        // answers do not mix.
        const std::string url = "http://a/" + std::to_string(retryAfter.value_or(-1));
        web_.answer(url, status(503, "", retryAfter));
        const std::size_t before = web_.received().size();
        const std::expected<WebResponse, std::string> answer = fetcher_.fetch({url, {}, "", ""});
        ASSERT_TRUE(answer) << answer.error();
        EXPECT_EQ(answer->status, 503);
        EXPECT_EQ(web_.received().size(), before + 1) << url;
    }
    // The longest wait allowed is waited.
    web_.answer("http://a/long", status(503, "", kLongestRetryWaitSeconds));
    web_.answer("http://a/long", status(200));
    // The 200 is the second scripted answer, so getting it proves that the fetcher waited and
    // asked again.
    EXPECT_EQ(fetcher_.fetch({"http://a/long", {}, "", ""})->status, 200);
}

TEST_F(PoliteFetcherTest, FollowsRedirectsAtTheSamePace) {
    // The three hosts differ on purpose: the pause holds between any two requests, not per host.
    web_.answer("http://caa/release/x/front-500", status(307, "http://archive/x/front.jpg"));
    web_.answer("http://archive/x/front.jpg", status(302, "http://archive2/img?id=3"));
    web_.answer("http://archive2/img?id=3", WebResponse{200, "image/jpeg", "", std::nullopt, "\xFF\xD8\xFF"});
    const std::expected<WebResponse, std::string> answer = fetcher_.fetch({"http://caa/release/x/front-500", {{"keep", "no"}}, "image/*", ""});
    ASSERT_TRUE(answer) << answer.error();
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, "\xFF\xD8\xFF");
    EXPECT_EQ(web_.urls(), (std::vector<std::string>{"http://caa/release/x/front-500", "http://archive/x/front.jpg",
                                                     "http://archive2/img?id=3"}));
    const std::vector<ReceivedRequest>& received = web_.received();
    EXPECT_TRUE(received[1].request.query.empty());  // the target carries its own query
    EXPECT_EQ(received[1].request.accept, "image/*");
    EXPECT_EQ(received[2].request.userAgent, kAgent);
    EXPECT_EQ(received[1].at - received[0].at, milliseconds(1000));
    EXPECT_EQ(received[2].at - received[1].at, milliseconds(1000));
    // Other 3xx answers are not redirects to follow.
    web_.answer("http://a/304", status(304, "http://a/elsewhere"));
    EXPECT_EQ(fetcher_.fetch({"http://a/304", {}, "", ""})->status, 304);
}

TEST_F(PoliteFetcherTest, RedirectsWithoutEndOrTargetAndLostConnectionsAreReasons) {
    // One scripted answer is enough for the loop, as the client goes on giving it for the same
    // URL.
    web_.answer("http://a/loop", status(301, "http://a/loop"));
    const std::expected<WebResponse, std::string> loop = fetcher_.fetch({"http://a/loop", {}, "", ""});
    ASSERT_FALSE(loop);
    EXPECT_EQ(loop.error(), "more than 5 redirects");
    // The first request plus five followed redirects make six; the sixth answer redirects again
    // and ends the fetch.
    EXPECT_EQ(web_.received().size(), static_cast<std::size_t>(kMostRedirects + 1));

    web_.answer("http://a/nowhere", status(308));
    const std::expected<WebResponse, std::string> nowhere = fetcher_.fetch({"http://a/nowhere", {}, "", ""});
    ASSERT_FALSE(nowhere);
    EXPECT_EQ(nowhere.error(), "a redirect (308) without a target");

    web_.fail("http://a/down", "Couldn't connect to server");
    const std::expected<WebResponse, std::string> down = fetcher_.fetch({"http://a/down", {}, "", ""});
    ASSERT_FALSE(down);
    // The client's own words are passed on unchanged.
    EXPECT_EQ(down.error(), "Couldn't connect to server");
}

}  // namespace
