#pragma once
// What every sink that delivers to one place does alike: one end, the first failure kept.

#include <cstddef>
#include <string>

#include "output/sink.h"

// What every sink that delivers to one place does alike: it ends once, by
// finish or abandon, and keeps its first failure. Empty writes, and bytes
// written after a failure or the end, are dropped; a second finish or abandon
// does nothing and answers as the first did.
class BasicSink : public Sink {
public:
    // Hands non-empty bytes to deliver while nothing has failed or ended.
    void write(const char* bytes, std::size_t size) final;
    // Ends the output through end on the first call; false when anything failed.
    bool finish() final;
    // Ends the output through drop on the first call, and answers as it does.
    bool abandon() final;
    // The failure kept; empty while nothing has failed.
    const std::string& error() const final { return error_; }

protected:
    // Takes size bytes, at least one, while nothing has failed.
    virtual void deliver(const char* bytes, std::size_t size) = 0;
    // Delivers whatever is held back and ends the output, keeping any failure.
    virtual void end() = 0;
    // Ends an output refused part-way and gives abandon's answer; as end, by default.
    virtual bool drop();

    // Keeps message as the error unless a failure is kept already.
    void fail(std::string message);
    // Keeps message as the error in place of any kept before: a cause found after its consequence.
    void overrule(std::string message);
    // Whether a failure is kept.
    bool failed() const { return !error_.empty(); }

private:
    std::string error_;
    bool finished_ = false;
};
