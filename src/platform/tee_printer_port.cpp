/*
 * Forwards each call to a list of ports in order, so they all get the same bytes, and gathers
 * their answers into one: success only if all succeeded, the first error found, and their
 * destination files joined.
 */
#include "platform/tee_printer_port.h"

#include <utility>

TeePrinterPort::TeePrinterPort(std::vector<std::unique_ptr<PrinterPort>> ports) : ports_(std::move(ports)) {}

void TeePrinterPort::setJobTitle(std::string_view labelTitle) {
    for (const std::unique_ptr<PrinterPort>& port : ports_) port->setJobTitle(labelTitle);
}

void TeePrinterPort::write(const char* bytes, std::size_t size) {
    for (const std::unique_ptr<PrinterPort>& port : ports_) port->write(bytes, size);
}

bool TeePrinterPort::finish() {
    bool all = true;
    // finish() stands left of && so that it runs even after an earlier port failed; the other way
    // round, one failure would leave the later ports unfinished.
    for (const std::unique_ptr<PrinterPort>& port : ports_) all = port->finish() && all;
    return all;
}

std::vector<FileIdentity> TeePrinterPort::destinationFiles() const {
    std::vector<FileIdentity> files;
    for (const std::unique_ptr<PrinterPort>& port : ports_) {
        const std::vector<FileIdentity> more = port->destinationFiles();
        files.insert(files.end(), more.begin(), more.end());
    }
    return files;
}

const std::string& TeePrinterPort::error() const {
    for (const std::unique_ptr<PrinterPort>& port : ports_) {
        if (!port->error().empty()) return port->error();
    }
    // The result is a reference, so the empty answer must be an object that outlives the call.
    return none_;
}
