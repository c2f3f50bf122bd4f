// The main thread's run queue: order, due times, wake-ups and posting from many threads.
#include "platform/dispatch/RunQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace dispatch {
namespace {

TEST(RunQueue, RunsImmediateBlocksInPostingOrderBeforeTimedOnes) {
    ManualClock clock;
    RunQueue q(&clock);
    std::vector<int> order;
    q.postAfter(seconds(1), [&] { order.push_back(3); });
    q.post([&] { order.push_back(1); });
    q.post([&] { order.push_back(2); });
    EXPECT_EQ(q.runDue(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    ASSERT_TRUE(q.nextDue().has_value());
    EXPECT_EQ(*q.nextDue(), clock.now() + seconds(1));

    clock.advance(seconds(0.999));
    EXPECT_EQ(q.runDue(), 0u);
    clock.advance(seconds(0.001));
    EXPECT_EQ(q.runDue(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(q.nextDue().has_value());
}

TEST(RunQueue, TimedBlocksRunByDueTimeAndBlocksPostedDuringADrainWaitForTheNext) {
    ManualClock clock;
    RunQueue q(&clock);
    std::vector<int> order;
    q.postAfter(seconds(2), [&] { order.push_back(2); });
    q.postAfter(seconds(1), [&] { order.push_back(1); });
    // A block that re-posts itself must not keep the drain running for ever.
    std::function<void()> again = [&] {
        order.push_back(0);
        q.post(again);
    };
    q.post(again);
    clock.advance(seconds(5));
    EXPECT_EQ(q.runDue(), 3u);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(q.size(), 1u);
    q.clear();
    EXPECT_EQ(q.size(), 0u);
}

TEST(RunQueue, WakesItsOwnerOnEveryPost) {
    RunQueue q;
    std::atomic<int> wakes{0};
    q.setWakeup([&] { ++wakes; });
    q.post([] {});
    q.postAfter(seconds(10), [] {});
    EXPECT_EQ(wakes.load(), 2);
    EXPECT_EQ(q.runDue(), 1u);
}

TEST(RunQueue, BlocksPostedFromEightThreadsAllRunOnTheDrainingThread) {
    RunQueue q;
    std::atomic<int> wakes{0};
    q.setWakeup([&] { ++wakes; });
    constexpr int kThreads = 8, kEach = 500;
    int ran = 0;  // touched only by the draining thread
    std::vector<std::thread> threads;
    std::atomic<bool> done{false};
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < kEach; ++i) q.post([&] { ++ran; });
        });
    std::thread joiner([&] {
        for (auto& t : threads) t.join();
        done = true;
    });
    while (!done.load()) q.runDue();
    joiner.join();
    q.runDue();
    EXPECT_EQ(ran, kThreads * kEach);
    EXPECT_EQ(wakes.load(), kThreads * kEach);
}

}  // namespace
}  // namespace dispatch
