#include "output/queue_sink.h"

#include <utility>

#include "output/job_title.h"

namespace {

// Said when the service refused a job without giving a reason.
constexpr const char* kRefusedWithoutReason = "the print service refused the job";

}  // namespace

QueueSink::QueueSink(std::string queue, QueueDocument document, std::unique_ptr<PrintService> service,
                     std::string media)
    : queue_(std::move(queue)),
      document_(document),
      media_(std::move(media)),
      service_(std::move(service)),
      title_(jobTitle("")) {}

void QueueSink::setJobTitle(std::string_view labelTitle) { title_ = jobTitle(labelTitle); }

void QueueSink::deliver(const char* bytes, std::size_t size) { bytes_.append(bytes, size); }

bool QueueSink::drop() { return true; }

void QueueSink::end() {
    // Like a device that is never opened: a run that printed nothing leaves the queue alone.
    if (bytes_.empty()) return;
    // The job only views bytes_, so the buffer must stay unchanged until print returns.
    const QueueReply reply = service_->print(QueueJob{queue_, title_, document_, bytes_, media_});
    if (reply.status != QueueStatus::Queued) fail(failureMessage(reply));
}

std::string QueueSink::failureMessage(const QueueReply& reply) const {
    switch (reply.status) {
    case QueueStatus::NoSuchQueue: return "no print queue named '" + queue_ + "'";
    case QueueStatus::NoDefault: return "no default print queue";
    // Most often no scheduler runs here at all, which the system's reason
    // ("localhost: Host is down") would make look like a network fault.
    case QueueStatus::Unreachable: return "cannot reach the print service: is CUPS running? (" + reply.detail + ")";
    case QueueStatus::NoModule: return "cannot print to a queue: " + reply.detail;
    case QueueStatus::Unanswered: return reply.detail;
    case QueueStatus::Refused:
    case QueueStatus::Queued: break;
    }
    return reply.detail.empty() ? kRefusedWithoutReason : reply.detail;
}
