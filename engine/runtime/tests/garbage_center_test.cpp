// Garbage centre: held objects stay alive until the centre goes, and each is deleted exactly once.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/runtime/CMObject.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSGarbageCenter.h"
#include "engine/runtime/tests/ThreadTestSupport.h"

namespace corelline::test {
namespace {

// A model object that counts its deletions.
class CountedObject : public CMObject {
public:
    explicit CountedObject(int& deletions) : CMObject(0), m_deletions(deletions) {}
    ~CountedObject() override { ++m_deletions; }

private:
    int& m_deletions;
};

TEST(GarbageCenterTest, KeepsObjectsUntilItIsDestroyedAndDeletesEachOnce) {
    int deletions = 0;
    auto center = std::make_unique<CSGarbageCenter>(CSAppFactory::instance());
    auto* first = new CountedObject(deletions);
    auto* second = new CountedObject(deletions);
    center->addGarbage(first);
    center->addGarbage(second);
    center->addGarbage(first);
    EXPECT_TRUE(center->containsGarbage(first));
    EXPECT_TRUE(center->containsGarbage(second));
    EXPECT_EQ(deletions, 0);
    center.reset();
    EXPECT_EQ(deletions, 2);
}

TEST(GarbageCenterTest, DoesNotClaimObjectsNeverAdded) {
    CSGarbageCenter center(CSAppFactory::instance());
    CMObject outside(0);
    EXPECT_FALSE(center.containsGarbage(&outside));
}

TEST(GarbageCenterTest, ConcurrentAddsAreAllKept) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 50;
    int deletions = 0;
    {
        CSGarbageCenter center(CSAppFactory::instance());
        std::vector<std::vector<CMObject*>> added(kThreads);
        for (auto& objects : added) {
            for (int i = 0; i < kPerThread; ++i) {
                objects.push_back(new CountedObject(deletions));
            }
        }
        runConcurrently(kThreads, [&](int t) {
            for (CMObject* object : added[t]) {
                center.addGarbage(object);
            }
        });
        for (auto& objects : added) {
            for (CMObject* object : objects) {
                EXPECT_TRUE(center.containsGarbage(object));
            }
        }
    }
    EXPECT_EQ(deletions, kThreads * kPerThread);
}

}  // namespace
}  // namespace corelline::test
