// Test helpers for thread work: a probe for calls expected to block, and a start line for concurrent callers.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <latch>
#include <thread>
#include <vector>

namespace corelline::test {

// Starts `call` on its own thread. `returnedWithin` waits a few milliseconds at most; a call that is still blocked
// after that is taken to be blocked. The destructor joins, so the test must release the call first.
class BlockingProbe {
public:
    explicit BlockingProbe(std::function<void()> call)
        : m_thread([this, call = std::move(call)] {
              call();
              m_returned.store(true);
          }) {}
    ~BlockingProbe() { join(); }

    bool returnedWithin(std::chrono::milliseconds limit = std::chrono::milliseconds(5)) const {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!m_returned.load() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
        }
        return m_returned.load();
    }

    // Waits (without limit) until the call has returned.
    void join() {
        if (m_thread.joinable()) {
            m_thread.join();
        }
    }

private:
    std::atomic<bool> m_returned{false};
    std::thread m_thread;
};

// Runs body(i) for i in [0, count) on `count` threads released together, and joins them all.
inline void runConcurrently(int count, const std::function<void(int)>& body) {
    std::latch go(count);
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i) {
        threads.emplace_back([&, i] {
            go.arrive_and_wait();
            body(i);
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
}

}  // namespace corelline::test
