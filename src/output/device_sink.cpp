/*
 * Writes printer bytes in place, collecting them into blocks first. Bytes enter through deliver,
 * which opens the destination if the writer has no descriptor yet, and end cuts a file to its new
 * length before closing. That descriptor is the shared sign of an open destination, so deliver and
 * the cut both test it first.
 */
#include "output/device_sink.h"

#include <string_view>
#include <utility>

#include "platform/files.h"

namespace {

// Bytes collected before they are written out in one system call.
constexpr std::size_t kBlockSize = 8192;

}  // namespace

DeviceSink::DeviceSink(std::string destination, PrinterOpening kind)
    : destination_(std::move(destination)), kind_(kind), writer_(kBlockSize) {}

// Called here because a virtual call made from the base destructor would no longer reach this
// class's end.
DeviceSink::~DeviceSink() { finish(); }

void DeviceSink::deliver(const char* bytes, std::size_t size) {
    if (!writer_.hasDescriptor() && !open()) return;
    writer_.write(std::string_view(bytes, size));
    if (writer_.failed()) fail("cannot write to", writer_.reason());
}

void DeviceSink::end() {
    // The cut needs the open descriptor, so it comes before the close.
    if (kind_ == PrinterOpening::file) cutAfterLastByte();
    if (!writer_.close()) fail("cannot write to", writer_.reason());
}

std::vector<FileIdentity> DeviceSink::destinationFiles() const {
    const std::optional<FileIdentity> file =
        kind_ == PrinterOpening::standardOutput ? identityOfStandardOutput() : identityOfPath(destination_);
    return file ? std::vector<FileIdentity>{*file} : std::vector<FileIdentity>{};
}

bool DeviceSink::open() {
    std::expected<FileDescriptor, std::string> opened =
        kind_ == PrinterOpening::standardOutput
            ? duplicateStandardOutput()
            : openForWriting(destination_, kind_ == PrinterOpening::device ? WriteOpening::existing : WriteOpening::created);
    if (!opened) {
        fail("cannot open", opened.error());
        return false;
    }
    writer_.own(std::move(*opened));
    return true;
}

void DeviceSink::cutAfterLastByte() {
    if (!writer_.hasDescriptor()) return;
    // A write that failed part-way is cut after what it wrote, as a file
    // emptied when opened would have been left.
    if (!writer_.flush()) fail("cannot write to", writer_.reason());
    // Flushing first makes written() count the held bytes too: 100 bytes put over a 300-byte file
    // are cut after 100, dropping the old 200.
    const std::expected<void, std::string> cut = cutAfter(writer_.descriptor(), writer_.written());
    if (!cut) fail("cannot write to", cut.error());
}

void DeviceSink::fail(const char* action, const std::string& reason) {
    const std::string what = kind_ == PrinterOpening::standardOutput ? "standard output" : "printer " + destination_;
    BasicSink::fail(std::string(action) + " " + what + ": " + reason);
}
