#pragma once

// Test doubles for the outputs: a sink in memory and a print service that keeps its jobs.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "output/print_service.h"
#include "output/sink.h"

// An output that keeps every byte it is given, in memory: the printer of a
// label, or the file of a document. It can be told to fail on delivery, as a
// missing or full device does, and to claim to be an existing file.
class MemorySink : public Sink {
public:
    void write(const char* bytes, std::size_t size) override { bytes_.append(bytes, size); }
    bool finish() override {
        finished_ = true;
        return error_.empty();
    }
    const std::string& error() const override { return error_; }
    void setJobTitle(std::string_view labelTitle) override { jobTitle_ = labelTitle; }
    std::vector<FileIdentity> destinationFiles() const override { return destinations_; }
    std::vector<std::string> notes() const override { return notes_; }

    // The job title last given, or empty.
    const std::string& jobTitle() const { return jobTitle_; }
    // All bytes written so far, in order.
    const std::string& bytes() const { return bytes_; }
    // Forgets the bytes but keeps their memory, so the next output does not
    // pay for growing it; finish is as if never called.
    void clear() {
        bytes_.clear();
        finished_ = false;
    }
    // Whether finish has been called.
    bool finished() const { return finished_; }
    // Whether finish has been called and delivered everything.
    bool delivered() const { return finished_ && error_.empty(); }
    // Makes finish report this failure.
    void failWith(const std::string& error) { error_ = error; }
    // Makes the destination claim to be the existing file identity too.
    void identify(FileIdentity identity) { destinations_.push_back(identity); }
    // Makes the destination have said note on the way, as a drawing program's warning.
    void say(const std::string& note) { notes_.push_back(note); }

private:
    std::string bytes_;
    std::string error_;
    std::string jobTitle_;
    bool finished_ = false;
    std::vector<FileIdentity> destinations_;
    std::vector<std::string> notes_;
};

// A print service that keeps every job it is given, with the document copied,
// and answers each with one scripted reply (Queued unless told otherwise).
class FakePrintService : public PrintService {
public:
    // A job as the service saw it, its bytes kept beyond the call.
    struct Received {
        std::string queue;
        std::string title;
        QueueDocument document;
        std::string bytes;
        std::string media;
    };

    QueueReply print(const QueueJob& job) override {
        jobs_.push_back(Received{job.queue, job.title, job.document, std::string(job.bytes), job.media});
        return reply_;
    }

    // Every job handed over so far, in order.
    const std::vector<Received>& jobs() const { return jobs_; }
    // Makes every further job get this reply.
    void replyWith(QueueReply reply) { reply_ = std::move(reply); }

private:
    std::vector<Received> jobs_;
    QueueReply reply_{QueueStatus::Queued, ""};
};
