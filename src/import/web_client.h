#pragma once
// The web as an album lookup sees it: one GET at a time, answered or not.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <expected>

// One GET: the address without its query, the query's parameters as they
// are meant (the client encodes them), and the headers an honest client sends.
struct WebRequest {
    std::string url;
    std::vector<std::pair<std::string, std::string>> query;
    std::string accept;     // the Accept header's value
    std::string userAgent;  // the User-Agent header's value
};

// What the server answered, whatever its status.
struct WebResponse {
    long status = 0;
    std::string contentType;                // as sent, such as "application/json; charset=utf-8"; empty when none
    std::string location;                   // a redirect's target as an absolute address; empty when none
    std::optional<long> retryAfterSeconds;  // Retry-After, in seconds from now; none when not sent
    std::string body;
};

// Sends requests and gives the answers back.
class WebClient {
public:
    virtual ~WebClient() = default;
    // The server's answer to request, or why there is none, in a few words
    // that follow "cannot reach SERVICE at URL: " ("Couldn't connect to
    // server", "no answer in time (10 s to connect, 30 s in all)", "the answer is over 32 MB").
    virtual std::expected<WebResponse, std::string> get(const WebRequest& request) = 0;
};
