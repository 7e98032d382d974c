/*
 * Checks a sink that fans out to several others. Each test fills a vector of MemorySink fakes,
 * moves it into a TeeSink, drives the tee and compares what the fakes recorded or what the tee
 * gathered from them. The vector's order matters: the error reported, the file identities and the
 * notes are all expected in it.
 */
#include "output/tee_sink.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "support/sink_fakes.h"

namespace {

TEST(TeeSink, FeedsEveryPortAndReportsTheFirstFailure) {
    auto first = std::make_unique<MemorySink>();
    auto second = std::make_unique<MemorySink>();
    auto third = std::make_unique<MemorySink>();
    second->failWith("second broke");
    third->failWith("third broke");
    // Taken before the moves below empty the unique_ptrs; the pointers hold only as long as the
    // sinks moved into tee live.
    MemorySink* ports[] = {first.get(), second.get(), third.get()};
    std::vector<std::unique_ptr<Sink>> all;
    all.push_back(std::move(first));
    all.push_back(std::move(second));
    all.push_back(std::move(third));
    TeeSink tee(std::move(all));
    tee.write("ab", 2);
    tee.write("c", 1);
    EXPECT_EQ(tee.error(), "second broke");
    EXPECT_FALSE(tee.finish());
    // A failed port neither stops the others nor is left out itself: all three hold "ab" and "c"
    // joined, and all three were finished.
    for (MemorySink* port : ports) {
        EXPECT_EQ(port->bytes(), "abc");
        EXPECT_TRUE(port->finished());
    }
}

TEST(TeeSink, PassesTheJobTitleToEveryPort) {
    auto first = std::make_unique<MemorySink>();
    auto second = std::make_unique<MemorySink>();
    MemorySink* ports[] = {first.get(), second.get()};
    std::vector<std::unique_ptr<Sink>> all;
    all.push_back(std::move(first));
    all.push_back(std::move(second));
    TeeSink tee(std::move(all));
    tee.setJobTitle("Summer Mix");
    for (MemorySink* port : ports) EXPECT_EQ(port->jobTitle(), "Summer Mix");
}

TEST(TeeSink, NamesTheFilesOfEveryPort) {
    auto file = std::make_unique<MemorySink>();
    auto noFile = std::make_unique<MemorySink>();
    auto twoFiles = std::make_unique<MemorySink>();
    file->identify({1, 2});
    twoFiles->identify({1, 3});
    twoFiles->identify({4, 5});
    std::vector<std::unique_ptr<Sink>> all;
    all.push_back(std::move(file));
    all.push_back(std::move(noFile));
    all.push_back(std::move(twoFiles));
    const TeeSink tee(std::move(all));
    // A port that names no file adds no entry and one that names two adds both, so the three ports
    // give one, none and two identities.
    EXPECT_EQ(tee.destinationFiles(), (std::vector<FileIdentity>{{1, 2}, {1, 3}, {4, 5}}));
}

TEST(TeeSink, PassesOnWhatEveryPortSaid) {
    auto quiet = std::make_unique<MemorySink>();
    auto talkative = std::make_unique<MemorySink>();
    auto failing = std::make_unique<MemorySink>();
    talkative->say("warning: font 'X' not found");
    talkative->say("tape: shrunk to fit: tracks 7pt");
    failing->say("warning: 2 characters have no glyph");
    failing->failWith("cannot create out.pdf");
    std::vector<std::unique_ptr<Sink>> all;
    all.push_back(std::move(quiet));
    all.push_back(std::move(talkative));
    all.push_back(std::move(failing));
    TeeSink tee(std::move(all));
    EXPECT_FALSE(tee.finish());
    // The failing port's note is still passed on, but its error text is not among the notes.
    EXPECT_EQ(tee.notes(), (std::vector<std::string>{"warning: font 'X' not found", "tape: shrunk to fit: tracks 7pt",
                                                     "warning: 2 characters have no glyph"}));
}

}  // namespace
