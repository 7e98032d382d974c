#include "import/polite_fetcher.h"

#include <utility>

namespace {

constexpr long kServiceUnavailable = 503;

bool isRedirect(long status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }

}  // namespace

PoliteFetcher::PoliteFetcher(WebClient& client, WaitClock& clock, std::string userAgent)
    : client_(client), clock_(clock), userAgent_(std::move(userAgent)) {}

std::expected<WebResponse, std::string> PoliteFetcher::send(const WebRequest& request) {
    if (sentBefore_) {
        // Counted from the last answer, not the last start, so that the server sees the spacing
        // however long that request took to reach it.
        const WaitClock::Duration wait = lastAnswer_ + kRequestSpacing - clock_.now();
        if (wait > WaitClock::Duration::zero()) clock_.sleepFor(wait);
    }
    std::expected<WebResponse, std::string> answer = client_.get(request);
    sentBefore_ = true;
    lastAnswer_ = clock_.now();
    return answer;
}

std::expected<WebResponse, std::string> PoliteFetcher::fetch(WebRequest request) {
    request.userAgent = userAgent_;
    bool retried = false;
    int redirects = 0;
    for (;;) {
        std::expected<WebResponse, std::string> answer = send(request);
        if (!answer) return answer;
        const WebResponse& response = *answer;
        if (response.status == kServiceUnavailable && !retried && response.retryAfterSeconds &&
            *response.retryAfterSeconds >= 0 && *response.retryAfterSeconds <= kLongestRetryWaitSeconds) {
            retried = true;
            // The pause asked for counts from the answer, as the spacing does.
            clock_.sleepFor(std::chrono::seconds(*response.retryAfterSeconds));
            continue;
        }
        if (!isRedirect(response.status)) return answer;
        if (response.location.empty()) {
            return std::unexpected("a redirect (" + std::to_string(response.status) + ") without a target");
        }
        if (++redirects > kMostRedirects) {
            return std::unexpected("more than " + std::to_string(kMostRedirects) + " redirects");
        }
        // The target is a new address: its query is part of it.
        request.url = response.location;
        request.query.clear();
    }
}
