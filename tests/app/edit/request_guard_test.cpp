/*
 * Checks which requests a RequestGuard made for one port and one token answers, and with which
 * status it refuses the rest. A table of RequestFacts goes through check() row by row; an empty
 * result means answered, and a refusal must carry a reason. The guard's origin and makeToken() are
 * tested apart.
 */
#include "app/edit/request_guard.h"

#include <gtest/gtest.h>

namespace {

// The table writes this port out in its Host and Origin strings, so a new value has to be changed
// there too.
constexpr int kPort = 43210;
constexpr const char* kToken = "0123456789abcdef0123456789abcdef";

struct GuardCase {
    const char* what;
    RequestFacts facts;
    int status;  // 0: answered
};

// The defaults describe a text request with an empty body, so only the rows about size name them.
RequestFacts facts(std::string_view method, std::string_view host, std::optional<std::string_view> origin,
                   std::string_view token, std::size_t size = 0, bool text = true) {
    return RequestFacts{method, host, origin, token, size, text};
}

}  // namespace

TEST(RequestGuard, AnswersThePageAndRefusesEverythingElse) {
    const RequestGuard guard(kPort, kToken);
    const std::string ownHost = "127.0.0.1:43210";
    const std::string ownOrigin = "http://127.0.0.1:43210";
    // GET rows pass without an origin, while a POST needs the page's own. The sizes sit on the
    // limits: 1 << 20 is 1048576 bytes of text and passes, one byte more gives 413. The last row
    // breaks two rules and expects 403, so a missing token counts before the size.
    const GuardCase cases[] = {
        {"the page itself", facts("GET", ownHost, std::nullopt, kToken), 0},
        {"the page by localhost", facts("GET", "localhost:43210", std::nullopt, kToken), 0},
        {"a save from the page", facts("POST", ownHost, ownOrigin, kToken, 1000), 0},
        {"a save from the page by localhost", facts("POST", "localhost:43210", "http://localhost:43210", kToken), 0},
        {"no token", facts("GET", ownHost, std::nullopt, ""), 403},
        {"a wrong token", facts("GET", ownHost, std::nullopt, "0123456789abcdef0123456789abcdee"), 403},
        {"the token cut short", facts("GET", ownHost, std::nullopt, "0123456789abcdef"), 403},
        {"the token and more", facts("GET", ownHost, std::nullopt, std::string(kToken) + "0"), 403},
        {"a rebound name", facts("GET", "evil.example:43210", std::nullopt, kToken), 403},
        {"the address without the port", facts("GET", "127.0.0.1", std::nullopt, kToken), 403},
        {"another port", facts("GET", "127.0.0.1:43211", std::nullopt, kToken), 403},
        {"no Host", facts("GET", "", std::nullopt, kToken), 403},
        {"a POST from another site", facts("POST", ownHost, "http://evil.example", kToken), 403},
        {"a POST from another port", facts("POST", ownHost, "http://127.0.0.1:8080", kToken), 403},
        {"a POST from a file page", facts("POST", ownHost, "null", kToken), 403},
        {"a POST without an origin", facts("POST", ownHost, std::nullopt, kToken), 403},
        {"text of 1 MiB", facts("POST", ownHost, ownOrigin, kToken, 1 << 20), 0},
        {"text over 1 MiB", facts("POST", ownHost, ownOrigin, kToken, (1 << 20) + 1), 413},
        {"a picture of 20 MiB", facts("POST", ownHost, ownOrigin, kToken, 20 << 20, false), 0},
        {"a picture over 20 MiB", facts("POST", ownHost, ownOrigin, kToken, (20 << 20) + 1, false), 413},
        {"an oversized body without a token", facts("POST", ownHost, ownOrigin, "", 50 << 20), 403},
    };
    for (const GuardCase& c : cases) {
        const std::optional<Refusal> refusal = guard.check(c.facts);
        EXPECT_EQ(refusal ? refusal->status : 0, c.status) << c.what;
        if (refusal) {
            EXPECT_FALSE(refusal->reason.empty()) << c.what;
        }
    }
}

TEST(RequestGuard, NamesItsOwnOrigin) {
    EXPECT_EQ(RequestGuard(8123, kToken).origin(), "http://127.0.0.1:8123");
}

TEST(RequestGuard, TokensAreFreshAndHexadecimal) {
    const std::optional<std::string> first = makeToken();
    const std::optional<std::string> second = makeToken();
    // Both are dereferenced below, so the test has to stop here if either is empty.
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->size(), 32u);
    // npos means that no character lies outside the lower-case digits.
    EXPECT_EQ(first->find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(*first, *second);
}
