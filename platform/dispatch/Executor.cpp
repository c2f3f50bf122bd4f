// The thread pool and the manual executor.
#include "platform/dispatch/Executor.h"

namespace dispatch {

ThreadPool::ThreadPool(std::size_t maxConcurrent) : max_(maxConcurrent == 0 ? 1 : maxConcurrent) {}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

void ThreadPool::post(Task task) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(task));
        if (waiting_ == 0 && threads_.size() < max_) {
            threads_.emplace_back([this] { work(); });
            return;
        }
    }
    wake_.notify_one();
}

void ThreadPool::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        ++waiting_;
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        --waiting_;
        if (queue_.empty()) return;  // stopping with nothing left to run
        Task task = std::move(queue_.front());
        queue_.pop_front();
        ++running_;
        lock.unlock();
        task();
        task = nullptr;  // captures die before the block counts as finished
        lock.lock();
        --running_;
        if (running_ == 0 && queue_.empty()) idle_.notify_all();
    }
}

void ThreadPool::waitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return running_ == 0 && queue_.empty(); });
}

std::size_t ThreadPool::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size() + running_;
}

void ManualExecutor::post(Task task) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(task));
}

std::size_t ManualExecutor::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

std::size_t ManualExecutor::runAll() {
    std::size_t ran = 0;
    for (;;) {
        Task task;
        {
            std::lock_guard lock(mutex_);
            if (queue_.empty()) return ran;
            task = std::move(queue_.front());
            queue_.pop_front();
        }
        task();
        ++ran;
    }
}

}  // namespace dispatch
