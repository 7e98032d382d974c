#pragma once
// A sink that keeps what it is given in memory, for bytes that go on elsewhere afterwards.

#include <cstddef>
#include <string>

#include "output/basic_sink.h"

// The bytes written, kept whole; it never fails.
class StringSink : public BasicSink {
public:
    // Everything written so far.
    const std::string& text() const { return text_; }

private:
    void deliver(const char* bytes, std::size_t size) override;
    void end() override;

    std::string text_;
};
