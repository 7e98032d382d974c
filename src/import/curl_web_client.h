#pragma once
// The web through libcurl: HTTP and HTTPS only, bounded in time and size.

#include <memory>

#include "import/web_client.h"

// How long a request may take and how much it may bring.
struct WebLimits {
    long connectSeconds = 10;       // to open the connection
    long totalSeconds = 30;         // for the whole request, answer included
    long largestAnswerBytes = 32L * 1024 * 1024;
};

class CurlWebClient : public WebClient {
public:
    explicit CurlWebClient(WebLimits limits);
    ~CurlWebClient() override;
    CurlWebClient(const CurlWebClient&) = delete;
    CurlWebClient& operator=(const CurlWebClient&) = delete;

    // Redirects are not followed here: each answer comes back as it is, its
    // target in location. Proxies are as curl takes them from the environment.
    std::expected<WebResponse, std::string> get(const WebRequest& request) override;

private:
    struct Handle;
    WebLimits limits_;
    std::unique_ptr<Handle> handle_;
};
