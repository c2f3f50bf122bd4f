// The notification centre: synchronous, ordered delivery; filters; owners; removal during delivery; threads.
#include "ui/kit/Notifications.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace kit {
namespace {

struct Owner : Object {};

TEST(NotificationCenter, DeliversSynchronouslyInRegistrationOrderThroughItsFilters) {
    NotificationCenter center;
    auto a = make<Owner>(), b = make<Owner>(), sender = make<Owner>(), other = make<Owner>();
    std::vector<std::string> calls;
    center.addObserver(a, "Changed", nullptr, [&](const Notification& n) { calls.push_back("a:" + n.name); });
    center.addObserver(b, "Changed", sender, [&](const Notification& n) { calls.push_back("b:" + n.userInfo["k"].toString()); });
    center.addObserver(a, "", sender, [&](const Notification& n) { calls.push_back("any:" + n.name); });

    Value info;
    info.set("k", "v");
    center.post("Changed", sender, info);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:Changed", "b:v", "any:Changed"}));
    calls.clear();
    center.post("Changed", other);
    center.post("Other", sender);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:Changed", "any:Other"}));

    calls.clear();
    center.removeObserver(a.get(), "Changed", nullptr);
    center.post("Changed", sender);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:", "any:Changed"}));
    center.removeObserver(a.get());
    center.removeObserver(b.get());
    EXPECT_EQ(center.observerCount(), 0u);
}

TEST(NotificationCenter, AnObserverRemovedDuringADeliveryIsNotCalledAgain) {
    NotificationCenter center;
    auto first = make<Owner>(), second = make<Owner>();
    int secondCalls = 0;
    center.addObserver(first, "N", nullptr, [&](const Notification&) { center.removeObserver(second.get()); });
    center.addObserver(second, "N", nullptr, [&](const Notification&) { ++secondCalls; });
    center.post("N", nullptr);
    EXPECT_EQ(secondCalls, 0);
}

TEST(NotificationCenter, HoldsTheOwnerForTheCallAndDropsEntriesOfDeadOwnersOrObjects) {
    NotificationCenter center;
    auto owner = make<Owner>();
    std::weak_ptr<Owner> weak = owner;
    bool aliveDuringCall = false;
    center.addObserver(owner, "N", nullptr, [&, weak](const Notification&) {
        owner.reset();  // the last outside reference goes away inside the call
        aliveDuringCall = !weak.expired();
    });
    center.post("N", nullptr);
    EXPECT_TRUE(aliveDuringCall);
    EXPECT_TRUE(weak.expired());

    auto keeper = make<Owner>();
    auto sender = make<Owner>();
    center.addObserver(keeper, "N", sender, [](const Notification&) {});
    EXPECT_EQ(center.observerCount(), 2u);
    sender.reset();
    center.post("N", nullptr);
    EXPECT_EQ(center.observerCount(), 0u);
}

TEST(NotificationCenter, EightThreadsPostAddAndRemoveAtOnce) {
    NotificationCenter center;
    std::atomic<int> delivered{0};
    auto stable = make<Owner>();
    center.addObserver(stable, "N", nullptr, [&](const Notification&) { ++delivered; });
    constexpr int kThreads = 8, kEach = 300;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                if (t % 2 == 0) {
                    center.post("N", nullptr);
                } else {
                    auto transient = std::make_shared<int>(i);
                    center.addObserver(transient, "N", nullptr, [](const Notification&) {});
                    if (i % 3 == 0) center.removeObserver(transient.get());
                }
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(delivered.load(), (kThreads / 2) * kEach);
    center.post("N", nullptr);  // drops the entries of the transient owners
    EXPECT_EQ(center.observerCount(), 1u);
}

}  // namespace
}  // namespace kit
