#include "output/basic_sink.h"

#include <utility>

void BasicSink::write(const char* bytes, std::size_t size) {
    // After a failure, a failed open included, nothing more is tried: the first error stands.
    if (size == 0 || failed() || finished_) return;
    deliver(bytes, size);
}

bool BasicSink::finish() {
    if (finished_) return !failed();
    finished_ = true;
    end();
    return !failed();
}

bool BasicSink::abandon() {
    if (finished_) return !failed();
    finished_ = true;
    return drop();
}

bool BasicSink::drop() {
    end();
    return !failed();
}

void BasicSink::fail(std::string message) {
    if (!failed()) error_ = std::move(message);
}

void BasicSink::overrule(std::string message) { error_ = std::move(message); }
