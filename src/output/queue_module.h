#pragma once
// The interface of the print-queue module, the one shared object that uses libcups.

// The interface of the print-queue module, a shared object that holds all of
// the program's use of libcups and is loaded only by a run that prints to a
// queue. Only chars, sizes and int-sized enums cross it, so the program and
// the module may be built against different C++ runtimes.

#include <cstddef>

// File name of the module, looked for next to the program and then in the
// program's installed library folder.
constexpr const char* kQueueModuleFile = "cassfold-cups.so";
// The one symbol the module exports; the number changes with the interface
// (3 added the media).
constexpr const char* kQueuePrintSymbol = "cassfold_queue_print_v3";
// How long the module waits for the print service to connect and for each of
// its answers before it gives up: a local service answers in milliseconds.
constexpr int kQueueAnswerSeconds = 5;
// Room for the service's reason that the program gives the module.
constexpr std::size_t kQueueDetailSize = 512;

// What the document handed to the queue is.
enum class QueueDocument : int {
    Raw = 0,  // printer bytes, passed to the printer unchanged
    Pdf = 1,  // a PDF page, printed at its true size
};

// What became of a job.
enum class QueueStatus : int {
    Queued = 0,       // the print service accepted the whole job
    NoSuchQueue = 1,  // the service knows no queue of that name
    NoDefault = 2,    // no queue was named and the user has no default one
    Unreachable = 3,  // the print service could not be reached
    Refused = 4,      // the service refused or broke off the job
    NoModule = 5,     // the module itself could not be loaded (never returned by the module)
    Unanswered = 6,   // the service took the connection but gave no answer, or no valid one; detail says which
};

extern "C" {
// Sends size bytes of document as one job titled title (UTF-8) to queue, or to
// the user's default queue when queue is empty, to be printed on media (an
// IPP media name such as "na_letter_8.5x11in"; empty or null: the queue's own
// paper). On any status but Queued, detail (detailSize bytes, NUL-terminated
// when detailSize > 0) receives the service's reason as one line.
using QueuePrintFunction = QueueStatus (*)(const char* queue, const char* title, QueueDocument document,
                                           const char* media, const char* bytes, std::size_t size,
                                           char* detail, std::size_t detailSize);
}
