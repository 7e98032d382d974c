#pragma once

// Time that can be waited for: what keeps requests to a web service apart.

#include <chrono>

class WaitClock {
public:
    using Duration = std::chrono::milliseconds;
    virtual ~WaitClock() = default;
    // The time now, on a clock that only goes forwards.
    virtual Duration now() = 0;
    // Returns after wait has passed.
    virtual void sleepFor(Duration wait) = 0;
};

// The system's steady clock, and sleeping for real.
class SteadyWaitClock : public WaitClock {
public:
    Duration now() override;
    void sleepFor(Duration wait) override;
};
