// Operation queues: the ceiling, the current queue inside blocks and on the main thread, and the main queue's
// installed executor.
#include "platform/dispatch/OperationQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <thread>
#include <vector>

namespace dispatch {
namespace {

TEST(OperationQueue, BlocksSeeTheirQueueAsCurrentAndOtherThreadsSeeNone) {
    OperationQueue queue(3);
    EXPECT_EQ(queue.maxConcurrentOperationCount(), 3u);
    std::atomic<int> wrong{0};
    for (int i = 0; i < 20; ++i)
        queue.addOperation([&] {
            if (OperationQueue::currentQueue() != &queue) ++wrong;
        });
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(queue.operationCount(), 0u);
    OperationQueue* seenOnPlainThread = &queue;
    std::thread([&] { seenOnPlainThread = OperationQueue::currentQueue(); }).join();
    EXPECT_EQ(seenOnPlainThread, nullptr);
}

TEST(OperationQueue, NestedQueueRestoresTheOuterCurrentQueue) {
    OperationQueue outer(1);
    OperationQueue inner(1);
    OperationQueue* afterInner = nullptr;
    outer.addOperation([&] {
        OperationQueue* seenInside = nullptr;
        inner.addOperation([&] { seenInside = OperationQueue::currentQueue(); });
        inner.waitUntilAllOperationsAreFinished();
        EXPECT_EQ(seenInside, &inner);
        afterInner = OperationQueue::currentQueue();
    });
    outer.waitUntilAllOperationsAreFinished();
    EXPECT_EQ(afterInner, &outer);
}

TEST(OperationQueue, MainQueueRunsThroughTheInstalledExecutorAndKeepsWhatWaited) {
    OperationQueue* main = OperationQueue::mainQueue();
    EXPECT_TRUE(main->isMainQueue());
    std::vector<int> order;
    main->addOperation([&] { order.push_back(1); });  // no executor yet: it waits
    std::deque<Task> loop;
    OperationQueue::installMainExecutor([&](Task task) { loop.push_back(std::move(task)); });
    main->addOperation([&] {
        order.push_back(2);
        EXPECT_EQ(OperationQueue::currentQueue(), OperationQueue::mainQueue());
    });
    EXPECT_TRUE(order.empty());
    while (!loop.empty()) {
        Task task = std::move(loop.front());
        loop.pop_front();
        task();
    }
    OperationQueue::installMainExecutor({});
    EXPECT_EQ(order, (std::vector<int>{1, 2}));

    std::thread([] {
        OperationQueue::declareMainThread();
        EXPECT_EQ(OperationQueue::currentQueue(), OperationQueue::mainQueue());
    }).join();
}

}  // namespace
}  // namespace dispatch
