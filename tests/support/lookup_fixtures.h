#pragma once
// The MusicBrainz answers written by hand for the lookup's tests, in
// tests/fixtures/lookup, and the MBIDs they hold.

#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

// The release numbered A1…/B1… on a cassette, without cover art.
constexpr const char* kCassetteMbid = "0d0c3a3e-8f5b-4c55-9d1e-1f6f3f0c8a01";
// Its CD reissue, of the same score in the search.
constexpr const char* kReissueMbid = "7e2b6c4d-1a9f-4e8b-b3c2-5d6e7f8a9b0c";
// The CD with join phrases in its credits, a track without a length, and a front cover.
constexpr const char* kHarbourMbid = "5b11f4ce-a62d-471e-81fc-a69a8278c7da";

// The text of fixture name; fails the test when it cannot be read.
inline std::string lookupFixture(const std::string& name) {
    std::ifstream in(std::string(CASSFOLD_LOOKUP_FIXTURES) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << "no fixture " << name;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
