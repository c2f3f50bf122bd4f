// The property accessors' lock layer, the base's defaults and moves, the accessor factory and the scope helper.
#include "engine/accessors/CSPropertyAccessor.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/accessors/CSAutoSaveJumpsPropertyAccessor.h"
#include "engine/accessors/CSContextPropertyAccessor.h"
#include "engine/accessors/CSDataSyncFormPropertyAccessor.h"
#include "engine/accessors/CSFindInDBResultPropertyAccessor.h"
#include "engine/accessors/CSFunctionParamPropertyAccessor.h"
#include "engine/accessors/CSImportWizardFormPropertyAccessor.h"
#include "engine/accessors/CSProfilePropertyAccessor.h"
#include "engine/accessors/CSProjectPropertyAccessor.h"
#include "engine/accessors/CSRestoreFormPropertyAccessor.h"
#include "engine/accessors/CSSSLPropertyAccessor.h"
#include "engine/accessors/CSStructPropertyAccessor.h"
#include "engine/accessors/CSTablePropertyAccessor_PGSQL.h"
#include "engine/accessors/CSTableViewFieldPathPropertyAccessor.h"
#include "engine/model/CMIndex_PGSQL.h"
#include "engine/model/CMRecoverFormInfo.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/runtime/CMObject.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSSyncLockCenter.h"
#include "engine/runtime/ObjectTypes.h"

namespace corelline::test {
namespace {

// A model object with owned children, enough to show how lock owners travel through a tree.
class Node : public CMObject {
public:
    Node() : CMObject(9000) {}
    Node* add() {
        children.push_back(std::make_unique<Node>());
        return children.back().get();
    }
    std::vector<CMObject*> getSubObjects() const override {
        std::vector<CMObject*> result;
        for (const auto& child : children) result.push_back(child.get());
        return result;
    }
    std::vector<std::unique_ptr<Node>> children;
};

// An accessor with a string list (id 0) and an object list (id 1) that records its object hooks; id 1 owns what
// it takes, id 2 is a reference.
class ListAccessor : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

    std::string getString(std::int32_t id, std::int32_t index) override {
        return id == 0 && index >= 0 && index < static_cast<std::int32_t>(strings.size()) ? strings[index] : "";
    }
    std::int32_t getCount(std::int32_t id) override {
        return static_cast<std::int32_t>(id == 0 ? strings.size() : id == 1 ? objects.size() : 0);
    }
    void insertString(std::int32_t id, const std::string& value, std::int32_t index) override {
        if (id == 0) strings.insert(index < 0 ? strings.end() : strings.begin() + index, value);
    }
    void removeStringAt(std::int32_t id, std::int32_t index) override {
        if (id == 0) strings.erase(strings.begin() + index);
    }
    CMObject* getObject(std::int32_t id, std::int32_t index) override {
        return id == 1 ? objects.at(static_cast<std::size_t>(index)) : nullptr;
    }

    std::vector<std::string> strings;
    std::vector<CMObject*> objects;
    std::vector<std::string> hooks;

protected:
    bool _ownsObject(std::int32_t id, CMObject* object) override { return id == 1 && object != nullptr; }
    void _setObject(std::int32_t, CMObject* object, std::int32_t) override {
        hooks.push_back(object == nullptr ? "set null" : "set");
    }
    void _insertObject(std::int32_t id, CMObject* object, std::int32_t index) override {
        hooks.push_back("insert");
        if (id == 1) objects.insert(index < 0 ? objects.end() : objects.begin() + index, object);
    }
    void _removeObjectAt(std::int32_t id, std::int32_t index) override {
        hooks.push_back("remove at");
        if (id == 1) objects.erase(objects.begin() + index);
    }
};

class PropertyAccessorTest : public ::testing::Test {
protected:
    static std::uint64_t keyOf(const CMObject& object) {
        return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(object.getLockOwner()));
    }

    ICSAppFactory* app = CSAppFactory::instance();
    ICSSyncLockCenter* centre = app->getSyncLockCenterFactory()->getShared();
    Node root;
};

TEST_F(PropertyAccessorTest, NestedBeginsKeepTheOutermostLockKind) {
    CSPropertyAccessorBase accessor(app, &root);
    accessor.beginRead();
    accessor.beginWrite();  // only counts: no upgrade
    EXPECT_TRUE(accessor.isLocked());
    EXPECT_FALSE(accessor.isWriteLocked());
    EXPECT_TRUE(centre->isReadLocked(keyOf(root)));
    EXPECT_FALSE(centre->isWriteLocked(keyOf(root)));
    accessor.endLock();
    EXPECT_TRUE(centre->isReadLocked(keyOf(root)));
    accessor.endLock();
    EXPECT_FALSE(centre->isReadLocked(keyOf(root)));
    EXPECT_FALSE(accessor.isLocked());

    accessor.beginWrite();
    accessor.beginRead();
    EXPECT_TRUE(accessor.isWriteLocked());
    accessor.endLock();
    accessor.endLock();
    EXPECT_FALSE(centre->isWriteLocked(keyOf(root)));
    accessor.endLock();  // unbalanced: ignored
    EXPECT_FALSE(accessor.isLocked());
}

TEST_F(PropertyAccessorTest, DisabledLockAnswersLockedWithoutLocking) {
    CSPropertyAccessorBase accessor(app, &root);
    accessor.disableLock();
    accessor.beginWrite();
    EXPECT_TRUE(accessor.isLocked());
    EXPECT_TRUE(accessor.isWriteLocked());
    EXPECT_FALSE(centre->isWriteLocked(keyOf(root)));
    accessor.endLock();
    EXPECT_TRUE(accessor.isWriteLocked());
}

TEST_F(PropertyAccessorTest, DeletingALockedAccessorReleasesItsLock) {
    for (bool write : {false, true}) {
        auto accessor = std::make_unique<CSPropertyAccessorBase>(app, &root);
        if (write) {
            accessor->beginWrite();
        } else {
            accessor->beginRead();
        }
        accessor->beginRead();  // nested: the delete releases every level
        accessor.reset();
        EXPECT_FALSE(centre->isReadLocked(keyOf(root))) << write;
        EXPECT_FALSE(centre->isWriteLocked(keyOf(root))) << write;
    }
}

TEST_F(PropertyAccessorTest, AnErrorUnwindingPastTheEndLeavesTheTreeUnlocked) {
    CMTable_PGSQL table;
    auto run = [&] {
        std::unique_ptr<ICSPropertyAccessor> accessor(app->getPropertyAccessorFactory()->createPropertyAccessor(&table));
        accessor->beginWrite();
        accessor->removeObjectAt(CMTable_PGSQL::PropFields, 0);  // no field: out of range before any change
        accessor->endLock();
    };
    EXPECT_THROW(run(), std::out_of_range);
    EXPECT_FALSE(centre->isWriteLocked(keyOf(table)));
}

TEST_F(PropertyAccessorTest, RefusedUpgradeLeavesThatAccessorUnlocked) {
    CSPropertyAccessorBase reader(app, &root);
    CSPropertyAccessorBase writer(app, &root);
    reader.beginRead();
    EXPECT_THROW(writer.beginWrite(), std::exception);
    EXPECT_FALSE(writer.isLocked());
    writer.endLock();  // nothing to end: the reader's hold stays
    EXPECT_TRUE(centre->isReadLocked(keyOf(root)));
    reader.endLock();
    EXPECT_FALSE(centre->isReadLocked(keyOf(root)));
}

TEST_F(PropertyAccessorTest, OwnedInsertsStampEveryLevelAndReferencesStayUnstamped) {
    CMTable_PGSQL table;
    auto* index = new CMIndex_PGSQL;
    auto* field = new CMIndexField_PGSQL;
    index->insertField(field, -1);
    std::unique_ptr<ICSPropertyAccessor> accessor(app->getPropertyAccessorFactory()->createPropertyAccessor(&table));
    accessor->insertObject(CMTable_PGSQL::PropIndexes, index, -1);
    EXPECT_EQ(index->getLockOwner(), &table);
    EXPECT_EQ(field->getLockOwner(), &table);

    // A grandchild's accessor locks the same key as the table's.
    CSPropertyAccessorBase fieldAccessor(app, field);
    fieldAccessor.beginWrite();
    EXPECT_TRUE(centre->isWriteLocked(keyOf(table)));
    fieldAccessor.endLock();

    // An object of a class the list does not take is neither inserted nor stamped.
    CMIndex_PGSQL stray;
    accessor->insertObject(CMTable_PGSQL::PropFields, &stray, -1);
    EXPECT_EQ(stray.getLockOwner(), &stray);
    EXPECT_EQ(accessor->getCount(CMTable_PGSQL::PropFields), 0);

    // Removal does not restamp; the removed index belongs to the caller again.
    accessor->removeObject(CMTable_PGSQL::PropIndexes, index);
    EXPECT_EQ(index->getLockOwner(), &table);
    delete index;
}

TEST_F(PropertyAccessorTest, SetObjectChecksIndexThenStampsOwnedObjectsThenCallsHook) {
    ListAccessor accessor(app, &root);
    Node other;
    EXPECT_THROW(accessor.setObject(1, &other, 0), std::out_of_range);
    EXPECT_EQ(other.getLockOwner(), &other);
    EXPECT_TRUE(accessor.hooks.empty());

    accessor.setObject(2, nullptr, -1);
    accessor.setObject(2, &other, -1);  // a reference: not stamped
    EXPECT_EQ(accessor.hooks, (std::vector<std::string>{"set null", "set"}));
    EXPECT_EQ(other.getLockOwner(), &other);

    accessor.insertObject(1, &other, -1);  // owned: stamped
    EXPECT_EQ(other.getLockOwner(), &root);
}

TEST_F(PropertyAccessorTest, BaseAnswersDefaultsAndIgnoresWrites) {
    CSPropertyAccessorBase accessor(app, &root);
    for (std::int32_t id : {0, 1, 17, -1}) {
        accessor.setBool(id, true, -1);
        accessor.setString(id, "x", -1);
        accessor.setInt(id, 5, 0);
        accessor.setDouble(id, 2.5, -1);
        accessor.insertString(id, "y", -1);
        EXPECT_FALSE(accessor.getBool(id, -1));
        EXPECT_EQ(accessor.getString(id, -1), "");
        EXPECT_EQ(accessor.getInt(id, 0), 0);
        EXPECT_EQ(accessor.getUInt64(id, -1), 0u);
        EXPECT_EQ(accessor.getDouble(id, -1), 0.0);
        EXPECT_EQ(accessor.getObject(id, 3), nullptr);
        EXPECT_EQ(accessor.getCount(id), 0);
        const std::uint8_t* data = nullptr;
        std::int32_t length = 0;
        EXPECT_EQ(accessor.getData(id, &data, &length, -1), "");
        EXPECT_EQ(data, nullptr);
    }
    EXPECT_EQ(accessor.getAccessedObject(), &root);
}

TEST_F(PropertyAccessorTest, MoveStringWithinList) {
    struct Case {
        std::int32_t from, to;
        std::vector<std::string> result;
    };
    for (const Case& c : {Case{0, 2, {"b", "c", "a"}}, Case{2, 0, {"c", "a", "b"}}, Case{1, 3, {"a", "b", "c"}},
                          Case{-1, 0, {"a", "b", "c"}}}) {
        ListAccessor accessor(app, &root);
        accessor.strings = {"a", "b", "c"};
        accessor.moveString(0, c.from, c.to);
        EXPECT_EQ(accessor.strings, c.result) << c.from << " to " << c.to;
    }
}

TEST_F(PropertyAccessorTest, MoveObjectRemovesAndReinserts) {
    ListAccessor accessor(app, &root);
    Node only;
    accessor.objects = {&only};
    accessor.moveObject(1, 0, 0);
    EXPECT_EQ(accessor.objects, std::vector<CMObject*>{&only});
    EXPECT_EQ(accessor.hooks, (std::vector<std::string>{"remove at", "insert"}));
}

// The factory: each code to its class, the record fallback, and nothing (with the message) for the rest.
struct FactoryCase {
    std::int32_t code;
    const std::type_info* accessor;
};

void PrintTo(const FactoryCase& c, std::ostream* os) { *os << "code " << c.code; }

class AccessorFactoryTest : public PropertyAccessorTest, public ::testing::WithParamInterface<FactoryCase> {};

TEST_P(AccessorFactoryTest, CodeGivesItsAccessorClass) {
    const FactoryCase& c = GetParam();
    CMObject object(c.code);
    std::unique_ptr<ICSPropertyAccessor> accessor(app->getPropertyAccessorFactory()->createPropertyAccessor(&object));
    ASSERT_NE(accessor, nullptr);
    EXPECT_EQ(typeid(*accessor), *c.accessor) << c.code;
    EXPECT_EQ(accessor->getAccessedObject(), &object);
    EXPECT_FALSE(accessor->isLocked());
}

INSTANTIATE_TEST_SUITE_P(
    Codes, AccessorFactoryTest,
    ::testing::Values(FactoryCase{ObjectType::CMTable_PGSQL, &typeid(CSTablePropertyAccessor_PGSQL)},
                      FactoryCase{ObjectType::CMTableNormal_PGSQL, &typeid(CSTablePropertyAccessor_PGSQL)},
                      FactoryCase{ObjectType::CMTableForeign_PGSQL, &typeid(CSTablePropertyAccessor_PGSQL)},
                      FactoryCase{ObjectType::CMTablePartitioned_PGSQL, &typeid(CSTablePropertyAccessor_PGSQL)},
                      FactoryCase{ObjectType::CMTableRedshiftExternal_PGSQL, &typeid(CSTablePropertyAccessor_PGSQL)},
                      FactoryCase{ObjectType::CMPartition_PGSQL, &typeid(CSPartitionPropertyAccessor_PGSQL)},
                      FactoryCase{ObjectType::CMForeignKeyPath, &typeid(CSTableViewFieldPathPropertyAccessor)},
                      FactoryCase{ObjectType::CMConnSSHTunnel, &typeid(CSSSHTunnelPropertyAccessor)},
                      FactoryCase{ObjectType::CMSSL, &typeid(CSSSLPropertyAccessor)},
                      FactoryCase{ObjectType::CMBackupProfile, &typeid(CSProfilePropertyAccessor)},
                      FactoryCase{ObjectType::CMViewExportProfile, &typeid(CSProfilePropertyAccessor)},
                      FactoryCase{ObjectType::CMModel, &typeid(CSModelPropertyAccessor)},
                      FactoryCase{ObjectType::CMVirtualGroup, &typeid(CSVirtualGroupPropertyAccessor)},
                      FactoryCase{ObjectType::CMContext, &typeid(CSContextPropertyAccessor)},
                      FactoryCase{ObjectType::CMDeploymentSQL, &typeid(CSDeploymentSQLPropertyAccessor)},
                      FactoryCase{ObjectType::CMDataSyncForm, &typeid(CSDataSyncFormPropertyAccessor)},
                      FactoryCase{ObjectType::CMDataSyncTableMapping, &typeid(CSDataSyncTableMappingPropertyAccessor)},
                      FactoryCase{ObjectType::CMDataSyncFieldMapping, &typeid(CSDataSyncFieldMappingPropertyAccessor)},
                      FactoryCase{ObjectType::CMImportWizardForm, &typeid(CSImportWizardFormPropertyAccessor)},
                      FactoryCase{ObjectType::CMImportProgressInfo, &typeid(CSImportProgressInfoPropertyAccessor)},
                      FactoryCase{ObjectType::CMRestoreForm, &typeid(CSRestoreFormPropertyAccessor)},
                      FactoryCase{ObjectType::CMRecoverForm, &typeid(CSRecoverFormPropertyAccessor)},
                      FactoryCase{ObjectType::CMAutoSaveJumps, &typeid(CSAutoSaveJumpsPropertyAccessor)},
                      FactoryCase{ObjectType::CMFormServices, &typeid(CSFormServicesPropertyAccessor)},
                      FactoryCase{ObjectType::CMFindInDBResult, &typeid(CSFindInDBResultPropertyAccessor)},
                      FactoryCase{ObjectType::CMFindInDBResultContent,
                                  &typeid(CSFindInDBResultContentPropertyAccessor)},
                      FactoryCase{ObjectType::CMDynamicColumn, &typeid(CSDynamicColumnPropertyAccessor)},
                      FactoryCase{ObjectType::CMFunctionParam, &typeid(CSFunctionParamPropertyAccessor)},
                      FactoryCase{ObjectType::CMProject, &typeid(CSProjectPropertyAccessor)},
                      FactoryCase{ObjectType::CMDataTransferOption, &typeid(CSDataTransferOptionPropertyAccessor)}));

TEST_F(PropertyAccessorTest, RecordWithoutOwnAccessorGetsTheStructAccessorAndOthersNothing) {
    ICSPropertyAccessorFactory* factory = app->getPropertyAccessorFactory();
    EXPECT_EQ(factory->createPropertyAccessor(nullptr), nullptr);

    CMRecoverFormInfo record;
    std::unique_ptr<ICSPropertyAccessor> structAccessor(factory->createPropertyAccessor(&record));
    ASSERT_NE(structAccessor, nullptr);
    EXPECT_EQ(typeid(*structAccessor), typeid(CSStructPropertyAccessor));

    testing::internal::CaptureStdout();
    EXPECT_EQ(factory->createPropertyAccessor(&root), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Accessor not implemented");

    // A registered maker serves the code from then on; two requests give two accessors.
    factory->registerAccessor(9000, [](ICSAppFactory* appFactory, CMObject* object) -> ICSPropertyAccessor* {
        return new ListAccessor(appFactory, object);
    });
    std::unique_ptr<ICSPropertyAccessor> first(factory->createPropertyAccessor(&root));
    std::unique_ptr<ICSPropertyAccessor> second(factory->createPropertyAccessor(&root));
    EXPECT_NE(dynamic_cast<ListAccessor*>(first.get()), nullptr);
    EXPECT_NE(first.get(), second.get());
    factory->registerAccessor(9000, nullptr);
}

TEST_F(PropertyAccessorTest, ScopeLocksTheTreeWhateverTheFactoryServes) {
    testing::internal::CaptureStdout();
    {
        CSPropertyAccessorScope scope(app, &root, CSPropertyAccessorScope::Lock::Write);
        ASSERT_TRUE(scope);
        EXPECT_TRUE(centre->isWriteLocked(keyOf(root)));
    }
    EXPECT_FALSE(centre->isWriteLocked(keyOf(root)));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");  // used only as a lock, it asked for no accessor

    // Used to read, it answers the object's accessor under its own lock, or one that knows no property.
    CMTable_PGSQL table;
    table.name = "t";
    {
        CSPropertyAccessorScope scope(app, &table, CSPropertyAccessorScope::Lock::Read);
        EXPECT_EQ(scope->getString(CMTable_PGSQL::PropName, -1), "t");
        EXPECT_TRUE(centre->isReadLocked(keyOf(table)));
    }
    EXPECT_FALSE(centre->isReadLocked(keyOf(table)));
    testing::internal::CaptureStdout();
    {
        CSPropertyAccessorScope scope(app, &root, CSPropertyAccessorScope::Lock::Read);
        EXPECT_EQ(scope->getString(0, -1), "");
        EXPECT_EQ(scope->getCount(0), 0);
    }
    testing::internal::GetCapturedStdout();
    CSPropertyAccessorScope none(app, nullptr, CSPropertyAccessorScope::Lock::Read);
    EXPECT_FALSE(none);
}

}  // namespace
}  // namespace corelline::test
