#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "output/sink.h"

// Several printers fed the same bytes, such as a printer and a rendered
// document when both are asked for.
class TeeSink : public Sink {
public:
    // Feeds every one of ports, in order.
    explicit TeeSink(std::vector<std::unique_ptr<Sink>> ports);

    // Passes the title to every port.
    void setJobTitle(std::string_view labelTitle) override;
    // Hands the bytes to every port.
    void write(const char* bytes, std::size_t size) override;
    // Finishes every port, even after one has failed; false when any failed.
    bool finish() override;
    // The error of the first port that failed, in order; empty while none has.
    const std::string& error() const override;
    // The files of every port.
    std::vector<FileIdentity> destinationFiles() const override;

private:
    std::vector<std::unique_ptr<Sink>> ports_;
    std::string none_;
};
