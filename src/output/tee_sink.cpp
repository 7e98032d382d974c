/*
 * Repeats each call on every sink it owns, in the order given, and merges their answers into one.
 * A sink that fails does not keep the others from their bytes or their ending.
 */
#include "output/tee_sink.h"

#include <utility>

TeeSink::TeeSink(std::vector<std::unique_ptr<Sink>> sinks) : sinks_(std::move(sinks)) {}

void TeeSink::setJobTitle(std::string_view labelTitle) {
    for (const std::unique_ptr<Sink>& sink : sinks_) sink->setJobTitle(labelTitle);
}

void TeeSink::write(const char* bytes, std::size_t size) {
    for (const std::unique_ptr<Sink>& sink : sinks_) sink->write(bytes, size);
}

bool TeeSink::finish() {
    bool all = true;
    // The call stands left of && so that it runs even when all is already false; the other way
    // round, sinks after a failed one would never be finished.
    for (const std::unique_ptr<Sink>& sink : sinks_) all = sink->finish() && all;
    return all;
}

bool TeeSink::abandon() {
    bool all = true;
    // The same order matters here, or later sinks would not be abandoned.
    for (const std::unique_ptr<Sink>& sink : sinks_) all = sink->abandon() && all;
    return all;
}

std::vector<FileIdentity> TeeSink::destinationFiles() const {
    std::vector<FileIdentity> files;
    for (const std::unique_ptr<Sink>& sink : sinks_) {
        const std::vector<FileIdentity> more = sink->destinationFiles();
        files.insert(files.end(), more.begin(), more.end());
    }
    return files;
}

std::vector<std::string> TeeSink::notes() const {
    std::vector<std::string> all;
    for (const std::unique_ptr<Sink>& sink : sinks_) {
        const std::vector<std::string> more = sink->notes();
        all.insert(all.end(), more.begin(), more.end());
    }
    return all;
}

const std::string& TeeSink::error() const {
    for (const std::unique_ptr<Sink>& sink : sinks_) {
        if (!sink->error().empty()) return sink->error();
    }
    // The result is a reference, so the empty answer has to be a member that outlives the call.
    return none_;
}
