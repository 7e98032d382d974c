/*
 * Checks that QueueSink gathers what is written and hands it to a print service as one job when
 * finish() is called. A fake service stands in for the real one: it records the jobs it gets and
 * gives back a reply chosen by the test. The port owns the service, so each test that inspects
 * jobs keeps a reference to it for as long as the port lives. The later tests cover the cases that
 * send no job and the wording of each failure.
 */
#include "output/queue_sink.h"

#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "output/job_title.h"
#include "support/sink_fakes.h"

namespace {

TEST(QueueSinkTest, SendsEverythingWrittenAsOneJobAtFinish) {
    auto owned = std::make_unique<FakePrintService>();
    // Taken before the move. Moving the unique_ptr hands over ownership but leaves the object
    // where it is, so the reference stays valid while the port exists.
    const FakePrintService& service = *owned;
    QueueSink port("Office", QueueDocument::Raw, std::move(owned));
    port.setJobTitle("Summer Drive Mix 1987");
    // The length is given because the bytes contain a NUL, where a plain C string would end.
    const std::string first("\x1b@\x00\xff", 4);
    port.write(first.data(), first.size());
    port.write("text\n", 5);
    EXPECT_TRUE(service.jobs().empty()) << "nothing may reach the queue before the label is finished";

    ASSERT_TRUE(port.finish()) << port.error();
    ASSERT_EQ(service.jobs().size(), 1u);
    const FakePrintService::Received& job = service.jobs().front();
    EXPECT_EQ(job.queue, "Office");
    EXPECT_EQ(job.title, "Summer Drive Mix 1987");
    EXPECT_EQ(job.document, QueueDocument::Raw);
    // Both writes end up in one job of 9 bytes, NUL included.
    EXPECT_EQ(job.bytes, first + "text\n");
    EXPECT_EQ(port.error(), "");
}

TEST(QueueSinkTest, DefaultQueueAndPdfArePassedOnAsGiven) {
    auto owned = std::make_unique<FakePrintService>();
    const FakePrintService& service = *owned;
    // The empty name reaches the service unchanged: choosing the default queue is the service's
    // work, not the sink's.
    QueueSink port("", QueueDocument::Pdf, std::move(owned));
    port.write("%PDF", 4);
    ASSERT_TRUE(port.finish());
    ASSERT_EQ(service.jobs().size(), 1u);
    EXPECT_EQ(service.jobs().front().queue, "");
    EXPECT_EQ(service.jobs().front().document, QueueDocument::Pdf);
    EXPECT_EQ(service.jobs().front().title, kUntitledJob) << "a job without a title still has a name";
    EXPECT_EQ(service.jobs().front().media, "") << "without media the queue keeps its own paper";
}

TEST(QueueSinkTest, TheMediaIsPassedOnAsGiven) {
    auto owned = std::make_unique<FakePrintService>();
    const FakePrintService& service = *owned;
    QueueSink port("Office", QueueDocument::Pdf, std::move(owned), "iso_a4_210x297mm");
    port.write("%PDF", 4);
    ASSERT_TRUE(port.finish());
    ASSERT_EQ(service.jobs().size(), 1u);
    EXPECT_EQ(service.jobs().front().media, "iso_a4_210x297mm");
}

TEST(QueueSinkTest, NothingWrittenSendsNoJob) {
    auto owned = std::make_unique<FakePrintService>();
    const FakePrintService& service = *owned;
    QueueSink port("Office", QueueDocument::Raw, std::move(owned));
    // Finishing with nothing written counts as success, not as an empty job.
    EXPECT_TRUE(port.finish());
    EXPECT_TRUE(service.jobs().empty());
}

// A label refused part-way sends no job, even with its first bytes written.
TEST(QueueSinkTest, AnAbandonedLabelSendsNoJob) {
    auto owned = std::make_unique<FakePrintService>();
    const FakePrintService& service = *owned;
    QueueSink port("Office", QueueDocument::Raw, std::move(owned));
    port.write("\x1b@\n\n", 4);
    EXPECT_TRUE(port.abandon());
    // finish() after abandon() still succeeds, but the four bytes already written must not go out.
    EXPECT_TRUE(port.finish());
    EXPECT_TRUE(service.jobs().empty());
}

TEST(QueueSinkTest, FinishIsFinal) {
    auto owned = std::make_unique<FakePrintService>();
    const FakePrintService& service = *owned;
    // Set through owned, because after the move it is null and the remaining reference is const.
    owned->replyWith({QueueStatus::NoSuchQueue, ""});
    QueueSink port("Office", QueueDocument::Raw, std::move(owned));
    port.write("x", 1);
    EXPECT_FALSE(port.finish());
    EXPECT_FALSE(port.finish());
    // The fake records a job even when its reply is a failure, so a second attempt would show as a
    // count of 2.
    EXPECT_EQ(service.jobs().size(), 1u) << "a failed job is not tried again";
    EXPECT_EQ(port.error(), "no print queue named 'Office'");
}

TEST(QueueSinkTest, EachFailureIsOneLine) {
    struct Case {
        QueueReply reply;
        std::string message;
    };
    // The status decides how the detail is used. NoSuchQueue drops it and names the port's own
    // queue, Unreachable adds it in brackets, and NoModule puts it after a fixed opening. Refused
    // shows the detail alone, or a general sentence when it is empty.
    const Case cases[] = {
        {{QueueStatus::NoSuchQueue, "ignored"}, "no print queue named 'Office'"},
        {{QueueStatus::NoDefault, ""}, "no default print queue"},
        {{QueueStatus::Unreachable, "/run/cups/cups.sock: No such file or directory"},
         "cannot reach the print service: is CUPS running? (/run/cups/cups.sock: No such file or directory)"},
        {{QueueStatus::Unreachable, "localhost: Host is down"},
         "cannot reach the print service: is CUPS running? (localhost: Host is down)"},
        {{QueueStatus::Refused, "Destination \"Office\" is not accepting jobs."},
         "Destination \"Office\" is not accepting jobs."},
        {{QueueStatus::Refused, ""}, "the print service refused the job"},
        {{QueueStatus::NoModule, "cassfold-cups.so is not installed"},
         "cannot print to a queue: cassfold-cups.so is not installed"},
    };
    for (const Case& c : cases) {
        // Each row needs a new port, since a port that has finished does not send again.
        auto service = std::make_unique<FakePrintService>();
        service->replyWith(c.reply);
        QueueSink port("Office", QueueDocument::Raw, std::move(service));
        port.write("x", 1);
        EXPECT_FALSE(port.finish()) << c.message;
        EXPECT_EQ(port.error(), c.message);
    }
}

}  // namespace
