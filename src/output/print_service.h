#pragma once
// The interface of a print service: jobs sent to queues, and why they failed.

#include <string>
#include <string_view>

#include "output/queue_module.h"

// One job for a print queue.
struct QueueJob {
    std::string queue;       // the queue's name; empty for the user's default queue
    std::string title;       // the job's title, UTF-8
    QueueDocument document;  // what bytes hold
    std::string_view bytes;  // the whole document
    std::string media;       // the paper to print on, as IPP names it; empty: the queue's own
};

// What the print service said about a job: its status, and for any status but
// Queued the reason as one line (possibly empty).
struct QueueReply {
    QueueStatus status;
    std::string detail;
};

// The system's print service: takes whole jobs for its queues.
class PrintService {
public:
    virtual ~PrintService() = default;
    // Hands job to the service; the reply says whether it was queued, never throws.
    virtual QueueReply print(const QueueJob& job) = 0;
};
