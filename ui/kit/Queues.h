// The main queue, operation queues and timers, over the dispatch layer. Blocks on the main queue run on
// the main thread, inside modal loops too.
#pragma once

#include "platform/dispatch/Clock.h"
#include "platform/dispatch/Executor.h"

#include <functional>
#include <memory>

namespace kit {

using Block = std::function<void()>;

// The clock the main queue and timers read; tests install a manual one.
class Clock {
public:
    static const dispatch::Clock& current();
    // Installs a clock (null: the system clock). While a clock other than the system clock is installed,
    // timed blocks run only when its owner advances it and drains the queue.
    static void install(const dispatch::Clock* clock);
    static bool isSystemClock();
};

class MainQueue {
public:
    // Queues a block for the main thread. Any thread.
    static void async(Block block);
    // Queues a block that runs no earlier than `seconds` from now.
    static void asyncAfter(double seconds, Block block);
    // Runs the block on the main thread and waits for it. Called on the main thread it would wait for
    // itself: it reports an error, runs nothing and returns false.
    [[nodiscard]] static bool sync(Block block);

    // Runs every block that is due; the backend calls it from the event loop, tests without a backend
    // call it themselves. Main thread.
    static std::size_t drain();
    static std::size_t pending();
    // Drops queued blocks (between tests).
    static void clear();
    static dispatch::RunQueue& runQueue();
};

class OperationQueue {
public:
    // Blocks run on the main queue.
    static std::shared_ptr<OperationQueue> mainQueue();
    // Blocks run on up to n threads at once.
    static std::shared_ptr<OperationQueue> makeThreadPool(std::size_t n);
    // Blocks run only when the test calls runAll().
    static std::shared_ptr<OperationQueue> makeManual();

    virtual ~OperationQueue() = default;
    virtual void addOperation(Block block) = 0;
    virtual void waitUntilAllOperationsAreFinished() = 0;
    virtual std::size_t operationCount() const = 0;
    // Manual queues: runs what is queued; other queues run on their own and return 0.
    virtual std::size_t runAll() { return 0; }
};

// A block repeated (or run once) on the main queue. Invalidating, or dropping the last owner, stops it.
class Timer : public std::enable_shared_from_this<Timer> {
public:
    static std::shared_ptr<Timer> scheduled(double interval, bool repeats, std::function<void(Timer&)> fn);
    void invalidate() { valid_ = false; }
    bool isValid() const { return valid_; }
    double interval() const { return interval_; }

    Timer(double interval, bool repeats, std::function<void(Timer&)> fn)
        : interval_(interval), repeats_(repeats), fn_(std::move(fn)) {}

private:
    void arm();
    double interval_;
    bool repeats_;
    bool valid_ = true;
    std::function<void(Timer&)> fn_;
};

}  // namespace kit
