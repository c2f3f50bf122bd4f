// Operation queues without a window toolkit: a queue runs its blocks on an executor (its own pool of threads
// with a ceiling, or the main thread's run loop) and is the current queue of the thread while one of its blocks
// runs there. The main thread counts its queue as current all the time once it has declared itself.
#pragma once

#include "platform/dispatch/Executor.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>

namespace dispatch {

class OperationQueue {
public:
    // A queue that runs up to `maxConcurrent` blocks at once on threads of its own.
    explicit OperationQueue(std::size_t maxConcurrent);
    // Waits for the queued blocks, then stops the threads. Never from one of the queue's own blocks.
    ~OperationQueue();
    OperationQueue(const OperationQueue&) = delete;
    OperationQueue& operator=(const OperationQueue&) = delete;

    // Queues a block. Any thread.
    void addOperation(Task task);
    // Returns when every block queued so far (and every block those queued here) has finished. Not from one of
    // the queue's own blocks.
    void waitUntilAllOperationsAreFinished();
    std::size_t maxConcurrentOperationCount() const { return max_; }
    std::size_t operationCount() const;
    bool isMainQueue() const { return main_; }

    // The queue whose block runs on the calling thread, the main queue on the main thread, else null.
    static OperationQueue* currentQueue();
    // The queue of the main thread. Its blocks go to the executor the window side (or a test, or the
    // command line's own loop) installs; while none is installed they wait and run when one is.
    static OperationQueue* mainQueue();
    // Hands the main queue's blocks to `post` (which must run them on the main thread, in order), passing on
    // what waited meanwhile. An empty function takes the executor away again.
    static void installMainExecutor(std::function<void(Task)> post);
    // Declares the calling thread the main thread: from now on its current queue is the main queue.
    static void declareMainThread();

private:
    struct MainTag {};
    explicit OperationQueue(MainTag);
    Task wrap(Task task);

    const std::size_t max_;
    const bool main_;
    std::unique_ptr<ThreadPool> pool_;
    std::atomic<std::size_t> count_{0};
};

}  // namespace dispatch
