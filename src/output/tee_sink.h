#pragma once
// Several sinks fed the same bytes.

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
    // Feeds every one of sinks, in order.
    explicit TeeSink(std::vector<std::unique_ptr<Sink>> sinks);

    // Passes the title to every sink.
    void setJobTitle(std::string_view labelTitle) override;
    // Hands the bytes to every sink.
    void write(const char* bytes, std::size_t size) override;
    // Finishes every sink, even after one has failed; false when any failed.
    bool finish() override;
    // Abandons every output; false when any of them fails to deliver.
    bool abandon() override;
    // The error of the first sink that failed, in order; empty while none has.
    const std::string& error() const override;
    // The files of every sink.
    std::vector<FileIdentity> destinationFiles() const override;
    // The notes of every sink, in order.
    std::vector<std::string> notes() const override;

private:
    std::vector<std::unique_ptr<Sink>> sinks_;
    std::string none_;
};
