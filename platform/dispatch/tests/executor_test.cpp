// The thread pool's ceiling and idle wait, and the manual executor.
#include "platform/dispatch/Executor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace dispatch {
namespace {

TEST(ThreadPool, NeverRunsMoreBlocksAtOnceThanItsCeiling) {
    for (std::size_t ceiling : {1u, 3u, 10u}) {
        ThreadPool pool(ceiling);
        std::atomic<int> running{0}, peak{0}, done{0};
        std::mutex m;
        std::condition_variable cv;
        bool release = false;
        const int blocks = 40;
        for (int i = 0; i < blocks; ++i)
            pool.post([&] {
                int now = ++running;
                int seen = peak.load();
                while (now > seen && !peak.compare_exchange_weak(seen, now)) {}
                {
                    std::unique_lock lock(m);
                    cv.wait(lock, [&] { return release || peak.load() >= static_cast<int>(ceiling); });
                }
                --running;
                ++done;
            });
        {
            std::lock_guard lock(m);
            release = true;
        }
        cv.notify_all();
        pool.waitIdle();
        EXPECT_EQ(done.load(), blocks) << ceiling;
        EXPECT_LE(peak.load(), static_cast<int>(ceiling)) << ceiling;
        EXPECT_EQ(pool.pending(), 0u);
    }
}

TEST(ThreadPool, WaitIdleCoversBlocksQueuedByBlocksAndDestructionRunsWhatIsLeft) {
    std::atomic<int> ran{0};
    {
        ThreadPool pool(4);
        for (int i = 0; i < 16; ++i)
            pool.post([&] {
                ++ran;
                pool.post([&] { ++ran; });
            });
        pool.waitIdle();
        EXPECT_EQ(ran.load(), 32);
        for (int i = 0; i < 8; ++i) pool.post([&] { ++ran; });
    }
    EXPECT_EQ(ran.load(), 40);
}

TEST(ManualExecutor, RunsOnlyWhenToldIncludingWhatItsBlocksQueue) {
    ManualExecutor ex;
    std::vector<int> order;
    ex.post([&] {
        order.push_back(1);
        ex.post([&] { order.push_back(3); });
    });
    ex.post([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(ex.pending(), 2u);
    EXPECT_EQ(ex.runAll(), 3u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace dispatch
