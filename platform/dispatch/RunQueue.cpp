// The main thread's run queue and the system clock.
#include "platform/dispatch/RunQueue.h"

#include <vector>

namespace dispatch {

const SystemClock& SystemClock::instance() {
    static const SystemClock clock;
    return clock;
}

RunQueue::RunQueue(const Clock* clock) : clock_(clock != nullptr ? clock : &SystemClock::instance()) {}

void RunQueue::post(Task task) { postAt(TimePoint::min(), std::move(task)); }

void RunQueue::postAt(TimePoint due, Task task) {
    std::function<void()> wakeup;
    {
        std::lock_guard lock(mutex_);
        tasks_.emplace(Key{due, nextSeq_++}, std::move(task));
        wakeup = wakeup_;
    }
    if (wakeup) wakeup();
}

std::size_t RunQueue::runDue() {
    std::uint64_t limit;
    {
        std::lock_guard lock(mutex_);
        limit = nextSeq_;
    }
    std::size_t ran = 0;
    for (;;) {
        Task task;
        {
            std::lock_guard lock(mutex_);
            TimePoint now = clock().now();
            auto it = tasks_.begin();
            while (it != tasks_.end() && it->first.first <= now && it->first.second >= limit) ++it;
            if (it == tasks_.end() || it->first.first > now) break;
            task = std::move(it->second);
            tasks_.erase(it);
        }
        ++ran;
        if (task) task();
    }
    return ran;
}

std::optional<TimePoint> RunQueue::nextDue() const {
    std::lock_guard lock(mutex_);
    if (tasks_.empty()) return std::nullopt;
    return tasks_.begin()->first.first;
}

std::size_t RunQueue::size() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

void RunQueue::clear() {
    std::map<Key, Task> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(tasks_);
    }
    // The blocks' captures are released here, outside the lock: they may post again.
}

void RunQueue::setWakeup(std::function<void()> wakeup) {
    std::lock_guard lock(mutex_);
    wakeup_ = std::move(wakeup);
}

void RunQueue::setClock(const Clock* clock) {
    clock_.store(clock != nullptr ? clock : &SystemClock::instance(), std::memory_order_release);
}

const Clock& RunQueue::clock() const { return *clock_.load(std::memory_order_acquire); }

}  // namespace dispatch
