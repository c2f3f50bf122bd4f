// The accessors' special rules beyond plain field access: list edits, ownership and parents, replaced objects,
// references that keep their own tree, records read by reflection, and the property filter.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/accessors/CSPropertyFilter.h"
#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/model/CMBookmarkedPath.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMDataSyncForm.h"
#include "engine/model/CMFormServices.h"
#include "engine/model/CMImportWizardForm.h"
#include "engine/model/CMModel.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMRecoverForm.h"
#include "engine/model/CMRestoreForm.h"
#include "engine/model/CMSSL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/model/CMStruct.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/model/CMVirtualGroup.h"
#include "engine/model/ICSForm.h"
#include "engine/model/tools/CMFindInDBForm.h"
#include "engine/model/tools/CMProfile.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSSyncLockCenter.h"
#include "engine/session/CSForm.h"

namespace corelline::test {
namespace {

class AccessorRulesTest : public ::testing::Test {
protected:
    std::unique_ptr<ICSPropertyAccessor> accessorOf(CMObject* object) {
        std::unique_ptr<ICSPropertyAccessor> accessor(app->getPropertyAccessorFactory()->createPropertyAccessor(object));
        accessor->disableLock();
        return accessor;
    }
    static std::vector<std::string> strings(ICSPropertyAccessor& accessor, std::int32_t id) {
        std::vector<std::string> values;
        for (std::int32_t i = 0; i < accessor.getCount(id); ++i) values.push_back(accessor.getString(id, i));
        return values;
    }

    ICSAppFactory* app = CSAppFactory::instance();
};

TEST_F(AccessorRulesTest, TableStringListsInsertReplaceAndRemoveByPosition) {
    CMTable_PGSQL table;
    auto accessor = accessorOf(&table);
    constexpr std::int32_t kInherits = CMTable_PGSQL::PropInherits;
    accessor->insertString(kInherits, "b", -1);
    accessor->insertString(kInherits, "a", 0);
    accessor->insertString(kInherits, "c", 9);  // past the count: appends
    EXPECT_EQ(strings(*accessor, kInherits), (std::vector<std::string>{"a", "b", "c"}));
    accessor->insertString(CMTable_PGSQL::PropPartitionInValues, "x", -1);
    accessor->insertString(CMTable_PGSQL::PropPartitionInValues, "z", -1);
    accessor->insertString(CMTable_PGSQL::PropPartitionInValues, "y", 1);
    EXPECT_EQ(strings(*accessor, CMTable_PGSQL::PropPartitionInValues), (std::vector<std::string>{"x", "y", "z"}));

    accessor->setString(kInherits, "B", 1);
    EXPECT_THROW(accessor->setString(kInherits, "no", 3), std::out_of_range);
    EXPECT_THROW(accessor->getString(kInherits, -1), std::out_of_range);
    accessor->removeStringAt(kInherits, 5);  // outside: no change
    accessor->insertString(kInherits, "a", -1);
    accessor->removeString(kInherits, "a");  // the first of two
    EXPECT_EQ(strings(*accessor, kInherits), (std::vector<std::string>{"B", "c", "a"}));
    accessor->moveString(kInherits, 0, 2);
    EXPECT_EQ(strings(*accessor, kInherits), (std::vector<std::string>{"c", "a", "B"}));
    accessor->removeAllStrings(kInherits);
    EXPECT_EQ(accessor->getCount(kInherits), 0);
}

TEST_F(AccessorRulesTest, TableObjectListsTakeTheirClassAndParentIt) {
    CMTable_PGSQL table;
    auto accessor = accessorOf(&table);
    auto* index = new CMIndex_PGSQL;
    accessor->insertObject(CMTable_PGSQL::PropFields, index, -1);  // not a field: ignored
    EXPECT_EQ(accessor->getCount(CMTable_PGSQL::PropFields), 0);
    accessor->insertObject(CMTable_PGSQL::PropIndexes, index, -1);
    EXPECT_EQ(accessor->getObject(CMTable_PGSQL::PropIndexes, 0), index);
    EXPECT_EQ(index->getParent(), &table);

    std::vector<CMTableField_PGSQL*> fields;
    for (const char* name : {"a", "b", "c"}) {
        fields.push_back(new CMTableField_PGSQL);
        fields.back()->name = name;
        accessor->insertObject(CMTable_PGSQL::PropFields, fields.back(), -1);
    }
    accessor->moveObject(CMTable_PGSQL::PropFields, 0, 2);
    accessor->moveObject(CMTable_PGSQL::PropFields, 0, 3);  // outside: no change
    EXPECT_EQ(accessor->getObject(CMTable_PGSQL::PropFields, 0), fields[1]);
    EXPECT_EQ(accessor->getObject(CMTable_PGSQL::PropFields, 2), fields[0]);
    EXPECT_THROW(accessor->getObject(CMTable_PGSQL::PropFields, 3), std::out_of_range);
    EXPECT_THROW(accessor->removeObjectAt(CMTable_PGSQL::PropFields, -1), std::out_of_range);

    auto* pair = new CMKeyValuePair;
    accessor->insertObject(CMTable_PGSQL::PropForeignOptions, pair, 0);
    EXPECT_EQ(accessor->getObject(CMTable_PGSQL::PropForeignOptions, 0), pair);

    // Removing takes out without deleting; the caller owns what it took.
    accessor->removeObjectAt(CMTable_PGSQL::PropFields, 0);
    EXPECT_EQ(accessor->getCount(CMTable_PGSQL::PropFields), 2);
    delete fields[1];
    accessor->removeAllObjects(CMTable_PGSQL::PropFields);
    EXPECT_EQ(accessor->getCount(CMTable_PGSQL::PropFields), 0);
    delete fields[0];
    delete fields[2];
    EXPECT_EQ(accessor->getDouble(CMTable_PGSQL::PropRowCount, -1), 0.0);
}

TEST_F(AccessorRulesTest, PrimaryKeyIsOneReferenceEditedAsAList) {
    CMTable_PGSQL table;
    auto accessor = accessorOf(&table);
    constexpr std::int32_t kKey = CMTable_PGSQL::PropPrimaryKey;
    EXPECT_EQ(accessor->getCount(kKey), 0);
    auto* key = new CMPrimaryKey_PGSQL;
    accessor->insertObject(kKey, key, 5);
    EXPECT_EQ(accessor->getCount(kKey), 1);
    EXPECT_EQ(accessor->getObject(kKey, 9), key);
    EXPECT_EQ(key->getParent(), &table);
    EXPECT_EQ(key->getLockOwner(), &table);

    // A new key replaces the old one, which leaves the tree for the garbage centre (not a leak, not a delete).
    auto* second = new CMPrimaryKey_PGSQL;
    accessor->insertObject(kKey, second, -1);
    EXPECT_EQ(accessor->getObject(kKey, -1), second);
    accessor->insertObject(kKey, second, -1);  // put back: kept
    EXPECT_EQ(accessor->getObject(kKey, -1), second);

    accessor->removeAllObjects(kKey);
    EXPECT_EQ(accessor->getCount(kKey), 0);
    EXPECT_EQ(second->getParent(), &table);  // still alive: the caller owns it now
    delete second;

    accessor->setObject(CMTable_PGSQL::PropVirtualGroup, &table, -1);  // not a group: ignored
    EXPECT_EQ(accessor->getObject(CMTable_PGSQL::PropVirtualGroup, -1), nullptr);
    CMVirtualGroup group;
    accessor->setObject(CMTable_PGSQL::PropVirtualGroup, &group, -1);
    EXPECT_EQ(table.getVirtualGroup(), &group);
    EXPECT_EQ(group.getLockOwner(), &group);  // a reference keeps its own tree's lock
}

TEST_F(AccessorRulesTest, BookmarkedPathsCarryTextAndBytes) {
    CMSSL ssl;
    auto accessor = accessorOf(&ssl);
    accessor->setString(1, "/keys/client.key", -1);
    const std::uint8_t* data = reinterpret_cast<const std::uint8_t*>(1);
    std::int32_t length = 99;
    EXPECT_EQ(accessor->getData(1, &data, &length, -1), "/keys/client.key");
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(length, 0);

    const std::uint8_t bytes[] = {1, 2, 3};
    accessor->setData(1, "/keys/other.key", bytes, 3, -1);
    accessor->setString(1, "/keys/renamed.key", -1);  // the path alone: the bytes stay
    EXPECT_EQ(accessor->getData(1, &data, &length, -1), "/keys/renamed.key");
    ASSERT_EQ(length, 3);
    EXPECT_EQ(std::vector<std::uint8_t>(data, data + length), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(ssl.clientKey.getBookmarkLength(), 3);
}

TEST_F(AccessorRulesTest, RestoreJobReplacedLeavesTheTreeAndOtherObjectsAreIgnored) {
    CMRestoreForm form;
    auto accessor = accessorOf(&form);
    CMRestore* first = form.getRestore();
    EXPECT_EQ(accessor->getObject(0, -1), first);
    CMTable_PGSQL notAJob;
    accessor->setObject(0, &notAJob, -1);
    accessor->setObject(0, nullptr, -1);
    EXPECT_EQ(form.getRestore(), first);

    auto* job = new CMRestore;
    accessor->setObject(0, job, -1);  // the old job goes to the garbage centre: nothing leaks, nothing dangles
    EXPECT_EQ(form.getRestore(), job);
    EXPECT_EQ(job->getLockOwner(), &form);
    accessor->setInt64(4, 12, -1);
    EXPECT_EQ(form.processedRecords.load(), 12);
}

TEST_F(AccessorRulesTest, RecoveryItemsAreOwnedAndDeletedByRemoveAll) {
    CMRecoverForm form;
    auto accessor = accessorOf(&form);
    auto* second = new CMRecoverFormInfo;
    auto* first = new CMRecoverFormInfo;
    accessor->insertObject(0, second, -1);
    accessor->insertObject(0, first, 0);
    CMTable_PGSQL other;
    accessor->insertObject(0, &other, -1);
    EXPECT_EQ(accessor->getCount(0), 2);
    EXPECT_EQ(accessor->getObject(0, 0), first);
    accessor->removeAllObjects(0);  // deletes them (AddressSanitizer would report a leak otherwise)
    EXPECT_EQ(accessor->getCount(0), 0);
}

class NamedForm : public CSForm {
public:
    NamedForm() : CSForm(CSAppFactory::instance(), nullptr) {}
    CMForm* getModel() override { return nullptr; }
};

class NotAForm : public ICSInterface {};

TEST_F(AccessorRulesTest, FormServicesListOnlyForms) {
    CMFormServices services;
    auto accessor = accessorOf(&services);
    NotAForm notAForm;
    accessor->insertInterface(0, &notAForm, -1);
    accessor->insertInterface(0, nullptr, -1);
    EXPECT_EQ(accessor->getCount(0), 0);
    auto* a = new NamedForm;
    auto* b = new NamedForm;
    accessor->insertInterface(0, a, -1);
    accessor->insertInterface(0, b, 0);
    EXPECT_EQ(accessor->getInterface(0, 0), b);
    EXPECT_THROW(accessor->getInterface(0, 2), std::out_of_range);
    accessor->removeInterface(0, b);  // not deleted
    EXPECT_EQ(accessor->getCount(0), 1);
    delete b;
}

TEST_F(AccessorRulesTest, ImportProgressLogIsBoundsTested) {
    CMImportWizardForm wizard;
    auto wizardAccessor = accessorOf(&wizard);
    EXPECT_EQ(wizardAccessor->getObject(0, -1), wizard.getImport());
    EXPECT_EQ(wizard.getSubObjects(), (std::vector<CMObject*>{wizard.getImport(), wizard.getProgressInfo()}));
    auto accessor = accessorOf(wizard.getProgressInfo());
    EXPECT_THROW(accessor->getString(8, 0), std::out_of_range);
    accessor->insertString(8, "second", -1);
    accessor->insertString(8, "first", 0);
    EXPECT_EQ(strings(*accessor, 8), (std::vector<std::string>{"first", "second"}));
    accessor->removeAllStrings(8);
    EXPECT_EQ(accessor->getCount(8), 0);
    wizard.getProgressInfo()->counters[1] = 5;
    EXPECT_EQ(accessor->getUInt64(1, -1), 5u);
}

TEST_F(AccessorRulesTest, DataSyncMappingsInsertAboveZeroAndDeleteWhatTheyRemove) {
    CMDataSyncTableMapping mapping;
    auto accessor = accessorOf(&mapping);
    std::vector<CMDataSyncFieldMapping*> made;
    for (const char* name : {"first", "second", "third", "fourth", "fifth"}) {
        made.push_back(new CMDataSyncFieldMapping);
        made.back()->sourceField = name;
    }
    accessor->insertObject(3, made[0], -1);
    accessor->insertObject(3, made[1], -1);
    accessor->insertObject(3, made[2], -1);
    accessor->insertObject(3, made[3], 1);
    accessor->insertObject(3, made[4], 0);  // 0 appends
    std::vector<std::string> order;
    for (std::int32_t i = 0; i < accessor->getCount(3); ++i) {
        order.push_back(static_cast<CMDataSyncFieldMapping*>(accessor->getObject(3, i))->sourceField);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"first", "fourth", "second", "third", "fifth"}));
    CMTable_PGSQL notAMapping;
    accessor->insertObject(4, &notAMapping, -1);
    EXPECT_EQ(accessor->getCount(4), 0);
    accessor->setObject(3, made[0], -1);  // never set: nothing happens, nothing throws

    accessor->removeObjectAt(3, 0);  // deleted (a double delete or a leak would show under AddressSanitizer)
    EXPECT_EQ(accessor->getCount(3), 4);
    accessor->removeAllObjects(3);
    EXPECT_EQ(accessor->getCount(3), 0);
}

TEST_F(AccessorRulesTest, VirtualGroupListsMembersWithoutTakingThem) {
    CMTable_PGSQL table;
    CMVirtualGroup group;
    auto accessor = accessorOf(&group);
    accessor->insertObject(3, &table, -1);
    EXPECT_EQ(accessor->getObject(3, 0), &table);
    EXPECT_EQ(table.getLockOwner(), &table);  // the member keeps its own tree's lock
    EXPECT_EQ(table.getParent(), nullptr);
    EXPECT_THROW(accessor->removeObjectAt(3, 1), std::out_of_range);
    CMTable_PGSQL stranger;
    accessor->removeObject(3, &stranger);
    accessor->removeAllObjects(3);  // not served for groups
    EXPECT_EQ(accessor->getCount(3), 1);
    accessor->removeObject(3, &table);
    EXPECT_EQ(accessor->getCount(3), 0);

    // A member's own accessor locks the member's tree, not the group's.
    ICSSyncLockCenter* centre = app->getSyncLockCenterFactory()->getShared();
    accessor->insertObject(3, &table, -1);
    std::unique_ptr<ICSPropertyAccessor> member(app->getPropertyAccessorFactory()->createPropertyAccessor(&table));
    member->beginWrite();
    EXPECT_TRUE(centre->isWriteLocked(reinterpret_cast<std::uintptr_t>(&table)));
    EXPECT_FALSE(centre->isWriteLocked(reinterpret_cast<std::uintptr_t>(&group)));
    member->endLock();
}

TEST_F(AccessorRulesTest, ProfileDatesAndGroup) {
    CMTableExportProfile profile;
    auto accessor = accessorOf(&profile);
    EXPECT_EQ(accessor->getString(4, -1), "");
    profile.createdDate = CODateTime{2024, 3, 9, 7, 5, 1};
    EXPECT_EQ(accessor->getString(4, -1), "2024-03-09 07:05:01");
    CMVirtualGroup group;
    accessor->setObject(2, &group, -1);
    CMTable_PGSQL notAGroup;
    accessor->setObject(2, &notAGroup, -1);
    EXPECT_EQ(accessor->getObject(2, -1), &group);
    accessor->setString(6, "/profiles/a.json", -1);
    EXPECT_EQ(profile.getPath(), "/profiles/a.json");
}

TEST_F(AccessorRulesTest, ProjectListsTakeTheirClassAndTheProjectsCloudMark) {
    for (std::int32_t kind : {CMProject::KindLocal, CMProject::KindCloud}) {
        CMProject project;
        project.kind = kind;
        auto accessor = accessorOf(&project);
        accessor->setInt(2, 5, -1);  // the project type is read only
        EXPECT_EQ(accessor->getInt(2, -1), kind);

        auto* server = new CMServer_PGSQL;
        server->flag22 = kind != CMProject::KindCloud;
        accessor->insertObject(10, server, -1);
        EXPECT_EQ(accessor->getObject(10, 0), server);
        EXPECT_EQ(server->flag22, kind == CMProject::KindCloud);
        EXPECT_EQ(server->getLockOwner(), &project);

        auto* model = new CMModel;
        accessor->insertObject(12, model, -1);  // a model is no virtual group
        EXPECT_EQ(accessor->getCount(12), 0);
        accessor->insertObject(11, model, -1);
        EXPECT_EQ(model->isCloudFile(), kind == CMProject::KindCloud);
        for (int i = 0; i < 2; ++i) accessor->insertObject(11, new CMModel, -1);
        auto* group = new CMVirtualGroup;
        accessor->insertObject(12, group, -1);
        EXPECT_EQ(accessor->getObject(12, 0), group);

        std::vector<CMObject*> taken;
        for (std::int32_t i = 0; i < accessor->getCount(11); ++i) taken.push_back(accessor->getObject(11, i));
        accessor->removeAllObjects(11);
        EXPECT_EQ(accessor->getCount(11), 0);
        for (CMObject* object : taken) delete object;
        accessor->removeAllObjects(10);  // not served
        EXPECT_EQ(accessor->getCount(10), 1);
    }
}

TEST_F(AccessorRulesTest, ContextListsTakeOnlyTheirClass) {
    CMContext context;
    auto accessor = accessorOf(&context);
    EXPECT_EQ(accessor->getObject(0, 5), context.getFormServices());
    EXPECT_EQ(accessor->getObject(3, -1), context.getLocalProject());
    auto* project = new CMProject;
    accessor->insertObject(4, project, -1);  // not a schedule
    EXPECT_EQ(accessor->getCount(4), 0);
    accessor->insertObject(2, project, -1);
    EXPECT_EQ(project->getParent(), &context);
    EXPECT_EQ(accessor->getObject(2, accessor->getCount(2) - 1), project);
    EXPECT_THROW(accessor->getObject(2, accessor->getCount(2)), std::out_of_range);
    accessor->removeObject(2, project);
    delete project;
}

// A record with one member of each kind for id 1 and a string list, an int set and an object list for id 2.
class Record : public CMStruct {
public:
    Record() : CMStruct(9100) {}
    std::string* getStringRef(int id, int) override { return id == 1 ? &text : nullptr; }
    std::int32_t* getIntRef(int id, int) override { return id == 1 || id == 3 ? &number : nullptr; }
    double* getDoubleRef(int id, int) override { return id == 1 ? &real : nullptr; }
    std::vector<std::string>* getStringVectorRef(int id, int) override { return id == 2 ? &texts : nullptr; }
    std::set<std::int32_t>* getIntSetRef(int id, int) override { return id == 2 || id == 3 ? &numbers : nullptr; }
    std::vector<CMObject*>* getObjectVectorRef(int id, int) override { return id == 2 ? &objects : nullptr; }
    CMObject** getObjectRef(int id, int) override { return id == 1 ? &object : nullptr; }

    std::string text;
    std::int32_t number = 0;
    double real = 0;
    std::vector<std::string> texts;
    std::set<std::int32_t> numbers;
    std::vector<CMObject*> objects;
    CMObject* object = nullptr;
};

TEST_F(AccessorRulesTest, StructAccessorReachesMembersByReflection) {
    Record record;
    auto accessor = accessorOf(&record);
    accessor->setString(2, "a", -1);
    accessor->setString(2, "b", 5);  // outside the list: appended
    accessor->setString(2, "A", 0);
    EXPECT_EQ(record.texts, (std::vector<std::string>{"A", "b"}));
    EXPECT_THROW(accessor->getString(2, 2), std::out_of_range);
    accessor->setInt(3, 9, -1);  // the member and the set
    accessor->insertInt(2, 4, -1);
    EXPECT_EQ(record.number, 9);
    EXPECT_EQ(accessor->getInt(2, 0), 4);  // the set's smallest
    EXPECT_EQ(accessor->getCount(2), 0);   // the object list counts first, even empty
    accessor->setDouble(1, 2.5, -1);
    EXPECT_EQ(accessor->getDouble(1, -1), 2.5);

    CMTable_PGSQL member;
    accessor->insertObject(2, &member, -1);
    EXPECT_EQ(accessor->getObject(2, -1), nullptr);  // index -1: the object member, which is empty
    EXPECT_EQ(accessor->getObject(2, 0), &member);
    EXPECT_EQ(member.getLockOwner(), &member);  // the record owns nothing, so nothing joins its lock
    accessor->removeAllObjects(2);
    EXPECT_TRUE(record.objects.empty());
    accessor->setObject(1, &member, -1);
    EXPECT_EQ(record.object, &member);
}

TEST(PropertyFilterTest, RemovesTheExcludedIds) {
    std::unique_ptr<ICSPropertyFilter> filter(CSAppFactory::instance()->getPropertyFilterFactory()->create());
    EXPECT_EQ(filter->filterProperties({1, 2, 5}, {2, 7}), (std::set<std::int32_t>{1, 5}));
    EXPECT_EQ(filter->filterProperties({1, 2}, {}), (std::set<std::int32_t>{1, 2}));
    EXPECT_TRUE(filter->filterProperties({}, {1}).empty());
}

}  // namespace
}  // namespace corelline::test
