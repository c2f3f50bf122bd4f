// The tool-form models through their property accessors: the deployment form's statements, switch, target and
// counters; the dynamic column list's ownership of its columns; the dump form's ownership of its settings.
#include "engine/accessors/CSDeploymentFormPropertyAccessor.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/model/CMDynamicColumn.h"
#include "engine/model/tests/Counted.h"
#include "engine/model/tools/CMDeploymentForm.h"
#include "engine/model/tools/CMMongoDump.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ObjectTypes.h"

namespace corelline::test {
namespace {

std::unique_ptr<ICSPropertyAccessor> accessorFor(CMObject* object) {
    return std::unique_ptr<ICSPropertyAccessor>(
        CSAppFactory::instance()->getPropertyAccessorFactory()->createPropertyAccessor(object));
}

CMDeploymentSQL* statement(const char* text) {
    auto* sql = new CMDeploymentSQL();
    sql->sqlText = text;
    return sql;
}

class LiveColumn : public CMDynamicColumn, private Counted {};

TEST(DeploymentFormAccessorTest, StatementListInsertsAppendsAndRemovesWithoutDeleting) {
    CMDeploymentForm form;
    auto accessor = accessorFor(&form);
    ASSERT_NE(dynamic_cast<CSDeploymentFormPropertyAccessor*>(accessor.get()), nullptr);
    accessor->beginWrite();
    accessor->insertObject(0, statement("second"), -1);
    accessor->insertObject(0, statement("first"), 0);
    accessor->insertObject(0, statement("third"), 2);
    CMDynamicColumn notAStatement;
    accessor->insertObject(0, &notAStatement, -1);
    accessor->insertObject(0, nullptr, -1);
    EXPECT_EQ(notAStatement.getLockOwner(), &notAStatement);
    ASSERT_EQ(accessor->getCount(0), 3);
    const char* const order[] = {"first", "second", "third"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(static_cast<CMDeploymentSQL*>(accessor->getObject(0, i))->sqlText, order[i]) << i;
    EXPECT_THROW(accessor->getObject(0, 3), std::out_of_range);
    EXPECT_THROW(accessor->getObject(0, -1), std::out_of_range);
    CMDeploymentSQL* stray = statement("stray");
    EXPECT_THROW(accessor->insertObject(0, stray, 5), std::out_of_range);
    EXPECT_EQ(stray->getLockOwner(), stray);
    delete stray;

    std::unique_ptr<CMObject> taken(accessor->getObject(0, 1));
    accessor->removeObjectAt(0, 1);
    EXPECT_EQ(accessor->getCount(0), 2);
    EXPECT_EQ(static_cast<CMDeploymentSQL*>(taken.get())->sqlText, "second");
    EXPECT_THROW(accessor->removeObjectAt(0, 2), std::out_of_range);
    EXPECT_EQ(accessor->getCount(0), 2);
    accessor->endLock();
}

TEST(DeploymentFormAccessorTest, SwitchTargetProgressAndCounters) {
    CMDeploymentForm form;
    auto accessor = accessorFor(&form);
    accessor->beginWrite();
    accessor->setBool(1, true, -1);
    accessor->setDouble(3, 42.5, -1);
    for (int id = 4; id <= 7; ++id) accessor->setInt(id, id * 10, -1);
    // Ids the accessor does not serve: ignored on write, empty on read.
    accessor->setBool(0, true, -1);
    accessor->setInt(3, 9, -1);
    accessor->setInt(8, 9, -1);
    accessor->setDouble(4, 9.0, -1);
    EXPECT_TRUE(accessor->getBool(1, -1));
    EXPECT_FALSE(accessor->getBool(0, -1));
    EXPECT_DOUBLE_EQ(accessor->getDouble(3, -1), 42.5);
    EXPECT_DOUBLE_EQ(accessor->getDouble(4, -1), 0.0);
    for (int id = 4; id <= 7; ++id) EXPECT_EQ(accessor->getInt(id, -1), id * 10);
    EXPECT_EQ(accessor->getInt(3, -1), 0);
    EXPECT_EQ(accessor->getInt(8, -1), 0);
    EXPECT_EQ(accessor->getCount(1), 0);
    EXPECT_EQ(form.statementsPerBatch, 100);  // not served

    // The target is a reference into another tree: it keeps its own lock owner.
    CountedObject schema("public");
    accessor->setObject(2, &schema, -1);
    EXPECT_EQ(accessor->getObject(2, -1), &schema);
    EXPECT_EQ(schema.getLockOwner(), &schema);
    CMDeploymentSQL notABase;
    accessor->setObject(2, &notABase, -1);
    EXPECT_EQ(accessor->getObject(2, -1), nullptr);
    EXPECT_EQ(accessor->getObject(5, -1), nullptr);
    accessor->endLock();
}

class DynamicColumnListTest : public LiveObjectTest {};

TEST_F(DynamicColumnListTest, AccessorInsertsAndRefusesOtherObjects) {
    CMDynamicColumnList list;
    auto accessor = accessorFor(&list);
    ASSERT_NE(dynamic_cast<CSDynamicColumnListPropertyAccessor*>(accessor.get()), nullptr);
    accessor->beginWrite();
    auto* a = new LiveColumn();
    auto* b = new LiveColumn();
    auto* c = new LiveColumn();
    accessor->insertObject(0, b, -1);
    accessor->insertObject(0, a, 0);
    accessor->insertObject(0, c, 2);
    CMDeploymentSQL notAColumn;
    accessor->insertObject(0, &notAColumn, -1);
    accessor->insertObject(0, nullptr, -1);
    LiveColumn outsider;
    accessor->insertObject(1, &outsider, -1);  // id not served
    EXPECT_THROW(accessor->insertObject(0, &outsider, 4), std::out_of_range);
    EXPECT_THROW(accessor->insertObject(0, &outsider, -2), std::out_of_range);
    EXPECT_EQ(outsider.getLockOwner(), &outsider);
    ASSERT_EQ(accessor->getCount(0), 3);
    EXPECT_EQ(accessor->getCount(1), 0);
    EXPECT_EQ(accessor->getObject(0, 0), a);
    EXPECT_EQ(accessor->getObject(0, 1), b);
    EXPECT_EQ(accessor->getObject(0, 2), c);
    EXPECT_EQ(accessor->getObject(1, 0), nullptr);
    EXPECT_THROW(accessor->getObject(0, 3), std::out_of_range);
    accessor->endLock();
}

TEST_F(DynamicColumnListTest, RemoveLeavesTheColumnAliveClearDeletesAll) {
    CMDynamicColumnList list;
    auto* kept = new LiveColumn();
    list.append(kept);
    kept->getNestedList()->append(new LiveColumn());
    list.append(new LiveColumn());
    auto accessor = accessorFor(&list);
    accessor->beginWrite();
    accessor->removeObject(0, kept);
    EXPECT_EQ(accessor->getCount(0), 1);
    EXPECT_EQ(LiveObjects::count, 3);
    CMDynamicColumnList other;
    other.append(kept);  // a removed column can go to another list, which owns it from then on

    accessor->removeAllObjects(0);
    EXPECT_EQ(accessor->getCount(0), 0);
    EXPECT_EQ(LiveObjects::count, 2);
    accessor->endLock();
}

TEST_F(DynamicColumnListTest, CopyIsDeepAndIndependent) {
    CMDynamicColumn source;
    source.name = "attributes";
    source.typeCode = 9;
    source.value = "{...}";
    for (const char* name : {"colour", "size"}) {
        auto* nested = new LiveColumn();
        nested->name = name;
        source.getNestedList()->append(nested);
    }
    std::unique_ptr<CMDynamicColumn> copy(source.copy());
    EXPECT_EQ(copy->getObjectType(), ObjectType::CMDynamicColumn);
    EXPECT_EQ(copy->name, "attributes");
    EXPECT_EQ(copy->typeCode, 9);
    EXPECT_EQ(copy->value, "{...}");
    ASSERT_EQ(copy->getNestedList()->columns().count(), 2u);
    EXPECT_NE(copy->getNestedList(), source.getNestedList());
    EXPECT_NE(copy->getNestedList()->columns().at(0), source.getNestedList()->columns().at(0));
    EXPECT_EQ(copy->getNestedList()->columns().at(1)->name, "size");
    copy->getNestedList()->columns().at(0)->name = "changed";
    copy->getNestedList()->removeAll();
    EXPECT_EQ(source.getNestedList()->columns().at(0)->name, "colour");
    EXPECT_EQ(source.getNestedList()->columns().count(), 2u);
}

TEST(MongoDumpFormTest, OwnsEmptySettingsAndCopiesShareOnlyTheSource) {
    auto form = std::make_unique<CMMongoDumpForm>();
    EXPECT_EQ(form->getObjectType(), ObjectType::CMMongoDumpForm);
    CMMongoDump* dump = form->getMongoDump();
    ASSERT_NE(dump, nullptr);
    EXPECT_EQ(dump->getObjectType(), ObjectType::CMMongoDump);
    EXPECT_EQ(dump->profileName, "");
    EXPECT_EQ(dump->sourceObject, nullptr);
    EXPECT_EQ(dump->serverKind, 0);
    EXPECT_EQ(form->reset(), 0);

    CountedObject collection("people");
    dump->sourceObject = &collection;
    dump->profileName = "nightly";
    dump->flags[2] = true;
    std::unique_ptr<CMMongoDump> copy(dump->copy());
    form.reset();  // deletes its settings; the copy stands alone
    EXPECT_EQ(copy->sourceObject, &collection);
    EXPECT_EQ(copy->profileName, "nightly");
    EXPECT_TRUE(copy->flags[2]);
}

}  // namespace
}  // namespace corelline::test
