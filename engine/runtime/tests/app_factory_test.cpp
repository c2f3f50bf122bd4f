// Application factory and the sub-factory building blocks: identity of getters, product and shared factories,
// once-only shared instances, kind dispatching.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/runtime/CMObject.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSErrorCenter.h"
#include "engine/runtime/CSFactorySupport.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSGarbageCenter.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ICSOperationCenter.h"
#include "engine/runtime/ICSSyncCondition.h"
#include "engine/runtime/ICSSyncLock.h"
#include "engine/runtime/ICSThreadCenter.h"
#include "engine/runtime/tests/ThreadTestSupport.h"

namespace corelline::test {
namespace {

TEST(AppFactoryTest, InstanceAndGettersAreStable) {
    CSAppFactory* app = CSAppFactory::instance();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app, CSAppFactory::instance());
    EXPECT_NE(app->getErrorCenterFactory(), nullptr);
    EXPECT_EQ(app->getErrorCenterFactory(), app->getErrorCenterFactory());
    EXPECT_EQ(app->getSyncLockFactory(), app->getSyncLockFactory());
    EXPECT_EQ(app->getSyncConditionFactory(), app->getSyncConditionFactory());
    EXPECT_EQ(app->getReservedFactory(), nullptr);
}

TEST(AppFactoryTest, ConcurrentFirstCallsOfInstanceAgree) {
    constexpr int kThreads = 8;
    std::vector<CSAppFactory*> seen(kThreads);
    runConcurrently(kThreads, [&](int i) { seen[i] = CSAppFactory::instance(); });
    for (CSAppFactory* app : seen) {
        EXPECT_EQ(app, CSAppFactory::instance());
    }
}

TEST(AppFactoryTest, ProductFactoryMakesDistinctCallerOwnedObjects) {
    ICSSyncLockFactory* locks = CSAppFactory::instance()->getSyncLockFactory();
    std::unique_ptr<ICSSyncLock> first(locks->createMutex());
    std::unique_ptr<ICSSyncLock> second(locks->createMutex());
    EXPECT_NE(first.get(), second.get());
}

// Every shared factory: getShared hands out one instance; create still makes new caller-owned ones.
template <class Factory>
void expectSharedFactory(Factory* factory) {
    auto* shared = factory->getShared();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared, factory->getShared());
    std::unique_ptr<std::remove_pointer_t<decltype(shared)>> own(factory->create());
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own.get(), shared);
}

TEST(AppFactoryTest, SharedFactoriesHandOutOneInstanceAndStillMakeNewOnes) {
    CSAppFactory* app = CSAppFactory::instance();
    expectSharedFactory(app->getErrorCenterFactory());
    expectSharedFactory(app->getGarbageCenterFactory());
    expectSharedFactory(app->getNotificationCenterFactory());
    expectSharedFactory(app->getOperationCenterFactory());
    expectSharedFactory(app->getThreadCenterFactory());
}

// A private application factory owns its sub-factories and their shared instances; destroying it frees them
// (the sanitizer build reports anything left behind).
TEST(AppFactoryTest, PrivateFactoryFreesSharedInstancesWithItself) {
    auto app = std::make_unique<CSAppFactory>();
    ICSErrorCenter* errors = app->getErrorCenterFactory()->getShared();
    EXPECT_NE(errors, CSAppFactory::instance()->getErrorCenterFactory()->getShared());
    errors->addError("", "left in the centre");
    app->getGarbageCenterFactory()->getShared()->addGarbage(new CMObject(0));
    ICSObserver* observer = app->getNotificationCenterFactory()->getShared()->addObserver("Event", nullptr, {});
    delete observer;
    app->getOperationCenterFactory()->getShared()->startOperation();
    app->getThreadCenterFactory()->getShared()->stopAllThreads();
}

TEST(AppFactoryTest, ConcurrentFirstGetSharedMakesOneInstance) {
    constexpr int kThreads = 8;
    CSSharedInstance<int> slot;
    std::atomic<int> made{0};
    std::vector<int*> seen(kThreads);
    runConcurrently(kThreads, [&](int i) {
        seen[i] = slot.get([&] {
            ++made;
            return new int(42);
        });
    });
    EXPECT_EQ(made.load(), 1);
    for (int* instance : seen) {
        EXPECT_EQ(instance, slot.peek());
    }
}

TEST(AppFactoryTest, ConcurrentFirstGetSharedOfAFactoryAgree) {
    constexpr int kThreads = 8;
    CSErrorCenterFactory factory(CSAppFactory::instance());
    std::vector<ICSErrorCenter*> seen(kThreads);
    runConcurrently(kThreads, [&](int i) { seen[i] = factory.getShared(); });
    for (ICSErrorCenter* center : seen) {
        EXPECT_EQ(center, factory.getShared());
    }
}

TEST(AppFactoryTest, FailedSharedCreationIsRetried) {
    CSSharedInstance<int> slot;
    EXPECT_EQ(slot.get([] { return static_cast<int*>(nullptr); }), nullptr);
    EXPECT_THROW(slot.get([]() -> int* { throw std::bad_alloc(); }), std::bad_alloc);
    int* made = slot.get([] { return new int(7); });
    ASSERT_NE(made, nullptr);
    // Once made, later makers (and their arguments) are ignored.
    EXPECT_EQ(slot.get([] { return new int(8); }), made);
    EXPECT_EQ(*made, 7);
}

TEST(AppFactoryTest, PerKindSharedInstancesServeOnlyTheirKinds) {
    CSSharedInstancePerKind<int, 2, 7> slots;
    int calls = 0;
    auto make = [&] { return new int(++calls); };
    int* postgres = slots.get(2, make);
    int* odbc = slots.get(7, make);
    ASSERT_NE(postgres, nullptr);
    ASSERT_NE(odbc, nullptr);
    EXPECT_NE(postgres, odbc);
    EXPECT_EQ(slots.get(2, make), postgres);
    EXPECT_EQ(slots.get(7, make), odbc);
    EXPECT_EQ(slots.get(3, make), nullptr);
    EXPECT_EQ(calls, 2);
}

TEST(AppFactoryTest, KindDispatchingCreationServesOnlyItsKind) {
    struct Service {
        virtual ~Service() = default;
    };
    struct PostgresService : Service {
        explicit PostgresService(ICSAppFactory* app) : app(app) {}
        ICSAppFactory* app;
    };
    ICSAppFactory* app = CSAppFactory::instance();
    EXPECT_EQ((CSCreateForKind<Service, PostgresService>(1, 2, app)), nullptr);
    EXPECT_EQ((CSCreateForKind<Service, PostgresService>(7, 2, app)), nullptr);
    std::unique_ptr<Service> made(CSCreateForKind<Service, PostgresService>(2, 2, app));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(static_cast<PostgresService*>(made.get())->app, app);
}

}  // namespace
}  // namespace corelline::test
