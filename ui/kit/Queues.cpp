// The main queue, operation queues, timers and the clock they read.
#include "ui/kit/Queues.h"

#include "ui/kit/Backend.h"
#include "ui/kit/Object.h"
#include "platform/dispatch/OperationQueue.h"

#include <atomic>
#include <future>

namespace kit {
namespace {

std::atomic<const dispatch::Clock*> gClock{nullptr};

dispatch::RunQueue& mainRunQueue() {
    static dispatch::RunQueue queue;
    return queue;
}

// The dispatch layer's main queue (the one the engine's bridge sees) runs its blocks through this main queue;
// static initialisation runs on the thread that starts the program, which is the main thread.
const bool gDispatchMainQueueWired = [] {
    dispatch::OperationQueue::declareMainThread();
    dispatch::OperationQueue::installMainExecutor([](dispatch::Task task) { mainRunQueue().post(std::move(task)); });
    return true;
}();

class MainOperationQueue final : public OperationQueue {
public:
    void addOperation(Block block) override {
        pending_.fetch_add(1);
        MainQueue::async([this, block = std::move(block)] {
            block();
            pending_.fetch_sub(1);
        });
    }
    void waitUntilAllOperationsAreFinished() override {
        if (isMainThread()) {
            while (pending_.load() > 0 && MainQueue::drain() > 0) {}
        } else {
            while (pending_.load() > 0) std::this_thread::yield();
        }
    }
    std::size_t operationCount() const override { return pending_.load(); }

private:
    std::atomic<std::size_t> pending_{0};
};

class ExecutorQueue final : public OperationQueue {
public:
    explicit ExecutorQueue(std::unique_ptr<dispatch::Executor> e, bool manual) : executor_(std::move(e)), manual_(manual) {}
    void addOperation(Block block) override { executor_->post(std::move(block)); }
    void waitUntilAllOperationsAreFinished() override { executor_->waitIdle(); }
    std::size_t operationCount() const override { return executor_->pending(); }
    std::size_t runAll() override {
        return manual_ ? static_cast<dispatch::ManualExecutor&>(*executor_).runAll() : 0;
    }

private:
    std::unique_ptr<dispatch::Executor> executor_;
    bool manual_;
};

}  // namespace

const dispatch::Clock& Clock::current() {
    const dispatch::Clock* c = gClock.load();
    return c != nullptr ? *c : dispatch::SystemClock::instance();
}

void Clock::install(const dispatch::Clock* clock) {
    gClock.store(clock);
    mainRunQueue().setClock(clock);
}

bool Clock::isSystemClock() { return gClock.load() == nullptr; }

dispatch::RunQueue& MainQueue::runQueue() { return mainRunQueue(); }

void MainQueue::async(Block block) { mainRunQueue().post(std::move(block)); }

void MainQueue::asyncAfter(double seconds, Block block) {
    mainRunQueue().postAfter(dispatch::seconds(seconds < 0 ? 0 : seconds), std::move(block));
}

bool MainQueue::sync(Block block) {
    if (isMainThread()) {
        reportError("MainQueue::sync called on the main thread: it would wait for itself");
        return false;
    }
    std::promise<void> done;
    auto finished = done.get_future();
    async([&] {
        block();
        done.set_value();
    });
    finished.wait();
    return true;
}

std::size_t MainQueue::drain() { return mainRunQueue().runDue(); }
std::size_t MainQueue::pending() { return mainRunQueue().size(); }
void MainQueue::clear() { mainRunQueue().clear(); }

std::shared_ptr<OperationQueue> OperationQueue::mainQueue() {
    static auto queue = std::make_shared<MainOperationQueue>();
    return queue;
}

std::shared_ptr<OperationQueue> OperationQueue::makeThreadPool(std::size_t n) {
    return std::make_shared<ExecutorQueue>(std::make_unique<dispatch::ThreadPool>(n), false);
}

std::shared_ptr<OperationQueue> OperationQueue::makeManual() {
    return std::make_shared<ExecutorQueue>(std::make_unique<dispatch::ManualExecutor>(), true);
}

std::shared_ptr<Timer> Timer::scheduled(double interval, bool repeats, std::function<void(Timer&)> fn) {
    auto timer = std::make_shared<Timer>(interval, repeats, std::move(fn));
    timer->arm();
    return timer;
}

void Timer::arm() {
    // The queue holds the timer weakly: a timer nobody owns stops.
    MainQueue::asyncAfter(interval_, [weak = weak_from_this()] {
        auto self = weak.lock();
        if (!self || !self->valid_) return;
        if (!self->repeats_) self->valid_ = false;
        self->fn_(*self);
        if (self->repeats_ && self->valid_) self->arm();
    });
}

}  // namespace kit
