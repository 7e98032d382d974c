/*
 * Performs one GET at a time on a libcurl handle kept for the client's whole life, and returns
 * either the answer or a one-line reason. Each call clears the handle's options, builds the
 * encoded address, sets the limits and lets a callback gather the body up to the size bound. An
 * HTTP error or redirect still counts as an answer, so callers have to look at its status. Calls
 * share the handle without a lock and must not overlap.
 */
#include "import/curl_web_client.h"

#include <curl/curl.h>

#include <string>

namespace {

constexpr long kMillisecondsPerSecond = 1000;
constexpr const char* kWebProtocols = "http,https";

// What the write callback collects, and whether the bound stopped it.
struct Collected {
    std::string body;
    std::size_t largest = 0;
    bool tooLarge = false;
};

// curl calls this for each piece of the body as it arrives, and takes a return value other than
// the piece's size as a failure. A body may fill the bound exactly: with largest at 100 and 90
// bytes held, 10 more fit and 11 do not.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* collected = static_cast<Collected*>(user);
    const std::size_t bytes = size * count;
    if (collected->body.size() + bytes > collected->largest) {
        collected->tooLarge = true;
        return 0;  // curl ends the transfer with a write error
    }
    collected->body.append(data, bytes);
    return bytes;
}

// The address with the query's parameters, each encoded.
std::expected<std::string, std::string> fullUrl(CURL* curl, const WebRequest& request) {
    std::string url = request.url;
    // An address that already has a query is continued: "/x?a=1" with the pair q, "b c" becomes
    // "/x?a=1&q=b%20c".
    char separator = url.find('?') == std::string::npos ? '?' : '&';
    for (const auto& [name, value] : request.query) {
        char* encodedName = curl_easy_escape(curl, name.data(), static_cast<int>(name.size()));
        char* encodedValue = curl_easy_escape(curl, value.data(), static_cast<int>(value.size()));
        if (encodedName && encodedValue) url += separator + std::string(encodedName) + "=" + encodedValue;
        // Freed before the check, so that when one encoding fails the other does not leak;
        // curl_free accepts null.
        curl_free(encodedName);
        curl_free(encodedValue);
        if (!encodedName || !encodedValue) return std::unexpected(std::string("out of memory"));
        separator = '&';
    }
    return url;
}

// Whole megabytes, rounded down.
std::string megabytes(long bytes) { return std::to_string(bytes / (1024 * 1024)) + " MB"; }

}  // namespace

// curl_global_init is called before the first handle, once a client; the
// program makes one.
struct CurlWebClient::Handle {
    Handle() : initialised(curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK), curl(initialised ? curl_easy_init() : nullptr) {}
    ~Handle() {
        // The easy handle has to go before the global state it relies on.
        if (curl) curl_easy_cleanup(curl);
        if (initialised) curl_global_cleanup();
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    // Must stay declared before curl: members are initialised in declaration order, and curl's
    // initialiser reads this one.
    bool initialised;
    CURL* curl;
};

CurlWebClient::CurlWebClient(WebLimits limits) : limits_(limits), handle_(std::make_unique<Handle>()) {}

// Defined here because unique_ptr needs the complete Handle to delete it.
CurlWebClient::~CurlWebClient() = default;

std::expected<WebResponse, std::string> CurlWebClient::get(const WebRequest& request) {
    CURL* curl = handle_->curl;
    if (!curl) return std::unexpected(std::string("libcurl could not be started"));
    // Drops the last request's options, among them pointers to that call's locals, but keeps open
    // connections for reuse.
    curl_easy_reset(curl);
    const std::expected<std::string, std::string> url = fullUrl(curl, request);
    if (!url) return std::unexpected(url.error());

    Collected collected;
    collected.largest = static_cast<std::size_t>(limits_.largestAnswerBytes);
    curl_slist* headers = nullptr;
    const std::string accept = "Accept: " + request.accept;
    if (!request.accept.empty()) headers = curl_slist_append(headers, accept.c_str());

    curl_easy_setopt(curl, CURLOPT_URL, url->c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, kWebProtocols);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, request.userAgent.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps curl from using signals for its timeouts, which would disturb a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectSeconds * kMillisecondsPerSecond);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits_.totalSeconds * kMillisecondsPerSecond);
    // Stops early when the server announces too large a size; collect enforces the bound when it
    // announces none.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.largestAnswerBytes));
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &collected);

    const CURLcode result = curl_easy_perform(curl);
    // curl does not copy the list, so it has to live until the transfer is over; freeing it here
    // covers all the returns below.
    curl_slist_free_all(headers);
    if (result == CURLE_OPERATION_TIMEDOUT) {
        return std::unexpected("no answer in time (" + std::to_string(limits_.connectSeconds) + " s to connect, " +
                          std::to_string(limits_.totalSeconds) + " s in all)");
    }
    // Tested before the general failure, since curl would report the callback's refusal only as a
    // write error.
    if (collected.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        return std::unexpected("the answer is over " + megabytes(limits_.largestAnswerBytes));
    }
    // curl's own words for the failure: its detailed message carries timings that vary from run to run.
    if (result != CURLE_OK) return std::unexpected(std::string(curl_easy_strerror(result)));

    WebResponse response;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    // This string and the next belong to the handle, so they are copied before another request can
    // replace them.
    const char* type = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) response.contentType = type;
    const char* location = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location) response.location = location;
    curl_off_t retryAfter = 0;
    // curl reads both forms of Retry-After, seconds and an HTTP date; 0 when there is none.
    if (curl_easy_getinfo(curl, CURLINFO_RETRY_AFTER, &retryAfter) == CURLE_OK && retryAfter > 0) {
        response.retryAfterSeconds = static_cast<long>(retryAfter);
    }
    response.body = std::move(collected.body);
    return response;
}
