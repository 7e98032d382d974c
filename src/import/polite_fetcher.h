#pragma once
// Requests to a public web service spaced out, named and retried as its rules ask.

// Requests to a public web service as its rules ask: spaced out, named, and
// retried once when the server asks for a pause.

#include <string>

#include "import/web_client.h"
#include "platform/process.h"

// The least time between one answer and the next request.
constexpr WaitClock::Duration kRequestSpacing{1000};
// The longest Retry-After waited for; a server that asks for more is busy.
constexpr long kLongestRetryWaitSeconds = 60;
// Redirects followed for one request.
constexpr int kMostRedirects = 5;

// One request's answer after redirects and the one retry.
class PoliteFetcher {
public:
    // Sends through client, naming the program as userAgent, waiting on clock.
    PoliteFetcher(WebClient& client, WaitClock& clock, std::string userAgent);

    // The final answer to request, with at most one request begun a second
    // (counting every redirect and retry): a redirect (301, 302, 303, 307,
    // 308) is followed to its target, up to kMostRedirects; a 503 with a
    // Retry-After of at most kLongestRetryWaitSeconds is waited for and asked
    // again once. Any other answer, a second 503 included, is given back as
    // it came; no answer at all gives the client's reason, as does a
    // redirect without a target or one too many.
    std::expected<WebResponse, std::string> fetch(WebRequest request);

private:
    // Sends request once, no sooner than kRequestSpacing after the last one began.
    std::expected<WebResponse, std::string> send(const WebRequest& request);

    WebClient& client_;
    WaitClock& clock_;
    std::string userAgent_;
    bool sentBefore_ = false;
    WaitClock::Duration lastAnswer_{0};
};
