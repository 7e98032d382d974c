// The print-queue module: sends one document to a CUPS destination through
// libcups's destination API. Built as a shared object of its own so that
// libcups and the thirty-odd libraries behind it are loaded only by a run
// that prints to a queue.

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <cups/cups.h>

#include "output/queue_module.h"

namespace {

// How long connecting to the print service may take before it counts as unreachable.
constexpr int kConnectTimeoutMs = kQueueAnswerSeconds * 1000;
// libcups's answer when the service could not be understood at all.
constexpr int kUnparsedAnswer = -1;
// Wait for each answer of the service rather than polling for it.
constexpr int kBlockingConnection = 1;
// Timeout that makes httpConnect2 only set up the connection, not make it.
constexpr int kConnectLater = 0;
// The one document of the job is also its last.
constexpr int kLastDocument = 1;

// Everything a job holds on to, released in reverse order however far it got.
struct Job {
    http_t* http = nullptr;
    cups_dest_t* dest = nullptr;
    cups_dinfo_t* info = nullptr;
    cups_option_t* options = nullptr;
    int optionCount = 0;
    int id = 0;

    Job() = default;
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;
    ~Job() {
        cupsFreeOptions(optionCount, options);
        cupsFreeDestInfo(info);
        cupsFreeDests(dest == nullptr ? 0 : 1, dest);
        if (http != nullptr) httpClose(http);
    }
};

// The reason a connection to the service failed. libcups reports every
// failure as "host is down"; for the usual local socket, connecting to it
// once more tells whether it is missing or nobody listens.
int connectionError(int reported) {
    const char* server = cupsServer();
    sockaddr_un address{};
    if (server[0] != '/' || std::strlen(server) >= sizeof address.sun_path) return reported;
    address.sun_family = AF_LOCAL;
    std::strcpy(address.sun_path, server);
    const int probe = ::socket(AF_LOCAL, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0) return reported;
    const bool connected = ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    const int error = errno;
    ::close(probe);
    return connected ? reported : error;
}

// Copies text into detail as one line, cut to fit.
void setDetail(char* detail, std::size_t detailSize, const char* text) {
    if (detailSize == 0) return;
    std::snprintf(detail, detailSize, "%s", text);
    for (char* c = detail; *c != '\0'; ++c) {
        if (*c == '\n' || *c == '\r') *c = ' ';
    }
}

// Set by libcups's timeout callback when an answer is overdue.
struct Wait {
    bool overdue = false;
};

// Gives up the wait for an answer (libcups calls it after kQueueAnswerSeconds).
int giveUp(http_t*, void* wait) {
    static_cast<Wait*>(wait)->overdue = true;
    return 0;
}

// Asks the service a question every CUPS service answers (its default
// queue, which may well be none) on the job's connection, where the wait is
// bounded. libcups takes a service that cannot be understood for one that
// knows no such queue, and in that case falls back on a connection of its
// own without any bound; asking first tells a service that answers from one
// that does not. Unanswered, with the reason in detail, when it does not.
QueueStatus checkAnswers(http_t* http, const Wait& wait, char* detail, std::size_t detailSize) {
    ipp_t* answer = cupsDoRequest(http, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
    if (answer != nullptr) {
        ippDelete(answer);
        return QueueStatus::Queued;
    }
    char reason[kQueueDetailSize];
    const int error = httpError(http);
    if (wait.overdue) {
        std::snprintf(reason, sizeof reason, "the print service did not answer within %d seconds (%s)",
                      kQueueAnswerSeconds, cupsServer());
    } else if (error == EPIPE || error == ECONNRESET) {
        std::snprintf(reason, sizeof reason, "the print service did not answer: it closed the connection (%s)",
                      cupsServer());
    } else if (httpGetStatus(http) == kUnparsedAnswer || error == 0) {
        std::snprintf(reason, sizeof reason, "the print service gave an invalid answer (%s)", cupsServer());
    } else {
        std::snprintf(reason, sizeof reason, "the print service did not answer: %s (%s)", std::strerror(error),
                      cupsServer());
    }
    setDetail(detail, detailSize, reason);
    return QueueStatus::Unanswered;
}

// The reason libcups gives for its last failure.
QueueStatus fail(QueueStatus status, char* detail, std::size_t detailSize) {
    setDetail(detail, detailSize, cupsLastErrorString());
    return status;
}

// Sends the document once the destination is known; the job is cancelled
// when any later step fails, so nothing half-sent waits in the queue.
QueueStatus submit(Job& job, const char* title, QueueDocument document, const char* media, const char* bytes,
                   std::size_t size, char* detail, std::size_t detailSize) {
    job.info = cupsCopyDestInfo(job.http, job.dest);
    if (job.info == nullptr) return fail(QueueStatus::Refused, detail, detailSize);

    const char* format = CUPS_FORMAT_RAW;
    if (document == QueueDocument::Pdf) {
        // The label must come out at its true size so it can be cut to fit the case.
        format = CUPS_FORMAT_PDF;
        job.optionCount = cupsAddOption("print-scaling", "none", job.optionCount, &job.options);
    }
    // The paper the page was made for; without it the queue takes its own.
    if (media != nullptr && media[0] != '\0') job.optionCount = cupsAddOption("media", media, job.optionCount, &job.options);
    if (cupsCreateDestJob(job.http, job.dest, job.info, &job.id, title, job.optionCount, job.options) !=
        IPP_STATUS_OK) {
        return fail(QueueStatus::Refused, detail, detailSize);
    }
    const bool sent =
        cupsStartDestDocument(job.http, job.dest, job.info, job.id, title, format, 0, nullptr, kLastDocument) ==
            HTTP_STATUS_CONTINUE &&
        cupsWriteRequestData(job.http, bytes, size) == HTTP_STATUS_CONTINUE;
    // The document is finished even after a failed write: that reads the server's answer, which says why.
    const bool finished = cupsFinishDestDocument(job.http, job.dest, job.info) == IPP_STATUS_OK;
    if (sent && finished) return QueueStatus::Queued;
    const QueueStatus status = fail(QueueStatus::Refused, detail, detailSize);
    cupsCancelDestJob(job.http, job.dest, job.id);
    return status;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) QueueStatus cassfold_queue_print_v3(
    const char* queue, const char* title, QueueDocument document, const char* media, const char* bytes,
    std::size_t size, char* detail, std::size_t detailSize) {
    setDetail(detail, detailSize, "");
    Job job;
    // An own connection, so that an unreachable service is told apart from a
    // missing queue; made in two steps because a failed httpConnect2 loses the reason.
    job.http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), kBlockingConnection,
                            kConnectLater, nullptr);
    if (job.http == nullptr || httpReconnect2(job.http, kConnectTimeoutMs, nullptr) != 0) {
        char reason[kQueueDetailSize];
        const int error = connectionError(job.http == nullptr ? errno : httpError(job.http));
        std::snprintf(reason, sizeof reason, "%s: %s", cupsServer(), std::strerror(error));
        setDetail(detail, detailSize, reason);
        return QueueStatus::Unreachable;
    }
    Wait wait;
    httpSetTimeout(job.http, kQueueAnswerSeconds, giveUp, &wait);
    if (const QueueStatus answers = checkAnswers(job.http, wait, detail, detailSize); answers != QueueStatus::Queued) {
        return answers;
    }

    const bool named = queue != nullptr && queue[0] != '\0';
    job.dest = cupsGetNamedDest(job.http, named ? queue : nullptr, nullptr);
    if (job.dest == nullptr) {
        const ipp_status_t error = cupsLastError();
        if (error == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || error == IPP_STATUS_ERROR_INTERNAL) {
            return fail(QueueStatus::Unreachable, detail, detailSize);
        }
        return named ? QueueStatus::NoSuchQueue : QueueStatus::NoDefault;
    }
    return submit(job, title, document, media, bytes, size, detail, detailSize);
}
