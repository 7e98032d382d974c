#include "output/tee_sink.h"

#include <utility>

TeeSink::TeeSink(std::vector<std::unique_ptr<Sink>> ports) : ports_(std::move(ports)) {}

void TeeSink::setJobTitle(std::string_view labelTitle) {
    for (const std::unique_ptr<Sink>& port : ports_) port->setJobTitle(labelTitle);
}

void TeeSink::write(const char* bytes, std::size_t size) {
    for (const std::unique_ptr<Sink>& port : ports_) port->write(bytes, size);
}

bool TeeSink::finish() {
    bool all = true;
    for (const std::unique_ptr<Sink>& port : ports_) all = port->finish() && all;
    return all;
}

std::vector<FileIdentity> TeeSink::destinationFiles() const {
    std::vector<FileIdentity> files;
    for (const std::unique_ptr<Sink>& port : ports_) {
        const std::vector<FileIdentity> more = port->destinationFiles();
        files.insert(files.end(), more.begin(), more.end());
    }
    return files;
}

const std::string& TeeSink::error() const {
    for (const std::unique_ptr<Sink>& port : ports_) {
        if (!port->error().empty()) return port->error();
    }
    return none_;
}
