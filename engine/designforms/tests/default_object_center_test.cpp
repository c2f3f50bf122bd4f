// The default object centre: one default object per kind and server version, the same pointers on every request,
// entries that never change once answered (readers on other threads read without a lock), and the shared centre
// of the application factory.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/designforms/CSDefaultObjectCenter.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/model/ICSObjectValuePreparator.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ObjectTypes.h"

namespace corelline::test {
namespace {

std::atomic<int> g_preparations{0};

// Names a new object after the server version it was prepared for.
class VersionNamingPreparator : public ICSObjectValuePreparator {
public:
    void prepareNewObject(CMBase* object, std::int64_t serverVersion) override {
        ++g_preparations;
        object->name = "v" + std::to_string(serverVersion);
    }
    void prepareDesignedObject(CMBase*, std::int64_t) override {}
    void prepareSyncObject(CMBase*, std::int32_t, const CMSQLGenParam::NameMappings&) override {}
};

class DefaultObjectCenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_preparations = 0;
        app.getObjectValuePreparatorFactory()->registerPreparator(
            ObjectType::CMTable_PGSQL,
            [](ICSAppFactory*, std::int32_t) -> ICSObjectValuePreparator* { return new VersionNamingPreparator; });
    }

    CSAppFactory app;
    std::unique_ptr<ICSDefaultObjectCenter> centre{app.getDefaultObjectCenterFactory()->create()};
};

TEST_F(DefaultObjectCenterTest, OneEntryPerKindAndVersionAnsweredWithTheSamePointers) {
    const std::int32_t table = ObjectType::CMTable_PGSQL;
    CMObject* plain = centre->obtainDefaultObject(table, 0);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getObjectType(), table);
    ICSPropertyAccessor* accessor = centre->obtainDefaultObjectAccessor(table, 0);
    ASSERT_NE(accessor, nullptr);
    EXPECT_EQ(accessor->getAccessedObject(), plain);
    EXPECT_EQ(centre->obtainDefaultObject(table, 0), plain);
    EXPECT_EQ(centre->obtainDefaultObjectAccessor(table, 0), accessor);
    EXPECT_EQ(accessor->getString(CMTable_PGSQL::PropName, -1), "") << "version 0: as the object factory made it";
    EXPECT_EQ(g_preparations.load(), 0);

    // Another version is another object: an answer already given never changes under its reader.
    CMObject* v15 = centre->obtainDefaultObject(table, 150000);
    EXPECT_NE(v15, plain);
    EXPECT_EQ(centre->obtainDefaultObject(table, 150000), v15);
    EXPECT_EQ(centre->obtainDefaultObject(table, 0), plain);
    EXPECT_EQ(centre->obtainDefaultObjectAccessor(table, 150000)->getAccessedObject(), v15);
    EXPECT_EQ(centre->obtainDefaultObjectAccessor(table, 150000)->getString(CMTable_PGSQL::PropName, -1), "v150000");
    EXPECT_EQ(g_preparations.load(), 1) << "prepared once for its version";
    // Alternating versions prepare nothing again.
    centre->obtainDefaultObject(table, 90600);
    centre->obtainDefaultObject(table, 150000);
    centre->obtainDefaultObject(table, 90600);
    EXPECT_EQ(g_preparations.load(), 2);
    // A kind no factory makes has no default.
    EXPECT_EQ(centre->obtainDefaultObject(-5, 0), nullptr);
    EXPECT_EQ(centre->obtainDefaultObjectAccessor(-5, 0), nullptr);
}

TEST_F(DefaultObjectCenterTest, ReadersOfTwoVersionsAtOnceSeeStableValues) {
    const std::int32_t table = ObjectType::CMTable_PGSQL;
    constexpr int kRounds = 200;
    std::atomic<bool> go{false};
    std::atomic<int> mismatches{0};
    auto reader = [&](std::int32_t version) {
        while (!go.load()) std::this_thread::yield();
        ICSPropertyAccessor* first = centre->obtainDefaultObjectAccessor(table, version);
        const std::string name = first->getString(CMTable_PGSQL::PropName, -1);
        if (name != "v" + std::to_string(version)) ++mismatches;
        for (int i = 0; i < kRounds; ++i) {
            ICSPropertyAccessor* again = centre->obtainDefaultObjectAccessor(table, version);
            if (again != first || again->getString(CMTable_PGSQL::PropName, -1) != name) ++mismatches;
        }
    };
    std::vector<std::thread> readers;
    for (std::int32_t version : {90600, 150000, 90600, 150000}) readers.emplace_back(reader, version);
    go = true;
    for (std::thread& thread : readers) thread.join();
    EXPECT_EQ(mismatches.load(), 0);
}

TEST_F(DefaultObjectCenterTest, TheApplicationFactorySharesOneCentre) {
    ICSDefaultObjectCenter* shared = app.getDefaultObjectCenterFactory()->getShared();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(app.getDefaultObjectCenterFactory()->getShared(), shared);
    EXPECT_NE(shared, centre.get());
}

}  // namespace
}  // namespace corelline::test
