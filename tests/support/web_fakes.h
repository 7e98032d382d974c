#pragma once
// Test doubles for what an album lookup goes through: a web of answers
// written by hand, and a clock that moves only when told or slept on.

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "import/web_client.h"
#include "platform/process.h"

// Time that passes only by sleeping on it or by advance; every sleep is kept.
class FakeWaitClock : public WaitClock {
public:
    Duration now() override { return now_; }
    void sleepFor(Duration wait) override {
        sleeps_.push_back(wait);
        if (wait > Duration::zero()) now_ += wait;
    }
    void advance(Duration by) { now_ += by; }
    const std::vector<Duration>& sleeps() const { return sleeps_; }

private:
    Duration now_{100000};
    std::vector<Duration> sleeps_;
};

// One request as the fake received it, with the time on the clock.
struct ReceivedRequest {
    WebRequest request;
    WaitClock::Duration at;
};

// Answers by address (the request's url, query left aside): each address
// gives its answers in order, the last one again once they run out; an
// address without answers is a 404. Every request is kept with the time it
// came, and each takes latency on the clock.
class ScriptedWebClient : public WebClient {
public:
    explicit ScriptedWebClient(FakeWaitClock& clock) : clock_(clock) {}

    void answer(const std::string& url, WebResponse response) { answers_[url].push_back(std::expected<WebResponse, std::string>(std::move(response))); }
    void answerJson(const std::string& url, std::string body) {
        answer(url, WebResponse{200, "application/json", "", std::nullopt, std::move(body)});
    }
    // Makes url give no answer at all, for reason.
    void fail(const std::string& url, const std::string& reason) { answers_[url].push_back(std::unexpected(reason)); }
    // Forgets the answers given for url.
    void clear(const std::string& url) { answers_.erase(url); }
    void setLatency(WaitClock::Duration latency) { latency_ = latency; }

    std::expected<WebResponse, std::string> get(const WebRequest& request) override {
        received_.push_back({request, clock_.now()});
        clock_.advance(latency_);
        const auto found = answers_.find(request.url);
        if (found == answers_.end() || found->second.empty()) return WebResponse{404, "text/plain", "", std::nullopt, "not here"};
        std::deque<std::expected<WebResponse, std::string>>& queue = found->second;
        std::expected<WebResponse, std::string> next = queue.front();
        if (queue.size() > 1) queue.pop_front();
        return next;
    }

    const std::vector<ReceivedRequest>& received() const { return received_; }
    // The urls asked for, in order.
    std::vector<std::string> urls() const {
        std::vector<std::string> asked;
        for (const ReceivedRequest& one : received_) asked.push_back(one.request.url);
        return asked;
    }

private:
    FakeWaitClock& clock_;
    WaitClock::Duration latency_{0};
    std::map<std::string, std::deque<std::expected<WebResponse, std::string>>> answers_;
    std::vector<ReceivedRequest> received_;
};
