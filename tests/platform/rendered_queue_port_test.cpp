/*
 * Checks a port that collects a label in a renderer and, on finish, sends the document the
 * renderer wrote to a print queue, then removes the folder it lay in. Both sides are in-memory
 * fakes owned by the port, while the fixture keeps plain pointers to inspect them. The last test
 * makes private folders directly, steering their place through TMPDIR.
 */
#include "platform/rendered_queue_port.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "support/fakes.h"
#include "support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

// A renderer that, when finished, writes "PDF of " and the bytes it was given
// to its document path, as cassfold-render writes its document.
class FakeRenderer : public MemoryPrinterPort {
public:
    explicit FakeRenderer(std::string document) : document_(std::move(document)) {}
    bool finish() override {
        // The base class goes first: after failWith it gives false, and no document is written.
        if (!MemoryPrinterPort::finish()) return false;
        // An empty label leaves no document at all, which is the case NothingWrittenSendsNothing
        // relies on.
        if (!bytes().empty()) std::ofstream(document_, std::ios::binary) << "PDF of " << bytes();
        return true;
    }

private:
    std::string document_;
};

class RenderedQueuePortTest : public TemporaryFolderTest {
protected:
    // A port over a fresh folder inside the test's folder; the fakes stay reachable.
    std::unique_ptr<RenderedQueuePort> makePort() {
        // Each call uses the same path, so a test needing two ports must let the first go before
        // making the second, or the first would remove the other's folder.
        folder_ = path("render");
        fs::create_directory(folder_);
        const std::string document = folder_ + "/label.pdf";
        auto renderer = std::make_unique<FakeRenderer>(document);
        auto queue = std::make_unique<MemoryPrinterPort>();
        // The pointers are taken before the moves below empty the unique_ptrs. They dangle once
        // the port is destroyed.
        renderer_ = renderer.get();
        queue_ = queue.get();
        return std::make_unique<RenderedQueuePort>(std::move(renderer), std::move(queue), folder_, document);
    }

    std::string folder_;
    FakeRenderer* renderer_ = nullptr;
    MemoryPrinterPort* queue_ = nullptr;
};

TEST_F(RenderedQueuePortTest, SendsTheRenderedDocumentToTheQueueAndRemovesTheFolder) {
    const std::unique_ptr<RenderedQueuePort> port = makePort();
    port->setJobTitle("Side A");
    port->write("ab", 2);
    port->write("c", 1);
    EXPECT_EQ(queue_->bytes(), "") << "nothing goes to the queue before the label is finished";
    EXPECT_TRUE(port->finish());
    EXPECT_EQ(port->error(), "");
    EXPECT_EQ(renderer_->bytes(), "abc");
    EXPECT_EQ(queue_->bytes(), "PDF of abc");
    EXPECT_EQ(queue_->jobTitle(), "Side A");
    EXPECT_TRUE(queue_->finished());
    EXPECT_FALSE(fs::exists(folder_));
    // The folder and its document are already gone, so this answer cannot come from sending the
    // document again.
    EXPECT_TRUE(port->finish()) << "a second finish gives the same answer";
}

TEST_F(RenderedQueuePortTest, FailuresOfEitherSideAreReportedAndCleanedUp) {
    {
        const std::unique_ptr<RenderedQueuePort> port = makePort();
        renderer_->failWith("cannot render: broken");
        port->write("abc", 3);
        EXPECT_FALSE(port->finish());
        EXPECT_EQ(port->error(), "cannot render: broken");
        // A failed rendering must not end in a print job, so the queue is never finished.
        EXPECT_FALSE(queue_->finished());
        EXPECT_FALSE(fs::exists(folder_));
    }
    {
        const std::unique_ptr<RenderedQueuePort> port = makePort();
        // Here the renderer succeeds and the queue refuses, so the error text has to come from the
        // other side.
        queue_->failWith("no print queue named 'Office'");
        port->write("abc", 3);
        EXPECT_FALSE(port->finish());
        EXPECT_EQ(port->error(), "no print queue named 'Office'");
        EXPECT_FALSE(fs::exists(folder_));
    }
}

TEST_F(RenderedQueuePortTest, NothingWrittenSendsNothing) {
    const std::unique_ptr<RenderedQueuePort> port = makePort();
    // An empty label counts as success, although the queue is left untouched.
    EXPECT_TRUE(port->finish());
    EXPECT_FALSE(queue_->finished());
    EXPECT_FALSE(fs::exists(folder_));
}

TEST_F(RenderedQueuePortTest, ThePortRemovesItsFolderEvenWhenNeverFinished) {
    {
        const std::unique_ptr<RenderedQueuePort> port = makePort();
        // A document left in the folder means that removing an empty directory would not be
        // enough.
        std::ofstream(folder_ + "/label.pdf") << "half";
    }
    EXPECT_FALSE(fs::exists(folder_));
}

TEST_F(RenderedQueuePortTest, PrivateFoldersAreFreshAndOwnerOnly) {
    const char* saved = std::getenv("TMPDIR");
    // Copied at once, because setenv may invalidate the text getenv points to.
    const std::string savedValue = saved != nullptr ? saved : "";
    setenv("TMPDIR", dir_.c_str(), 1);
    std::string error;
    const std::string first = makePrivateFolder(error);
    const std::string second = makePrivateFolder(error);
    setenv("TMPDIR", path("missing").c_str(), 1);
    std::string missingError;
    const std::string none = makePrivateFolder(missingError);
    // TMPDIR is put back before the first ASSERT, which would leave the function early and pass
    // the changed value on to later tests.
    if (saved != nullptr) {
        setenv("TMPDIR", savedValue.c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }

    EXPECT_EQ(error, "");
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(fs::path(first).parent_path(), dir_);
    struct stat info {};
    ASSERT_EQ(stat(first.c_str(), &info), 0);
    // The mask drops the file type bits, leaving only the permissions to compare.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(none, "");
    // Searching from position 0 gives 0 only when the text starts with this prefix; the reason
    // after the colon is left open.
    EXPECT_EQ(missingError.rfind("cannot make a temporary folder in " + path("missing") + ": ", 0), 0u) << missingError;
}

}  // namespace
