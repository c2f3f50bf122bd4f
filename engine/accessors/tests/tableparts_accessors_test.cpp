// What the table-part accessors do beyond plain fields: the object lists of columns, indexes, exclusion constraints,
// materialized views and the custom database list; replacing an exclusion element; the key constraints' column
// lists; the computed system flags; virtual groups and structure-sync holders kept as references of another tree.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/model/CMCheck_PGSQL.h"
#include "engine/model/CMDesignForm.h"
#include "engine/model/CMExclude_PGSQL.h"
#include "engine/model/CMForeignKey_PGSQL.h"
#include "engine/model/CMIndex_PGSQL.h"
#include "engine/model/CMKeyValuePair.h"
#include "engine/model/CMMaterializedView_PGSQL.h"
#include "engine/model/CMPartition_PGSQL.h"
#include "engine/model/CMPrimaryKey_PGSQL.h"
#include "engine/model/CMRule_PGSQL.h"
#include "engine/model/CMServerSettings.h"
#include "engine/model/CMStructureSyncForm.h"
#include "engine/model/CMTableField_PGSQL.h"
#include "engine/model/CMVirtualGroup.h"
#include "engine/model/tests/PgModelTree.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSGarbageCenter.h"

namespace corelline::test {
namespace {

using AccessorPtr = std::unique_ptr<ICSPropertyAccessor>;

AccessorPtr accessorOf(CMObject* object) {
    AccessorPtr accessor(CSAppFactory::instance()->getPropertyAccessorFactory()->createPropertyAccessor(object));
    accessor->disableLock();
    return accessor;
}

std::vector<CMObject*> elements(ICSPropertyAccessor& accessor, std::int32_t id) {
    std::vector<CMObject*> list;
    for (std::int32_t i = 0; i < accessor.getCount(id); ++i) list.push_back(accessor.getObject(id, i));
    return list;
}

std::vector<std::string> strings(ICSPropertyAccessor& accessor, std::int32_t id) {
    std::vector<std::string> list;
    for (std::int32_t i = 0; i < accessor.getCount(id); ++i) list.push_back(accessor.getString(id, i));
    return list;
}

CMBase* parentOf(CMObject* object) {
    auto* base = dynamic_cast<CMBase*>(object);
    return base != nullptr ? base->getParent() : nullptr;
}

// ---- Object lists ----

struct ListCase {
    std::string name;
    std::function<CMObject*()> makeOwner;
    std::int32_t id;
    std::function<CMObject*()> makeElement;
    bool parented;   // an inserted element gets the owner as its parent
    bool joinsLock;  // an inserted element joins the owner's lock
    bool byIndex;    // removeObjectAt and moveObject change the list
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class ObjectListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(ObjectListTest, InsertsInOrderParentsAndLocksOnlyElementsOfTheList) {
    const ListCase& c = GetParam();
    std::unique_ptr<CMObject> owner(c.makeOwner());
    AccessorPtr accessor = accessorOf(owner.get());
    CMObject* a = c.makeElement();
    CMObject* b = c.makeElement();
    CMObject* d = c.makeElement();

    accessor->insertObject(c.id, a, -1);
    EXPECT_EQ(accessor->getCount(c.id), 1);
    accessor->insertObject(c.id, b, 0);
    accessor->insertObject(c.id, d, 9);  // past the count: appends
    EXPECT_EQ(elements(*accessor, c.id), (std::vector<CMObject*>{b, a, d}));
    for (CMObject* element : {a, b, d}) {
        EXPECT_EQ(parentOf(element), c.parented ? owner.get() : nullptr);
        EXPECT_EQ(element->getLockOwner(), c.joinsLock ? owner->getLockOwner() : element);
    }

    CMVirtualGroup stranger;
    accessor->insertObject(c.id, &stranger, 0);  // not an element of this list: dropped, not locked
    EXPECT_EQ(accessor->getCount(c.id), 3);
    EXPECT_EQ(stranger.getLockOwner(), &stranger);
    EXPECT_EQ(stranger.getParent(), nullptr);
}

TEST_P(ObjectListTest, RemovalsTakeElementsOutWithoutDeletingThem) {
    const ListCase& c = GetParam();
    std::unique_ptr<CMObject> owner(c.makeOwner());
    AccessorPtr accessor = accessorOf(owner.get());
    std::unique_ptr<CMObject> a(c.makeElement()), b(c.makeElement()), d(c.makeElement()), unlisted(c.makeElement());
    for (CMObject* element : {a.get(), b.get(), d.get()}) accessor->insertObject(c.id, element, -1);

    accessor->removeObject(c.id, unlisted.get());  // an object of the class that is not in the list
    EXPECT_EQ(accessor->getCount(c.id), 3);
    EXPECT_THROW(accessor->removeObjectAt(c.id, 5), std::out_of_range);
    EXPECT_THROW(accessor->getObject(c.id, -1), std::out_of_range);
    EXPECT_THROW(accessor->getObject(c.id, 3), std::out_of_range);
    EXPECT_EQ(accessor->getCount(c.id), 3);

    accessor->moveObject(c.id, 0, 2);
    const std::vector<CMObject*> moved = c.byIndex ? std::vector<CMObject*>{b.get(), d.get(), a.get()}
                                                   : std::vector<CMObject*>{a.get(), b.get(), d.get()};
    EXPECT_EQ(elements(*accessor, c.id), moved);

    accessor->removeObjectAt(c.id, 0);
    EXPECT_EQ(accessor->getCount(c.id), c.byIndex ? 2 : 3);
    accessor->removeObject(c.id, d.get());
    EXPECT_EQ(elements(*accessor, c.id).size(), c.byIndex ? 1u : 2u);
    accessor->removeAllObjects(c.id);
    EXPECT_EQ(accessor->getCount(c.id), 0);
    // The caller owns every removed element: the unique pointers delete each once.
}

const ListCase kListCases[] = {
    {"TableFieldOptions", [] { return new CMTableField_PGSQL; }, CMTableField_PGSQL::PropForeignOptions,
     [] { return new CMKeyValuePair; }, false, true, true},
    {"IndexFields", [] { return new CMIndex_PGSQL; }, CMIndex_PGSQL::PropFields,
     [] { return new CMIndexField_PGSQL; }, true, true, true},
    {"ExcludeElements", [] { return new CMExclude_PGSQL; }, CMExclude_PGSQL::PropElements,
     [] { return new CMExcludeElement_PGSQL; }, true, true, true},
    {"MaterializedViewIndexes", [] { return new CMMaterializedView_PGSQL; }, CMMaterializedView_PGSQL::PropIndexes,
     [] { return new CMIndex_PGSQL; }, true, true, true},
    {"CustomDatabases", [] { return new CMConnDesignFormCustomDbListSupport; }, 0,
     [] { return new CMServerSettingsCustomDbEntry; }, false, false, false},
};

INSTANTIATE_TEST_SUITE_P(TableParts, ObjectListTest, ::testing::ValuesIn(kListCases),
                         [](const ::testing::TestParamInfo<ListCase>& info) { return info.param.name; });

// ---- Replacing an exclusion element ----

TEST(ExcludeElementTest, SetObjectReplacesAtTheIndexAndDiscardsTheReplacedElement) {
    CMExclude_PGSQL exclude;
    AccessorPtr accessor = accessorOf(&exclude);
    constexpr std::int32_t kElements = CMExclude_PGSQL::PropElements;
    auto* first = new CMExcludeElement_PGSQL;
    auto* second = new CMExcludeElement_PGSQL;
    first->name = "first";
    accessor->insertObject(kElements, first, -1);
    accessor->insertObject(kElements, second, -1);

    auto* replacement = new CMExcludeElement_PGSQL;
    accessor->setObject(kElements, replacement, 0);
    EXPECT_EQ(elements(*accessor, kElements), (std::vector<CMObject*>{replacement, second}));
    EXPECT_EQ(replacement->getParent(), &exclude);
    EXPECT_EQ(replacement->getLockOwner(), exclude.getLockOwner());
    // The replaced element is in the garbage centre: alive until the end of the run, and no leak.
    auto* garbage = dynamic_cast<CSGarbageCenter*>(CSAppFactory::instance()->getGarbageCenterFactory()->getShared());
    ASSERT_NE(garbage, nullptr);
    EXPECT_TRUE(garbage->containsGarbage(first));
    EXPECT_EQ(first->name, "first");

    accessor->setObject(kElements, second, 1);  // put back in its own place: kept, not discarded
    EXPECT_EQ(elements(*accessor, kElements), (std::vector<CMObject*>{replacement, second}));
    EXPECT_FALSE(garbage->containsGarbage(second));

    std::unique_ptr<CMExcludeElement_PGSQL> refused(new CMExcludeElement_PGSQL);
    EXPECT_THROW(accessor->setObject(kElements, refused.get(), 2), std::out_of_range);
    EXPECT_THROW(accessor->setObject(kElements, refused.get(), -1), std::out_of_range);
    EXPECT_EQ(refused->getLockOwner(), refused.get());
    EXPECT_EQ(refused->getParent(), nullptr);

    CMVirtualGroup stranger;
    accessor->setObject(kElements, &stranger, 0);
    EXPECT_EQ(elements(*accessor, kElements), (std::vector<CMObject*>{replacement, second}));
    EXPECT_EQ(stranger.getLockOwner(), &stranger);
}

// ---- Column lists of keys ----

TEST(KeyColumnsTest, PrimaryKeyRemovesAndMovesByPositionAndIgnoresBadPositions) {
    CMPrimaryKey_PGSQL key;
    AccessorPtr accessor = accessorOf(&key);
    constexpr std::int32_t kColumns = CMPrimaryKey_PGSQL::PropFieldNames;
    accessor->insertString(kColumns, "id", -1);
    accessor->insertString(kColumns, "tenant", -1);
    accessor->insertString(kColumns, "zone", 0);
    accessor->insertString(kColumns, "tail", 7);  // past the count: appends
    EXPECT_EQ(strings(*accessor, kColumns), (std::vector<std::string>{"zone", "id", "tenant", "tail"}));

    accessor->removeStringAt(kColumns, 5);
    accessor->removeStringAt(kColumns, -1);
    accessor->removeStringAt(kColumns, 3);
    accessor->moveString(kColumns, 0, 2);
    EXPECT_EQ(strings(*accessor, kColumns), (std::vector<std::string>{"id", "tenant", "zone"}));

    accessor->setString(kColumns, "tenant_id", 1);  // a key column renamed in place
    EXPECT_THROW(accessor->setString(kColumns, "x", 3), std::out_of_range);
    EXPECT_THROW(accessor->getString(kColumns, -1), std::out_of_range);
    accessor->removeString(kColumns, "id");  // no removal by value
    EXPECT_EQ(strings(*accessor, kColumns), (std::vector<std::string>{"id", "tenant_id", "zone"}));

    accessor->removeAllObjects(kColumns);
    EXPECT_EQ(accessor->getCount(kColumns), 0);
}

TEST(KeyColumnsTest, UniqueAndForeignKeyListsAreOnlyEmptiedAndRefilled) {
    CMUnique_PGSQL unique;
    CMForeignKey_PGSQL foreignKey;
    AccessorPtr uniqueAccessor = accessorOf(&unique);
    AccessorPtr foreignAccessor = accessorOf(&foreignKey);
    constexpr std::int32_t kColumns = CMUnique_PGSQL::PropFieldNames;
    constexpr std::int32_t kReferenced = CMForeignKey_PGSQL::PropReferencedFieldNames;
    for (ICSPropertyAccessor* accessor : {uniqueAccessor.get(), foreignAccessor.get()}) {
        accessor->insertString(kColumns, "a", -1);
        accessor->insertString(kColumns, "b", -1);
        accessor->removeStringAt(kColumns, 0);
        accessor->moveString(kColumns, 0, 1);
        accessor->removeString(kColumns, "a");
        EXPECT_EQ(strings(*accessor, kColumns), (std::vector<std::string>{"a", "b"}));
    }

    // The two column lists of a foreign key are independent; nothing pairs them.
    foreignAccessor->insertString(kReferenced, "ref_a", -1);
    EXPECT_EQ(strings(*foreignAccessor, kReferenced), std::vector<std::string>{"ref_a"});
    foreignAccessor->removeAllObjects(kReferenced);
    EXPECT_EQ(foreignAccessor->getCount(kReferenced), 0);
    EXPECT_EQ(foreignAccessor->getCount(kColumns), 2);
    uniqueAccessor->removeAllStrings(kColumns);
    EXPECT_EQ(uniqueAccessor->getCount(kColumns), 0);
}

TEST(KeyColumnsTest, IntReadsOfOtherIdsAnswerMinusOneOnKeysOnly) {
    CMPrimaryKey_PGSQL key;
    CMUnique_PGSQL unique;
    CMExclude_PGSQL exclude;
    CMCheck_PGSQL check;
    for (CMObject* object : std::vector<CMObject*>{&key, &unique}) {
        AccessorPtr accessor = accessorOf(object);
        EXPECT_EQ(accessor->getInt(9, -1), -1);
        EXPECT_EQ(accessor->getInt(CMKeyConstraint_PGSQL::PropName, -1), -1);
        accessor->setInt(CMKeyConstraint_PGSQL::PropFillFactor, 70, -1);
        EXPECT_EQ(accessor->getInt(CMKeyConstraint_PGSQL::PropFillFactor, -1), 70);
    }
    EXPECT_EQ(accessorOf(&exclude)->getInt(9, -1), 0);
    EXPECT_EQ(accessorOf(&check)->getInt(9, -1), 0);
}

// ---- Names ----

struct NamedCase {
    std::string name;
    std::function<CMBase*()> make;
};

void PrintTo(const NamedCase& c, std::ostream* os) { *os << c.name; }

class DisplayNameTest : public ::testing::TestWithParam<NamedCase> {};

TEST_P(DisplayNameTest, IdTwoReadsTheNameAndIgnoresWrites) {
    std::unique_ptr<CMBase> object(GetParam().make());
    AccessorPtr accessor = accessorOf(object.get());
    accessor->setString(0, "orders \"2024\"", -1);
    accessor->setString(1, "orders_old", -1);
    accessor->setString(2, "ignored", -1);
    EXPECT_EQ(accessor->getString(2, -1), "orders \"2024\"");
    EXPECT_EQ(object->name, "orders \"2024\"");
    EXPECT_EQ(object->oldName, "orders_old");
}

template <class T>
NamedCase named(const std::string& name) {
    return {name, [] { return new T; }};
}

INSTANTIATE_TEST_SUITE_P(TableParts, DisplayNameTest,
                         ::testing::Values(named<CMTableField_PGSQL>("TableField"), named<CMIndex_PGSQL>("Index"),
                                           named<CMIndexField_PGSQL>("IndexField"),
                                           named<CMPrimaryKey_PGSQL>("PrimaryKey"), named<CMUnique_PGSQL>("Unique"),
                                           named<CMForeignKey_PGSQL>("ForeignKey"), named<CMCheck_PGSQL>("Check"),
                                           named<CMExclude_PGSQL>("Exclude"), named<CMRule_PGSQL>("Rule"),
                                           named<CMTablePartitionKey_PGSQL>("PartitionKey"),
                                           named<CMMaterializedView_PGSQL>("MaterializedView")),
                         [](const ::testing::TestParamInfo<NamedCase>& info) { return info.param.name; });

// ---- System objects ----

constexpr std::uint32_t kAllBits = 0xFFFFFFFF;

struct SystemCase {
    std::string name;
    std::function<CMBase*()> make;
    std::int32_t oidId;  // the accessor's OID id
    std::int32_t flagId;  // the accessor's system flag
    std::optional<std::uint32_t> oid;  // written through the accessor; none: as made
    std::optional<std::uint32_t> lastSystemOID;  // of the server above; none: no server
    bool expected;
};

void PrintTo(const SystemCase& c, std::ostream* os) { *os << c.name; }

class SystemFlagTest : public ::testing::TestWithParam<SystemCase> {};

TEST_P(SystemFlagTest, FlagFollowsTheOidAndTheServerAbove) {
    const SystemCase& c = GetParam();
    std::unique_ptr<CMBase> object(c.make());
    std::optional<PgChain> chain;
    if (c.lastSystemOID) {
        chain.emplace(*c.lastSystemOID);
        object->setParent(chain->schema);
    }
    AccessorPtr accessor = accessorOf(object.get());
    if (c.oid) accessor->setUInt(c.oidId, *c.oid, -1);
    EXPECT_EQ(accessor->getBool(c.flagId, -1), c.expected);
    accessor->setBool(c.flagId, !c.expected, -1);  // read only
    EXPECT_EQ(accessor->getBool(c.flagId, -1), c.expected);
}

SystemCase indexCase(const std::string& name, std::optional<std::uint32_t> oid, std::optional<std::uint32_t> last,
                     bool expected) {
    return {"Index" + name, [] { return new CMIndex_PGSQL; }, CMIndex_PGSQL::PropOid, CMIndex_PGSQL::PropIsSystemItem,
            oid, last, expected};
}

SystemCase viewCase(const std::string& name, std::optional<std::uint32_t> oid, std::optional<std::uint32_t> last,
                    bool expected) {
    return {"MaterializedView" + name, [] { return new CMMaterializedView_PGSQL; }, CMMaterializedView_PGSQL::PropOid,
            CMMaterializedView_PGSQL::PropIsSystemItem, oid, last, expected};
}

INSTANTIATE_TEST_SUITE_P(
    TableParts, SystemFlagTest,
    ::testing::Values(indexCase("NewWithoutServer", std::nullopt, std::nullopt, false),
                      indexCase("NewUnderServer", std::nullopt, 12000, false),
                      indexCase("AtLastSystemOid", 12000, 12000, true),
                      indexCase("AboveLastSystemOid", 12001, 12000, false),
                      indexCase("AllBitsUnderAllBits", std::nullopt, kAllBits, true),
                      indexCase("ZeroUnderServer", 0, 12000, false),
                      viewCase("NewWithoutServer", std::nullopt, std::nullopt, false),
                      viewCase("NewUnderServerIsNeverBuiltIn", std::nullopt, 12000, false),
                      viewCase("AtLastSystemOid", 12000, 12000, true),
                      viewCase("AboveLastSystemOid", 12001, 12000, false),
                      viewCase("BuiltInWithoutServer", 12000, std::nullopt, false),
                      viewCase("AllBitsUnderAllBits", kAllBits, kAllBits, true)),
    [](const ::testing::TestParamInfo<SystemCase>& info) { return info.param.name; });

// ---- References to other trees ----

struct GroupCase {
    std::string name;
    std::function<CMBase*()> make;
};

void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

class VirtualGroupTest : public ::testing::TestWithParam<GroupCase> {};

TEST_P(VirtualGroupTest, GroupIsStoredUnstampedAndOnlyAGroupReplacesIt) {
    std::unique_ptr<CMBase> object(GetParam().make());
    AccessorPtr accessor = accessorOf(object.get());
    constexpr std::int32_t kGroup = 3;
    CMVirtualGroup group;
    accessor->setObject(kGroup, &group, -1);
    EXPECT_EQ(accessor->getObject(kGroup, 7), &group);  // the index is ignored
    EXPECT_EQ(object->getVirtualGroup(), &group);
    EXPECT_EQ(group.getLockOwner(), &group);  // the group keeps its own tree's lock

    accessor->setObject(kGroup, nullptr, -1);
    CMIndexField_PGSQL stranger;
    accessor->setObject(kGroup, &stranger, -1);
    EXPECT_EQ(accessor->getObject(kGroup, -1), &group);
    EXPECT_EQ(stranger.getLockOwner(), &stranger);
    EXPECT_EQ(stranger.getParent(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(TableParts, VirtualGroupTest,
                         ::testing::Values(GroupCase{"Index", [] { return new CMIndex_PGSQL; }},
                                           GroupCase{"MaterializedView", [] { return new CMMaterializedView_PGSQL; }}),
                         [](const ::testing::TestParamInfo<GroupCase>& info) { return info.param.name; });

TEST(StructureSyncFormTest, HoldersAreReferencesThatAnythingElseClears) {
    CMStructureSyncForm form;
    AccessorPtr accessor = accessorOf(&form);
    PgChain source, target;
    accessor->setObject(CMStructureSyncForm::PropSourceHolder, source.schema, 3);
    accessor->setObject(CMStructureSyncForm::PropTargetHolder, target.catalog, -1);
    EXPECT_EQ(accessor->getObject(CMStructureSyncForm::PropSourceHolder, 9), source.schema);
    EXPECT_EQ(form.targetHolder, target.catalog);
    EXPECT_EQ(source.schema->getLockOwner(), source.schema);  // not stamped with the form's lock

    CMVirtualGroup notAHolder;
    accessor->setObject(CMStructureSyncForm::PropSourceHolder, &notAHolder, -1);
    EXPECT_EQ(form.sourceHolder, nullptr);
    EXPECT_EQ(notAHolder.getLockOwner(), &notAHolder);
    accessor->setObject(CMStructureSyncForm::PropTargetHolder, nullptr, -1);
    EXPECT_EQ(form.targetHolder, nullptr);

    CMStructureSync* settings = form.getStructureSync();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(accessor->getObject(CMStructureSyncForm::PropStructureSync, 4), settings);
    accessor->setObject(CMStructureSyncForm::PropStructureSync, source.schema, -1);  // read only
    EXPECT_EQ(form.getStructureSync(), settings);
}

TEST(StructureSyncFormTest, RowListsAreReadOnly) {
    CMStructureSyncForm form;
    AccessorPtr accessor = accessorOf(&form);
    for (std::int32_t id : {CMStructureSyncForm::PropGroupedRows, CMStructureSyncForm::PropDisplayRows}) {
        EXPECT_THROW(accessor->getObject(id, 0), std::out_of_range);
        std::unique_ptr<CMStructureSyncDisplayInfo> refused(new CMStructureSyncDisplayInfo);
        accessor->insertObject(id, refused.get(), -1);
        EXPECT_EQ(accessor->getCount(id), 0);
    }
    auto* row = new CMStructureSyncDisplayInfo;
    form.getDisplayRows()->add(row);
    EXPECT_EQ(accessor->getCount(CMStructureSyncForm::PropDisplayRows), 1);
    EXPECT_EQ(accessor->getObject(CMStructureSyncForm::PropDisplayRows, 0), row);
    EXPECT_THROW(accessor->getObject(CMStructureSyncForm::PropDisplayRows, -1), std::out_of_range);
    accessor->removeAllObjects(CMStructureSyncForm::PropDisplayRows);
    accessor->removeObjectAt(CMStructureSyncForm::PropDisplayRows, 0);
    EXPECT_EQ(accessor->getCount(CMStructureSyncForm::PropDisplayRows), 1);  // the form deletes it
}

}  // namespace
}  // namespace corelline::test
