// Tables: the deep copy with all parts (into the table class, keeping the kind's code), the order of sub-objects,
// checked list positions, the primary key slot, and finding columns and triggers by the holder's case rule.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/model/tests/PgModelTree.h"
#include "engine/runtime/ObjectTypes.h"

namespace corelline::test {
namespace {

using PgTableTest = LiveObjectTest;

CMKeyValuePair* option(const std::string& key, const std::string& value) {
    auto* pair = new CMKeyValuePair;
    pair->key = key;
    pair->value = value;
    return pair;
}

// A foreign table with one part of every kind, each part counted.
CMTable_PGSQL* makeFullTable(CMBase* parent, CMVirtualGroup* group) {
    auto* table = new Live<CMTableForeign_PGSQL>("orders");
    table->setParent(parent);
    table->setVirtualGroup(group);
    table->oid = 16400;
    table->owner = "alice";
    table->inherits.addValue("\"public\".\"base\"");
    table->partitionInValues.addValue("1");
    table->foreignServer = "remote";

    auto* field = new Live<CMTableField_PGSQL>("id");
    field->insertForeignOption(option("column_name", "ID"), -1);
    table->insertField(field, -1);
    auto* index = new Live<CMIndex_PGSQL>("orders_idx");
    index->addField(new Live<CMIndexField_PGSQL>("id"));
    index->addField(new Live<CMIndexField_PGSQL>("lower(name)"));
    table->insertIndex(index, -1);
    auto* trigger = new Live<CMTrigger_PGSQL>("audit");
    trigger->addUpdateColumn("id");
    table->insertTrigger(trigger, -1);
    auto* foreignKey = new Live<CMForeignKey_PGSQL>("orders_fk");
    foreignKey->addFieldName("customer");
    foreignKey->addReferencedFieldName("id");
    table->insertForeignKey(foreignKey, -1);
    table->insertUnique(new Live<CMUnique_PGSQL>("orders_uq"), -1);
    table->insertCheck(new Live<CMCheck_PGSQL>("orders_ck"), -1);
    auto* exclude = new Live<CMExclude_PGSQL>("orders_ex");
    exclude->addElement(new Live<CMExcludeElement_PGSQL>("during"));
    table->insertExclude(exclude, -1);
    table->insertRule(new Live<CMRule_PGSQL>("orders_rule"), -1);
    table->setPrimaryKey(new Live<CMPrimaryKey_PGSQL>("orders_pkey"));
    table->insertForeignOption(option("schema_name", "sales"), -1);
    table->insertPartitionKey(new Live<CMTablePartitionKey_PGSQL>("region"), -1);
    auto* partition = new Live<CMPartition_PGSQL>("orders_eu");
    partition->insertListValue("eu", -1);
    table->insertPartition(partition, -1);
    return table;
}

// Every part of the copy is a new object of the same class and names, whose parent is the copy's owner.
template <class T>
void expectCopiedList(const COReadableList<T*>& source, const COReadableList<T*>& copy, const CMBase* owner) {
    ASSERT_EQ(copy.count(), source.count());
    for (std::uint64_t i = 0; i < source.count(); ++i) {
        EXPECT_NE(copy.at(i), source.at(i));
        EXPECT_EQ(typeid(*copy.at(i)), typeid(T)) << source.at(i)->name;
        EXPECT_EQ(copy.at(i)->name, source.at(i)->name);
        EXPECT_EQ(copy.at(i)->getParent(), owner) << source.at(i)->name;
    }
}

TEST_F(PgTableTest, DeepCopyKeepsTheKindsCodeAndSharesNoPart) {
    PgChain chain;
    CMVirtualGroup group;
    CMTable_PGSQL* source = makeFullTable(chain.schema, &group);
    const int partsOfOneTable = LiveObjects::count;

    std::unique_ptr<CMTable_PGSQL> copy(source->copy());
    EXPECT_EQ(LiveObjects::count, partsOfOneTable);  // copies are plain model objects, not counted ones
    EXPECT_EQ(typeid(*copy), typeid(CMTable_PGSQL));
    EXPECT_EQ(copy->getObjectType(), ObjectType::CMTableForeign_PGSQL);
    EXPECT_EQ(copy->getParent(), chain.schema);
    EXPECT_EQ(copy->getVirtualGroup(), &group);
    EXPECT_EQ(chain.schema->getTables()->count(), 0u);
    EXPECT_EQ(copy->oid, 16400);
    EXPECT_EQ(copy->owner, "alice");
    EXPECT_EQ(copy->foreignServer, "remote");
    EXPECT_EQ(copy->inherits, source->inherits);
    EXPECT_EQ(copy->partitionInValues, source->partitionInValues);

    expectCopiedList(*source->getFields(), *copy->getFields(), copy.get());
    expectCopiedList(*source->getIndexes(), *copy->getIndexes(), copy.get());
    expectCopiedList(*source->getTriggers(), *copy->getTriggers(), copy.get());
    expectCopiedList(*source->getForeignKeys(), *copy->getForeignKeys(), copy.get());
    expectCopiedList(*source->getUniques(), *copy->getUniques(), copy.get());
    expectCopiedList(*source->getChecks(), *copy->getChecks(), copy.get());
    expectCopiedList(*source->getExcludes(), *copy->getExcludes(), copy.get());
    expectCopiedList(*source->getRules(), *copy->getRules(), copy.get());
    expectCopiedList(*source->getPartitionKeys(), *copy->getPartitionKeys(), copy.get());
    expectCopiedList(*source->getPartitions(), *copy->getPartitions(), copy.get());
    ASSERT_NE(copy->getPrimaryKey(), nullptr);
    EXPECT_NE(copy->getPrimaryKey(), source->getPrimaryKey());
    EXPECT_EQ(copy->getPrimaryKey()->getParent(), copy.get());
    // Parts of parts are copied too and hang under the copied parts.
    CMIndex_PGSQL* copiedIndex = copy->getIndexes()->at(0);
    expectCopiedList(*source->getIndexes()->at(0)->getFields(), *copiedIndex->getFields(), copiedIndex);
    CMExclude_PGSQL* copiedExclude = copy->getExcludes()->at(0);
    expectCopiedList(*source->getExcludes()->at(0)->getElements(), *copiedExclude->getElements(), copiedExclude);
    // Option records are new records with the same key and value.
    ASSERT_EQ(copy->getForeignOptions()->count(), 1u);
    EXPECT_NE(copy->getForeignOptions()->at(0), source->getForeignOptions()->at(0));
    EXPECT_EQ(copy->getForeignOptions()->at(0)->key, "schema_name");
    EXPECT_EQ(copy->getForeignOptions()->at(0)->getObjectType(), ObjectType::CMKeyValuePair);
    ASSERT_EQ(copy->getFields()->at(0)->getForeignOptions()->count(), 1u);
    EXPECT_NE(copy->getFields()->at(0)->getForeignOptions()->at(0),
              source->getFields()->at(0)->getForeignOptions()->at(0));

    // Deleting the source deletes exactly its own parts and leaves the copy whole.
    delete source;
    EXPECT_EQ(LiveObjects::count, 0);
    EXPECT_EQ(copy->getFields()->at(0)->getForeignOptions()->at(0)->value, "ID");
    EXPECT_EQ(copiedIndex->getFields()->at(1)->getUniqueIdentifier(), "lower(name)(1)");
    EXPECT_EQ(copy->getTriggers()->at(0)->updateColumns.values(), (std::vector<std::string>{"id"}));
    EXPECT_EQ(copy->getForeignKeys()->at(0)->referencedFieldNames.values(), (std::vector<std::string>{"id"}));
    EXPECT_EQ(copy->getPartitions()->at(0)->listValues.values(), (std::vector<std::string>{"eu"}));

    // The copy of the copy is as whole.
    std::unique_ptr<CMTable_PGSQL> second(copy->copy());
    EXPECT_EQ(second->getSubObjects().size(), copy->getSubObjects().size());
}

TEST_F(PgTableTest, SubObjectsEndWithThePrimaryKeyAndLeaveOutPartitionKeysAndOptions) {
    CMTable_PGSQL table;
    auto* a = new Live<CMTableField_PGSQL>("a");
    auto* b = new Live<CMTableField_PGSQL>("b");
    auto* key = new Live<CMPrimaryKey_PGSQL>("pk");
    auto* partition = new Live<CMPartition_PGSQL>("p1");
    table.setPrimaryKey(key);
    table.insertField(a, -1);
    table.insertPartitionKey(new Live<CMTablePartitionKey_PGSQL>("a"), -1);
    table.insertField(b, -1);
    table.insertForeignOption(option("k", "v"), -1);
    table.insertPartition(partition, -1);
    EXPECT_EQ(table.getSubObjects(), (std::vector<CMObject*>{a, b, partition, key}));
}

TEST_F(PgTableTest, ListPositionsAreChecked) {
    CMTable_PGSQL table;
    auto* first = new Live<CMTableField_PGSQL>("first");
    auto* second = new Live<CMTableField_PGSQL>("second");
    auto* third = new Live<CMTableField_PGSQL>("third");
    auto* front = new Live<CMTableField_PGSQL>("front");
    auto* pastEnd = new Live<CMTableField_PGSQL>("past end");
    table.insertField(first, -1);
    table.insertField(second, -1);
    table.insertField(third, -1);
    table.insertField(front, 0);
    table.insertField(pastEnd, 42);
    EXPECT_EQ(table.getFields()->items(), (std::vector<CMTableField_PGSQL*>{front, first, second, third, pastEnd}));
    EXPECT_EQ(pastEnd->getParent(), &table);

    // Positions outside the list take nothing out.
    EXPECT_EQ(table.removeFieldAt(-1), nullptr);
    EXPECT_EQ(table.removeFieldAt(5), nullptr);
    EXPECT_EQ(table.getFields()->count(), 5u);
    EXPECT_EQ(listElementAt(*table.getFields(), 5), nullptr);
    EXPECT_EQ(listElementAt(*table.getFields(), -1), nullptr);
    EXPECT_EQ(listElementAt(*table.getFields(), 4), pastEnd);

    // Taken-out parts belong to the caller and outlive the table; a part not in the list changes nothing.
    std::unique_ptr<CMTableField_PGSQL> taken(table.removeFieldAt(0));
    EXPECT_EQ(taken.get(), front);
    std::unique_ptr<CMTableField_PGSQL> removed(second);
    table.removeField(second);
    table.removeField(second);
    EXPECT_EQ(table.getFields()->items(), (std::vector<CMTableField_PGSQL*>{first, third, pastEnd}));

    auto* record = option("k", "v");
    table.insertForeignOption(record, 3);
    std::unique_ptr<CMKeyValuePair> takenRecord(table.removeForeignOptionAt(0));
    EXPECT_EQ(takenRecord.get(), record);
    EXPECT_EQ(table.removeForeignOptionAt(0), nullptr);
}

TEST_F(PgTableTest, PrimaryKeySlotHandsBackTheFormerKey) {
    CMTable_PGSQL table;
    auto* first = new Live<CMPrimaryKey_PGSQL>("first");
    EXPECT_EQ(table.setPrimaryKey(first), nullptr);
    EXPECT_EQ(first->getParent(), &table);
    EXPECT_EQ(table.setPrimaryKey(first), nullptr);  // the same key again changes nothing

    auto* second = new Live<CMPrimaryKey_PGSQL>("second");
    std::unique_ptr<CMPrimaryKey_PGSQL> former(table.setPrimaryKey(second));
    EXPECT_EQ(former.get(), first);
    EXPECT_EQ(table.getPrimaryKey(), second);

    std::unique_ptr<CMPrimaryKey_PGSQL> cleared(table.setPrimaryKey(nullptr));
    EXPECT_EQ(cleared.get(), second);
    EXPECT_EQ(table.getPrimaryKey(), nullptr);
    EXPECT_EQ(table.clearPrimaryKey(), nullptr);
    EXPECT_TRUE(table.getSubObjects().empty());
}

TEST_F(PgTableTest, FindFieldAndTriggerFollowTheHolderCaseRule) {
    // A holder whose children compare without regard to case.
    class CaseBlindSchema : public CMSchema_PGSQL {
    public:
        bool isCaseSensitive() const override { return false; }
    };
    CMSchema_PGSQL exactSchema;
    CaseBlindSchema blindSchema;
    CMBase notAHolder(1);
    struct Case {
        CMBase* parent;
        bool caseSensitive;
    };
    for (const Case& c :
         {Case{&exactSchema, true}, Case{&blindSchema, false}, Case{nullptr, true}, Case{&notAHolder, true}}) {
        CMTable_PGSQL table;
        table.setParent(c.parent);
        EXPECT_EQ(table.findField("Id"), nullptr);  // nothing to find yet
        auto* field = new CMTableField_PGSQL;
        field->name = "id";
        table.insertField(field, -1);
        auto* trigger = new CMTrigger_PGSQL;
        trigger->name = "audit";
        trigger->tableName = "orders";
        table.insertTrigger(trigger, -1);
        EXPECT_EQ(table.findField("id"), field);
        EXPECT_EQ(table.findField("ID"), c.caseSensitive ? nullptr : field);
        EXPECT_EQ(table.findTrigger("orders.audit"), trigger);
        EXPECT_EQ(table.findTrigger("Orders.Audit"), c.caseSensitive ? nullptr : trigger);
        EXPECT_EQ(table.findField("name"), nullptr);
    }
}

}  // namespace
}  // namespace corelline::test
