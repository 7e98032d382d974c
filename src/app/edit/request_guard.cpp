/*
 * Decides from a few facts of a request whether it may be answered, and makes the token that
 * requests must carry. The checks run in the order host, token, origin, size, and the first that
 * fails gives the refusal.
 */
#include "app/edit/request_guard.h"

#include <array>
#include <cstddef>

#include <sys/random.h>

#include "app/edit/edited_files.h"

namespace {

constexpr std::size_t kTokenBytes = 16;
constexpr const char* kHexDigits = "0123456789abcdef";

// Compares every byte, so that the time taken tells nothing of how much of a guess was right.
bool sameSecret(std::string_view given, std::string_view secret) {
    // The loop indexes both texts by the secret's length, so unequal lengths must leave first.
    if (given.size() != secret.size()) return false;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < secret.size(); ++i) {
        // A bit once set stays set, so one differing byte anywhere leaves difference nonzero.
        difference |= static_cast<unsigned char>(given[i] ^ secret[i]);
    }
    return difference == 0;
}

}  // namespace

std::optional<Refusal> RequestGuard::check(const RequestFacts& facts) const {
    const std::string port = std::to_string(port_);
    if (facts.host != std::string(kLoopbackAddress) + ":" + port && facts.host != "localhost:" + port) {
        return Refusal{403, "this server answers only to 127.0.0.1:" + port};
    }
    if (facts.token.empty() || !sameSecret(facts.token, token_)) {
        return Refusal{403, "the address lacks this session's token; open the address cassfold-edit printed"};
    }
    // GET and HEAD need no Origin; for other methods a missing one is refused like a foreign one.
    if (facts.method != "GET" && facts.method != "HEAD") {
        const bool ownOrigin = facts.origin && (*facts.origin == origin() || *facts.origin == "http://localhost:" + port);
        if (!ownOrigin) return Refusal{403, "changes are taken only from the editing page itself"};
    }
    const std::size_t most = facts.textBody ? kMostSideText : kMostCoverBytes;
    if (facts.bodySize > most) {
        return Refusal{413, std::string("request too large: at most ") + (facts.textBody ? "1 MiB of text" : "20 MiB of picture")};
    }
    return std::nullopt;
}

std::string RequestGuard::origin() const { return std::string("http://") + kLoopbackAddress + ":" + std::to_string(port_); }

std::optional<std::string> makeToken() {
    std::array<unsigned char, kTokenBytes> bytes{};
    if (getrandom(bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) return std::nullopt;
    std::string token;
    for (const unsigned char byte : bytes) {
        // The high half comes first: byte 0x3F adds "3f", and 16 bytes give 32 digits.
        token += kHexDigits[byte >> 4];
        token += kHexDigits[byte & 0xF];
    }
    return token;
}
