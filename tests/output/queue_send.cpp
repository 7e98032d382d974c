// Sends a file to a print queue through the real print-queue module, as the
// program does with a label: queue_send QUEUE TITLE raw|pdf FILE [MEDIA]. An
// empty QUEUE means the default queue; MEDIA names the paper. Exits 0 when the job was queued, 1 with the
// program's message on standard error when not, 2 on wrong arguments.

#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>

#include "output/destination.h"

namespace {

constexpr int kArgumentCount = 5;
constexpr int kArgumentCountWithMedia = 6;

}  // namespace

int main(int argc, char** argv) {
    if (argc != kArgumentCount && argc != kArgumentCountWithMedia) {
        std::cerr << "usage: queue_send QUEUE TITLE raw|pdf FILE [MEDIA]\n";
        return 2;
    }
    std::ifstream file(argv[4], std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (!file.good() && !file.eof()) {
        std::cerr << "queue_send: cannot read " << argv[4] << "\n";
        return 2;
    }
    const QueueDocument document = std::string(argv[3]) == "pdf" ? QueueDocument::Pdf : QueueDocument::Raw;

    const std::unique_ptr<Sink> port = makeQueueSink(argv[1], document, argc == kArgumentCountWithMedia ? argv[5] : "");
    port->setJobTitle(argv[2]);
    port->write(bytes.data(), bytes.size());
    if (port->finish()) return 0;
    std::cerr << "cassfold: " << port->error() << "\n";
    return 1;
}
