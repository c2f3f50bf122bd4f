// The operation-centre factory's shared centre: made once, also when the first requests race, and deleted once
// with its factory.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSOperationCenter.h"
#include "engine/runtime/tests/ThreadTestSupport.h"

namespace corelline::test {
namespace {

TEST(OperationCenterFactory, TheSharedCentreIsMadeOnceAndBelongsToTheFactory) {
    auto factory = std::make_unique<CSOperationCenterFactory>(CSAppFactory::instance());
    ICSOperationCenter* shared = factory->getSharedCenter();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(factory->getSharedCenter(), shared);
    EXPECT_EQ(factory->getShared(), shared);
    std::unique_ptr<ICSOperationCenter> own(factory->create());
    EXPECT_NE(own.get(), shared) << "create still makes a centre for the caller";
    shared->startOperation("left running", nullptr);
    factory.reset();  // deletes the shared centre; the sanitizers report a leak or a second delete
}

TEST(OperationCenterFactory, RacingFirstRequestsGetOneCentre) {
    constexpr int kThreads = 8;
    for (int round = 0; round < 20; ++round) {
        CSOperationCenterFactory factory(CSAppFactory::instance());
        std::vector<ICSOperationCenter*> seen(kThreads);
        runConcurrently(kThreads, [&](int i) { seen[i] = factory.getSharedCenter(); });
        for (ICSOperationCenter* centre : seen) {
            EXPECT_EQ(centre, seen.front());
        }
    }
}

TEST(OperationCenterFactory, TheApplicationFactoryHandsOutOneFactoryWithOneCentre) {
    ICSOperationCenterFactory* factory = CSAppFactory::instance()->getOperationCenterFactory();
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory->getSharedCenter(), CSAppFactory::instance()->getOperationCenterFactory()->getSharedCenter());
}

}  // namespace
}  // namespace corelline::test
