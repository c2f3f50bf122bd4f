// Executors that run background blocks: a pool of worker threads with a ceiling on how many run at
// once, and a manual executor that runs its blocks only when a test tells it to.
#pragma once

#include "platform/dispatch/RunQueue.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace dispatch {

class Executor {
public:
    virtual ~Executor() = default;
    // Queues a block. Any thread.
    virtual void post(Task task) = 0;
    // Returns when every block queued so far, and every block those queued, has finished.
    virtual void waitIdle() = 0;
    // Blocks queued or running.
    virtual std::size_t pending() const = 0;
};

// Runs blocks on up to `maxConcurrent` threads, started as work arrives and joined on destruction
// (after the queued blocks have run).
class ThreadPool final : public Executor {
public:
    explicit ThreadPool(std::size_t maxConcurrent);
    ~ThreadPool() override;

    void post(Task task) override;
    void waitIdle() override;
    std::size_t pending() const override;
    std::size_t maxConcurrent() const { return max_; }

private:
    void work();

    const std::size_t max_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Task> queue_;
    std::vector<std::thread> threads_;
    std::size_t running_ = 0;
    std::size_t waiting_ = 0;
    bool stopping_ = false;
};

// Keeps its blocks until runAll() runs them on the calling thread, in posting order.
class ManualExecutor final : public Executor {
public:
    void post(Task task) override;
    void waitIdle() override { runAll(); }
    std::size_t pending() const override;
    // Runs queued blocks, including those they queue, until none is left; returns how many ran.
    std::size_t runAll();

private:
    mutable std::mutex mutex_;
    std::deque<Task> queue_;
};

}  // namespace dispatch
