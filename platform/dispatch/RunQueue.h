// A queue of blocks that one thread (the main thread) runs, fed from any thread, with blocks that
// become due at a later time. It knows nothing of an event loop: its owner drains it and is woken
// through a callback whenever a block arrives.
#pragma once

#include "platform/dispatch/Clock.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

namespace dispatch {

using Task = std::function<void()>;

class RunQueue {
public:
    explicit RunQueue(const Clock* clock = nullptr);
    RunQueue(const RunQueue&) = delete;
    RunQueue& operator=(const RunQueue&) = delete;

    // Adds a block that runs at the next drain. Any thread.
    void post(Task task);
    // Adds a block that runs at the first drain at or after `due`. Any thread.
    void postAt(TimePoint due, Task task);
    void postAfter(Duration delay, Task task) { postAt(clock().now() + delay, std::move(task)); }

    // Runs, on the calling thread, every block that is due now and was queued before the call, immediate
    // blocks first in posting order, then timed ones by due time. Returns how many ran. A block that
    // posts further blocks leaves them for the next drain, so a self-reposting block cannot starve the
    // caller's event loop.
    std::size_t runDue();

    // When the earliest queued block becomes due; nothing when the queue is empty.
    std::optional<TimePoint> nextDue() const;
    std::size_t size() const;
    // Drops every queued block without running it.
    void clear();

    // Called (outside the queue's lock) after each post, from the posting thread, so the owner can wake
    // its loop. Set before other threads post.
    void setWakeup(std::function<void()> wakeup);

    // The clock that decides what is due; null restores the system clock.
    void setClock(const Clock* clock);
    const Clock& clock() const;

private:
    using Key = std::pair<TimePoint, std::uint64_t>;

    mutable std::mutex mutex_;
    std::map<Key, Task> tasks_;
    std::uint64_t nextSeq_ = 0;
    std::function<void()> wakeup_;
    std::atomic<const Clock*> clock_;
};

}  // namespace dispatch
