// Time as the queues see it: a steady clock that tests replace with one they move by hand.
#pragma once

#include <atomic>
#include <chrono>

namespace dispatch {

using Duration = std::chrono::steady_clock::duration;
using TimePoint = std::chrono::steady_clock::time_point;

// Converts seconds (as the window code writes delays) into the clock's duration.
inline Duration seconds(double s) {
    return std::chrono::duration_cast<Duration>(std::chrono::duration<double>(s));
}

class Clock {
public:
    virtual ~Clock() = default;
    virtual TimePoint now() const = 0;
};

// The real steady clock.
class SystemClock final : public Clock {
public:
    TimePoint now() const override { return std::chrono::steady_clock::now(); }
    static const SystemClock& instance();
};

// A clock that stands still until advanced; any thread may read it.
class ManualClock final : public Clock {
public:
    TimePoint now() const override { return TimePoint(Duration(ticks_.load(std::memory_order_acquire))); }
    void advance(Duration by) { ticks_.fetch_add(by.count(), std::memory_order_acq_rel); }

private:
    std::atomic<Duration::rep> ticks_{0};
};

}  // namespace dispatch
