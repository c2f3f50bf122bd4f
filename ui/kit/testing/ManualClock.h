// A clock for tests: while it is installed, timed main-queue blocks and timers fire only from advance().
#pragma once

#include "platform/dispatch/Clock.h"

namespace kit::test {

class ManualClock {
public:
    ManualClock();
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    // Moves time forward, running each timed block as its due time is reached, in order.
    void advance(double seconds);
    dispatch::TimePoint now() const { return clock_.now(); }

private:
    dispatch::ManualClock clock_;
};

}  // namespace kit::test
