// The controller's property-accessor family on real model objects: lock modes, names, enciphered writes, new
// objects prepared for the server's version, removals to the garbage centre or deleted, moves.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bridge/CCDivurur.h"
#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/model/CMAggregate_PGSQL.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/model/CMTableField_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/model/ICSObjectValuePreparator.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSSecurityCenter.h"
#include "engine/runtime/ICSSyncLockCenter.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/session/services/CSObjectServices.h"

namespace corelline::test {
namespace {

constexpr std::int32_t kFields = CMTable_PGSQL::PropFields;

class ControllerAccessorTest : public ::testing::Test {
protected:
    // The object services' own preparators come back after a test that replaced one.
    void TearDown() override { registerObjectServices(app); }

    static std::uint64_t keyOf(const CMObject& object) {
        return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(object.getLockOwner()));
    }

    // Inserts a named field and answers it.
    CMObject* addField(ICSPropertyAccessor* accessor, const std::string& name) {
        auto* field = new CMTableField_PGSQL;
        field->name = name;
        CCDivurur::propertyAccessorInsertCMObject(accessor, kFields, field, -1);
        return field;
    }

    std::vector<std::string> fieldNames(ICSPropertyAccessor* accessor) {
        std::vector<std::string> names;
        for (std::int32_t i = 0; i < CCDivurur::propertyAccessorObtainListCount(accessor, kFields); ++i) {
            names.push_back(static_cast<CMBase*>(CCDivurur::propertyAccessorObtainCMRef(accessor, kFields, i))->name);
        }
        return names;
    }

    ICSAppFactory* app = CSAppFactory::instance();
    ICSSyncLockCenter* locks = app->getSyncLockCenterFactory()->getShared();
    CMContext context;
    CCDivurur controller{app, &context};
    CMTable_PGSQL table;
};

TEST_F(ControllerAccessorTest, CreationModesTakeTheirLockUntilRelease) {
    struct Case {
        const char* label;
        ICSPropertyAccessor* (CCDivurur::*create)(CMObject*);
        bool read;
        bool write;
    };
    const Case cases[] = {
        {"no lock", &CCDivurur::propertyAccessorCreate, false, false},
        {"read", &CCDivurur::propertyAccessorCreateForRead, true, false},
        {"write", &CCDivurur::propertyAccessorCreateForWrite, false, true},
    };
    for (const Case& c : cases) {
        ICSPropertyAccessor* accessor = (controller.*c.create)(&table);
        ASSERT_NE(accessor, nullptr) << c.label;
        EXPECT_EQ(locks->isReadLocked(keyOf(table)), c.read) << c.label;
        EXPECT_EQ(locks->isWriteLocked(keyOf(table)), c.write) << c.label;
        CCDivurur::propertyAccessorRelease(accessor);
        EXPECT_FALSE(locks->isReadLocked(keyOf(table))) << c.label;
        EXPECT_FALSE(locks->isWriteLocked(keyOf(table))) << c.label;
        EXPECT_EQ((controller.*c.create)(nullptr), nullptr) << c.label;
    }
    CCDivurur::propertyAccessorRelease(nullptr);
}

TEST_F(ControllerAccessorTest, TypedReadsAndWritesReachTheModel) {
    ICSPropertyAccessor* accessor = controller.propertyAccessorCreateForWrite(&table);
    CCDivurur::propertyAccessorWriteString(accessor, CMTable_PGSQL::PropComment, "rows of orders", -1);
    CCDivurur::propertyAccessorWriteInteger(accessor, CMTable_PGSQL::PropFillFactor, 70, -1);
    CCDivurur::propertyAccessorWriteBool(accessor, CMTable_PGSQL::PropIsUnlogged, true, -1);
    CCDivurur::propertyAccessorInsertString(accessor, CMTable_PGSQL::PropInherits, "base", -1);
    CCDivurur::propertyAccessorInsertString(accessor, CMTable_PGSQL::PropInherits, "first", 0);
    EXPECT_EQ(CCDivurur::propertyAccessorObtainString(accessor, CMTable_PGSQL::PropComment, -1), "rows of orders");
    EXPECT_EQ(CCDivurur::propertyAccessorObtainInteger(accessor, CMTable_PGSQL::PropFillFactor, -1), 70);
    EXPECT_TRUE(CCDivurur::propertyAccessorObtainBool(accessor, CMTable_PGSQL::PropIsUnlogged, -1));
    EXPECT_EQ(CCDivurur::propertyAccessorObtainString(accessor, CMTable_PGSQL::PropInherits, 0), "first");
    CCDivurur::propertyAccessorMoveString(accessor, CMTable_PGSQL::PropInherits, 0, 2);  // one past the end
    EXPECT_EQ(CCDivurur::propertyAccessorObtainString(accessor, CMTable_PGSQL::PropInherits, 0), "first");
    CCDivurur::propertyAccessorMoveString(accessor, CMTable_PGSQL::PropInherits, 0, 1);
    EXPECT_EQ(CCDivurur::propertyAccessorObtainString(accessor, CMTable_PGSQL::PropInherits, 0), "base");
    CCDivurur::propertyAccessorRemoveAllStrings(accessor, CMTable_PGSQL::PropInherits);
    EXPECT_EQ(CCDivurur::propertyAccessorObtainListCount(accessor, CMTable_PGSQL::PropInherits), 0);
    // An id the accessor does not serve reads empty and writes nothing.
    EXPECT_EQ(CCDivurur::propertyAccessorObtainString(accessor, 9999, -1), "");
    CCDivurur::propertyAccessorWriteString(accessor, 9999, "x", -1);
    CCDivurur::propertyAccessorRelease(accessor);
}

TEST_F(ControllerAccessorTest, NamesAndSystemItems) {
    table.name = "orders";
    CMAggregate_PGSQL aggregate;
    aggregate.name = "total";
    ICSPropertyAccessor* tableAccessor = controller.propertyAccessorCreate(&table);
    ICSPropertyAccessor* aggregateAccessor = controller.propertyAccessorCreate(&aggregate);
    ICSPropertyAccessor* optionsAccessor = controller.propertyAccessorCreate(controller.contextObject());
    ASSERT_NE(optionsAccessor, nullptr);
    EXPECT_EQ(CCDivurur::propertyAccessorObjectName(tableAccessor, true), "orders");
    EXPECT_EQ(CCDivurur::propertyAccessorObjectName(aggregateAccessor, false), "total");
    EXPECT_EQ(CCDivurur::propertyAccessorObjectName(aggregateAccessor, true), aggregate.getName());
    EXPECT_NE(CCDivurur::propertyAccessorObjectName(aggregateAccessor, true), "total");  // with its arguments
    EXPECT_EQ(CCDivurur::propertyAccessorObjectName(optionsAccessor, true), "");
    CCDivurur::propertyAccessorWriteObjectName(tableAccessor, "orders_2024");
    CCDivurur::propertyAccessorWriteObjectName(optionsAccessor, "ignored");
    EXPECT_EQ(table.name, "orders_2024");
    EXPECT_EQ(CCDivurur::propertyAccessorObjectIsSystemItem(tableAccessor), table.isSystemItem());
    EXPECT_FALSE(CCDivurur::propertyAccessorObjectIsSystemItem(optionsAccessor));
    for (ICSPropertyAccessor* accessor : {tableAccessor, aggregateAccessor, optionsAccessor}) {
        CCDivurur::propertyAccessorRelease(accessor);
    }
}

TEST_F(ControllerAccessorTest, EncipheredWriteNeverStoresThePlainText) {
    ICSPropertyAccessor* accessor = controller.propertyAccessorCreateForWrite(&table);
    controller.propertyAccessorWriteEncryptedString(accessor, CMTable_PGSQL::PropComment, "s3cret pass", -1);
    const std::string stored = CCDivurur::propertyAccessorObtainString(accessor, CMTable_PGSQL::PropComment, -1);
    CCDivurur::propertyAccessorRelease(accessor);
    EXPECT_NE(stored, "s3cret pass");
    EXPECT_EQ(stored.find("s3cret"), std::string::npos);
    EXPECT_EQ(app->getSecurityCenterFactory()->getShared()->decryptText(stored), "s3cret pass");
}

std::vector<std::int64_t> gPreparedVersions;

class RecordingPreparator : public ICSObjectValuePreparator {
public:
    void prepareNewObject(CMBase* object, std::int64_t serverVersion) override {
        gPreparedVersions.push_back(serverVersion);
        object->name = "prepared";
    }
    void prepareDesignedObject(CMBase*, std::int64_t) override {}
    void prepareSyncObject(CMBase*, std::int32_t, const CMSQLGenParam::NameMappings&) override {}
};

TEST_F(ControllerAccessorTest, NewObjectsArePreparedForTheVersionOfTheServerAbove) {
    std::vector<std::int64_t>& versions = gPreparedVersions;
    app->getObjectValuePreparatorFactory()->registerPreparator(
        ObjectType::CMTableField_PGSQL,
        [](ICSAppFactory*, std::int32_t) -> ICSObjectValuePreparator* { return new RecordingPreparator; });
    CMServer_PGSQL server;
    server.serverVersion = 150004;
    CMTable_PGSQL served;
    served.setParent(&server);
    struct Case {
        CMTable_PGSQL* table;
        std::int64_t version;
    };
    for (const Case& c : {Case{&table, -1}, Case{&served, 150004}}) {
        versions.clear();
        ICSPropertyAccessor* accessor = controller.propertyAccessorCreateForWrite(c.table);
        CMObject* made =
            controller.propertyAccessorInsertNewCMObject(accessor, kFields, ObjectType::CMTableField_PGSQL, -1);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(versions, std::vector<std::int64_t>{c.version});
        EXPECT_EQ(fieldNames(accessor), std::vector<std::string>{"prepared"});
        // A type code the object factory does not serve makes nothing and leaves the list.
        EXPECT_EQ(controller.propertyAccessorInsertNewCMObject(accessor, kFields, 999999, -1), nullptr);
        EXPECT_EQ(CCDivurur::propertyAccessorObtainListCount(accessor, kFields), 1);
        CCDivurur::propertyAccessorRelease(accessor);
    }
    served.setParent(nullptr);
}

TEST_F(ControllerAccessorTest, RemovedObjectsGoToTheGarbageCentreOrAreDeleted) {
    ICSPropertyAccessor* accessor = controller.propertyAccessorCreateForWrite(&table);
    controller.propertyAccessorRemoveAllCMObjects(accessor, kFields, true);  // empty list: nothing disposed
    CMObject* a = addField(accessor, "a");
    addField(accessor, "b");
    addField(accessor, "c");
    addField(accessor, "d");
    controller.propertyAccessorRemoveCMObject(accessor, kFields, a, true);
    EXPECT_EQ(static_cast<CMBase*>(a)->name, "a");                                  // kept alive by the garbage centre
    controller.propertyAccessorRemoveCMObjectAtIndex(accessor, kFields, 0, false);  // "b", deleted at once
    EXPECT_EQ(fieldNames(accessor), (std::vector<std::string>{"c", "d"}));
    CCDivurur::propertyAccessorMoveCMObject(accessor, kFields, 1, 0);
    EXPECT_EQ(fieldNames(accessor), (std::vector<std::string>{"d", "c"}));
    controller.propertyAccessorRemoveAllCMObjects(accessor, kFields, false);
    EXPECT_EQ(CCDivurur::propertyAccessorObtainListCount(accessor, kFields), 0);
    addField(accessor, "e");
    controller.propertyAccessorRemoveAllCMObjects(accessor, kFields, true);
    EXPECT_EQ(CCDivurur::propertyAccessorObtainListCount(accessor, kFields), 0);
    CCDivurur::propertyAccessorRelease(accessor);
}

// An aggregate's argument lists delete their elements when emptied; the controller's remove-all must not dispose of
// them again (AddressSanitizer reports a double free, or a freed object handed to the garbage centre).
TEST_F(ControllerAccessorTest, RemovingAllArgumentsOfAnAggregateFreesEachOnce) {
    CMAggregate_PGSQL aggregate;
    ICSPropertyAccessor* accessor = controller.propertyAccessorCreateForWrite(&aggregate);
    for (const std::int32_t id : {CMAggregate_PGSQL::PropInputTypes, CMAggregate_PGSQL::PropOrderedInputTypes}) {
        for (const bool toGarbage : {false, true}) {
            SCOPED_TRACE(testing::Message() << id << (toGarbage ? " to garbage" : " deleted"));
            CCDivurur::propertyAccessorInsertCMObject(accessor, id, new CMAggregateInputType_PGSQL, -1);
            CCDivurur::propertyAccessorInsertCMObject(accessor, id, new CMAggregateInputType_PGSQL, -1);
            controller.propertyAccessorRemoveAllCMObjects(accessor, id, toGarbage);
            EXPECT_EQ(CCDivurur::propertyAccessorObtainListCount(accessor, id), 0);
        }
    }
    CCDivurur::propertyAccessorRelease(accessor);
}

}  // namespace
}  // namespace corelline::test
