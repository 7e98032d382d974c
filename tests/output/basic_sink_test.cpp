/*
 * Tests the rules BasicSink keeps around its overridable steps: which writes reach deliver, how
 * often the end runs and which error is kept. The derived sink logs the calls it receives, so a
 * test can compare both the order of the steps and the answers. Once finish or abandon has run,
 * later calls answer from the stored state.
 */
#include "output/basic_sink.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A sink that records what BasicSink hands it: "deliver:<bytes>", "end" and
// "drop". Bytes "!" fail with "cannot write", "?" overrule any failure with
// "the cause"; endFailure and a drop of its own are set by the test.
class RecordingSink : public BasicSink {
public:
    std::vector<std::string> calls;
    std::string endFailure;
    bool ownDrop = false;

private:
    void deliver(const char* bytes, std::size_t size) override {
        const std::string text(bytes, size);
        // Logged before any failure is raised, so a delivery that fails still shows in calls.
        calls.push_back("deliver:" + text);
        if (text == "!") fail("cannot write");
        if (text == "?") overrule("the cause");
    }
    void end() override {
        calls.push_back("end");
        if (!endFailure.empty()) fail(endFailure);
    }
    bool drop() override {
        // Falls back to the base behaviour, which the tests below see as a plain end.
        if (!ownDrop) return BasicSink::drop();
        calls.push_back("drop");
        return true;
    }
};

using Calls = std::vector<std::string>;

TEST(BasicSinkTest, DeliversNonEmptyWritesUntilTheEnd) {
    RecordingSink sink;
    sink.write("ab", 2);
    // An empty write must not reach deliver, hence no entry for it below.
    sink.write("", 0);
    sink.write("c", 1);
    EXPECT_TRUE(sink.finish());
    sink.write("late", 4);
    EXPECT_TRUE(sink.finish()) << "a second finish gives the same answer";
    EXPECT_TRUE(sink.abandon());
    EXPECT_EQ(sink.calls, (Calls{"deliver:ab", "deliver:c", "end"}));
    EXPECT_EQ(sink.error(), "");
}

TEST(BasicSinkTest, TheFirstFailureSticksUnlessACauseOverrulesIt) {
    RecordingSink sink;
    sink.endFailure = "cannot close";
    sink.write("!", 1);
    sink.write("more", 4);
    EXPECT_FALSE(sink.finish());
    EXPECT_FALSE(sink.finish());
    // The end step still runs after a failed delivery, but its own "cannot close" doesn't replace
    // the earlier error.
    EXPECT_EQ(sink.calls, (Calls{"deliver:!", "end"})) << "bytes after a failure are dropped";
    EXPECT_EQ(sink.error(), "cannot write");

    RecordingSink explained;
    explained.write("?", 1);
    // Set after the overruling write, so finish meets a second failure that must leave the cause
    // in place.
    explained.endFailure = "cannot close";
    EXPECT_FALSE(explained.finish());
    EXPECT_EQ(explained.error(), "the cause") << "nothing else is kept after a failure";
}

TEST(BasicSinkTest, AbandonEndsOnceAsFinishUnlessTheSinkDropsOtherwise) {
    RecordingSink plain;
    plain.endFailure = "cannot close";
    plain.write("a", 1);
    EXPECT_FALSE(plain.abandon());
    // The end was already run by abandon, so this repeats the failure without a second "end" in
    // the log.
    EXPECT_FALSE(plain.finish());
    EXPECT_EQ(plain.calls, (Calls{"deliver:a", "end"}));

    RecordingSink dropping;
    dropping.ownDrop = true;
    dropping.write("!", 1);
    EXPECT_TRUE(dropping.abandon()) << "the sink's own answer";
    // The true from drop answers that one call and doesn't clear the "cannot write" kept from the
    // delivery.
    EXPECT_FALSE(dropping.finish()) << "later calls answer from the failure kept";
    EXPECT_EQ(dropping.calls, (Calls{"deliver:!", "drop"}));
}

}  // namespace
