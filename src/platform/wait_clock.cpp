/*
 * Steady time is cut to whole milliseconds, and a zero or negative wait returns at once.
 */
#include "platform/wait_clock.h"

#include <thread>

WaitClock::Duration SteadyWaitClock::now() {
    return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now().time_since_epoch());
}

void SteadyWaitClock::sleepFor(Duration wait) {
    if (wait > Duration::zero()) std::this_thread::sleep_for(wait);
}
