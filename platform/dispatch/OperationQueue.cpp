// Operation queues and the thread's current queue.
#include "platform/dispatch/OperationQueue.h"

#include <deque>
#include <mutex>
#include <utility>

namespace dispatch {
namespace {

thread_local OperationQueue* tCurrent = nullptr;
thread_local bool tMainThread = false;

struct MainExecutor {
    std::mutex mutex;
    std::function<void(Task)> post;
    std::deque<Task> waiting;
};

MainExecutor& mainExecutor() {
    static MainExecutor* executor = new MainExecutor;  // lives for the process, like the main queue
    return *executor;
}

// Makes `queue` the thread's current queue for one block; restores what was current before.
class CurrentScope {
public:
    explicit CurrentScope(OperationQueue* queue) : previous_(tCurrent) { tCurrent = queue; }
    ~CurrentScope() { tCurrent = previous_; }
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;

private:
    OperationQueue* previous_;
};

}  // namespace

OperationQueue::OperationQueue(std::size_t maxConcurrent)
    : max_(maxConcurrent == 0 ? 1 : maxConcurrent), main_(false), pool_(std::make_unique<ThreadPool>(max_)) {}

OperationQueue::OperationQueue(MainTag) : max_(1), main_(true) {}

OperationQueue::~OperationQueue() {
    if (pool_) pool_->waitIdle();
}

Task OperationQueue::wrap(Task task) {
    ++count_;
    return [this, task = std::move(task)]() mutable {
        {
            CurrentScope scope(this);
            task();
            task = nullptr;  // captures die while the block still counts
        }
        --count_;
    };
}

void OperationQueue::addOperation(Task task) {
    if (!main_) {
        pool_->post(wrap(std::move(task)));
        return;
    }
    Task wrapped = wrap(std::move(task));
    MainExecutor& executor = mainExecutor();
    std::function<void(Task)> post;
    {
        std::lock_guard lock(executor.mutex);
        if (!executor.post) {
            executor.waiting.push_back(std::move(wrapped));
            return;
        }
        post = executor.post;
    }
    post(std::move(wrapped));
}

void OperationQueue::waitUntilAllOperationsAreFinished() {
    if (pool_) pool_->waitIdle();
}

std::size_t OperationQueue::operationCount() const { return count_.load(); }

OperationQueue* OperationQueue::currentQueue() {
    if (tCurrent != nullptr) return tCurrent;
    return tMainThread ? mainQueue() : nullptr;
}

OperationQueue* OperationQueue::mainQueue() {
    static OperationQueue* queue = new OperationQueue(MainTag{});  // never released
    return queue;
}

void OperationQueue::installMainExecutor(std::function<void(Task)> post) {
    MainExecutor& executor = mainExecutor();
    std::deque<Task> waiting;
    {
        std::lock_guard lock(executor.mutex);
        executor.post = post;
        if (post) waiting.swap(executor.waiting);
    }
    for (Task& task : waiting) post(std::move(task));
}

void OperationQueue::declareMainThread() { tMainThread = true; }

}  // namespace dispatch
