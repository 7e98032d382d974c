/*
 * Checks a sink that passes written bytes to a renderer, then sends the document the renderer made
 * to a print queue and removes the private folder that held it. The order matters: the renderer
 * must finish before the document can be read, and the queue gets nothing if rendering fails. Both
 * ends are in-memory fakes that the port owns, while the fixture keeps plain pointers to steer and
 * inspect them. The tests follow the folder on disk through success, failure and a port that is
 * dropped unfinished.
 */
#include "output/rendered_queue_sink.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "support/sink_fakes.h"
#include "support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

// A renderer that, when finished, writes "PDF of " and the bytes it was given
// to its document path, as cassfold-render writes its document.
class FakeRenderer : public MemorySink {
public:
    explicit FakeRenderer(std::string document) : document_(std::move(document)) {}
    // Leaves no document behind when the base finish fails or when nothing was written; in the
    // second case it still reports success.
    bool finish() override {
        if (!MemorySink::finish()) return false;
        // The stream is a temporary, closed at the end of this statement, so the document is
        // complete on disk before finish() returns and the port reads it.
        if (!bytes().empty()) std::ofstream(document_, std::ios::binary) << "PDF of " << bytes();
        return true;
    }

private:
    std::string document_;
};

class RenderedQueueSinkTest : public TemporaryFolderTest {
protected:
    // A sink over a fresh private folder inside the test's folder; the fakes stay reachable.
    std::unique_ptr<RenderedQueueSink> makePort() {
        std::expected<PrivateFolder, std::string> folder = PrivateFolder::make(dir_.string());
        EXPECT_TRUE(folder.has_value());
        // The path is copied out here because the folder object itself is moved into the port
        // below.
        const std::string document = folder->pathOf("label.pdf");
        folder_ = fs::path(document).parent_path().string();
        auto renderer = std::make_unique<FakeRenderer>(document);
        auto queue = std::make_unique<MemorySink>();
        // Fetched before the move. The port owns both fakes, so these pointers are good only while
        // that port lives, and the next makePort() replaces them.
        renderer_ = renderer.get();
        queue_ = queue.get();
        return std::make_unique<RenderedQueueSink>(std::move(renderer), std::move(queue), std::move(*folder), document);
    }

    // The private folder's path as plain text, so a test can look for the folder after the port
    // has removed it.
    std::string folder_;
    FakeRenderer* renderer_ = nullptr;
    MemorySink* queue_ = nullptr;
};

TEST_F(RenderedQueueSinkTest, SendsTheRenderedDocumentToTheQueueAndRemovesTheFolder) {
    const std::unique_ptr<RenderedQueueSink> port = makePort();
    port->setJobTitle("Side A");
    port->write("ab", 2);
    port->write("c", 1);
    EXPECT_EQ(queue_->bytes(), "") << "nothing goes to the queue before the label is finished";
    EXPECT_TRUE(port->finish());
    EXPECT_EQ(port->error(), "");
    EXPECT_EQ(renderer_->bytes(), "abc");
    // The prefix proves that the queue received the file made by the renderer, not the bytes as
    // they were written.
    EXPECT_EQ(queue_->bytes(), "PDF of abc");
    EXPECT_EQ(queue_->jobTitle(), "Side A");
    EXPECT_TRUE(queue_->finished());
    // The folder goes at finish(), while the port is still alive.
    EXPECT_FALSE(fs::exists(folder_));
    EXPECT_TRUE(port->finish()) << "a second finish gives the same answer";
}

TEST_F(RenderedQueueSinkTest, FailuresOfEitherSideAreReportedAndCleanedUp) {
    {
        const std::unique_ptr<RenderedQueueSink> port = makePort();
        renderer_->failWith("cannot render: broken");
        port->write("abc", 3);
        EXPECT_FALSE(port->finish());
        EXPECT_EQ(port->error(), "cannot render: broken");
        // A failed rendering must stop before the queue, or a job without a proper document could
        // be sent.
        EXPECT_FALSE(queue_->finished());
        EXPECT_FALSE(fs::exists(folder_));
    }
    {
        const std::unique_ptr<RenderedQueueSink> port = makePort();
        // Here the rendering succeeds and the document exists, so the folder has to be removed
        // after the queue's failure as well.
        queue_->failWith("no print queue named 'Office'");
        port->write("abc", 3);
        EXPECT_FALSE(port->finish());
        EXPECT_EQ(port->error(), "no print queue named 'Office'");
        EXPECT_FALSE(fs::exists(folder_));
    }
}

// What the renderer said reaches the user, whether the job then went or not.
TEST_F(RenderedQueueSinkTest, PassesOnWhatTheRendererSaid) {
    for (const bool queueFails : {false, true}) {
        SCOPED_TRACE(queueFails ? "the queue refuses" : "the job goes");
        const std::unique_ptr<RenderedQueueSink> port = makePort();
        renderer_->say("warning: font 'X' not found; using DejaVu Sans");
        // Given a different text so that the check below fails if the queue's notes are mixed in.
        queue_->say("said by the queue, not the renderer");
        if (queueFails) queue_->failWith("no print queue named 'Office'");
        port->write("abc", 3);
        EXPECT_EQ(port->finish(), !queueFails);
        EXPECT_EQ(port->notes(), std::vector<std::string>{"warning: font 'X' not found; using DejaVu Sans"});
    }
}

TEST_F(RenderedQueueSinkTest, NothingWrittenSendsNothing) {
    const std::unique_ptr<RenderedQueueSink> port = makePort();
    EXPECT_TRUE(port->finish());
    // The renderer made no document, and the port must take that as nothing to print rather than
    // as an error.
    EXPECT_FALSE(queue_->finished());
    EXPECT_FALSE(fs::exists(folder_));
}

TEST_F(RenderedQueueSinkTest, ThePortRemovesItsFolderEvenWhenNeverFinished) {
    {
        const std::unique_ptr<RenderedQueueSink> port = makePort();
        // Leaves a file in the folder, so removal has to cope with one that is not empty. The port
        // is destroyed at the end of this block without finish().
        std::ofstream(folder_ + "/label.pdf") << "half";
    }
    EXPECT_FALSE(fs::exists(folder_));
}

}  // namespace
