#pragma once
// Which requests the editing server answers: the rules every request passes before it is read.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The address the server listens on, and the only one.
constexpr const char* kLoopbackAddress = "127.0.0.1";

// What a request brings that the rules look at.
struct RequestFacts {
    std::string_view method;  // "GET", "POST", ...
    std::string_view host;    // the Host header
    std::optional<std::string_view> origin;  // the Origin header, when sent
    std::string_view token;   // the token sent (header or query), empty when none
    std::size_t bodySize = 0;
    bool textBody = true;     // false for a picture, which may be larger
};

// A request turned away: the HTTP status and one line saying why.
struct Refusal {
    int status;
    std::string reason;
};

// The rules of one server: its port and its secret token.
class RequestGuard {
public:
    RequestGuard(int port, std::string token) : port_(port), token_(std::move(token)) {}

    // Why facts must be refused, or nothing when the request may be answered:
    // a Host other than 127.0.0.1:PORT or localhost:PORT (a page of another
    // site reaching the server through its own name) is 403; so is a missing
    // or wrong token; a POST whose Origin is not the page's own (or that sends
    // none) is 403; a body over 1 MiB of text or 20 MiB of picture is 413.
    std::optional<Refusal> check(const RequestFacts& facts) const;

    // The page's own origin, "http://127.0.0.1:PORT".
    std::string origin() const;
    const std::string& token() const { return token_; }

private:
    int port_;
    std::string token_;
};

// A fresh secret of 32 hexadecimal digits from the system's random source;
// nothing when the system gives none.
std::optional<std::string> makeToken();
