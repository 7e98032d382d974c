#pragma once
// A print queue as the printer: the bytes sent as one job when the label is finished.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "output/print_service.h"
#include "output/basic_sink.h"

// A print queue as the printer: the bytes are collected and handed to the
// print service as one job when the label is finished, so the queue is only
// looked up once there is something to print.
class QueueSink : public BasicSink {
public:
    // A sink for queue (empty: the user's default queue) whose bytes are a
    // document of the given kind, printed on media (empty: the queue's own
    // paper); service takes the job.
    QueueSink(std::string queue, QueueDocument document, std::unique_ptr<PrintService> service,
              std::string media = {});

    // Names the job after the label's title (see jobTitle); until then it is kUntitledJob.
    void setJobTitle(std::string_view labelTitle) override;

private:
    // Collects the bytes; nothing is sent yet.
    void deliver(const char* bytes, std::size_t size) override;
    // Sends what was collected as one job, unless nothing was; a failure,
    // e.g. "no print queue named 'Office'", when the job was not queued.
    void end() override;
    // Sends no job; true.
    bool drop() override;
    // The one-line message for a job that was not queued.
    std::string failureMessage(const QueueReply& reply) const;

    std::string queue_;
    QueueDocument document_;
    std::string media_;
    std::unique_ptr<PrintService> service_;
    std::string title_;
    std::string bytes_;
};
