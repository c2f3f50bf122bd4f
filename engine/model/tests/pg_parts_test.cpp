// Parts of tables, views and materialized views: index entries told apart by position, exclusion elements replaced
// in place, a view's rules naming the view, deep copies of views and materialized views, value lists of keys,
// triggers and partitions with checked positions, and the start values the system-item rules rely on.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/model/CMCast_PGSQL.h"
#include "engine/model/CMForeignServer_PGSQL.h"
#include "engine/model/CMLanguage_PGSQL.h"
#include "engine/model/CMOperatorClass_PGSQL.h"
#include "engine/model/CMOperator_PGSQL.h"
#include "engine/model/tests/PgModelTree.h"

namespace corelline::test {
namespace {

using PgPartsTest = LiveObjectTest;
using Values = std::vector<std::string>;

TEST_F(PgPartsTest, IndexEntriesAreToldApartByPosition) {
    CMIndex_PGSQL index;
    auto* first = new Live<CMIndexField_PGSQL>("a");
    auto* second = new Live<CMIndexField_PGSQL>("a");
    auto* front = new Live<CMIndexField_PGSQL>("b");
    index.addField(first);
    index.insertField(second, -1);
    EXPECT_EQ(first->getUniqueIdentifier(), "a(0)");
    EXPECT_EQ(second->getUniqueIdentifier(), "a(1)");
    index.insertField(front, 0);
    EXPECT_EQ(front->getUniqueIdentifier(), "b(0)");
    EXPECT_EQ(second->getUniqueIdentifier(), "a(2)");

    // A removed entry keeps its parent link but answers its bare name; the others move up.
    index.removeField(first);
    EXPECT_EQ(first->getParent(), &index);
    EXPECT_EQ(first->getUniqueIdentifier(), "a");
    EXPECT_EQ(second->getUniqueIdentifier(), "a(1)");
    delete first;

    std::unique_ptr<CMIndex_PGSQL> copy(index.copy());
    EXPECT_EQ(copy->getFields()->at(1)->getUniqueIdentifier(), "a(1)");
    EXPECT_EQ(copy->getSubObjects().size(), 2u);
}

TEST_F(PgPartsTest, ExclusionElementsAreReplacedInPlace) {
    CMExclude_PGSQL exclude;
    auto* a = new Live<CMExcludeElement_PGSQL>("a");
    auto* b = new Live<CMExcludeElement_PGSQL>("b");
    exclude.addElement(a);
    exclude.addElement(b);

    auto* c = new Live<CMExcludeElement_PGSQL>("c");
    std::unique_ptr<CMExcludeElement_PGSQL> replaced(exclude.setElementAt(c, 1));
    EXPECT_EQ(replaced.get(), b);
    EXPECT_EQ(exclude.getElements()->items(), (std::vector<CMExcludeElement_PGSQL*>{a, c}));
    EXPECT_EQ(c->getParent(), &exclude);

    // Outside the list nothing is replaced and the element stays the caller's.
    std::unique_ptr<CMExcludeElement_PGSQL> rejected(new Live<CMExcludeElement_PGSQL>("d"));
    EXPECT_EQ(exclude.setElementAt(rejected.get(), 2), nullptr);
    EXPECT_EQ(exclude.setElementAt(rejected.get(), -1), nullptr);
    EXPECT_EQ(exclude.getElements()->count(), 2u);

    std::unique_ptr<CMExcludeElement_PGSQL> taken(exclude.removeElementAt(0));
    EXPECT_EQ(taken.get(), a);
    EXPECT_EQ(exclude.removeElementAt(1), nullptr);
    // Clearing hands every element back: the caller deletes them.
    exclude.clearElements();
    EXPECT_EQ(exclude.getElements()->count(), 0u);
    delete c;
}

TEST_F(PgPartsTest, ViewRulesNameTheView) {
    CMView_PGSQL view;
    view.name = "v";
    auto* rule = new Live<CMRule_PGSQL>("r");
    rule->tableName = "elsewhere";
    view.addRule(rule);
    EXPECT_EQ(rule->tableName, "v");
    EXPECT_EQ(rule->getParent(), &view);
    EXPECT_EQ(rule->getUniqueIdentifier(), "v.r");

    // A rule of another view is left as it is.
    CMView_PGSQL other;
    other.removeRule(rule);
    EXPECT_EQ(rule->tableName, "v");

    view.removeRule(rule);
    EXPECT_EQ(rule->tableName, "");
    EXPECT_EQ(rule->getParent(), &view);
    EXPECT_EQ(view.getRules()->count(), 0u);
    delete rule;
}

TEST_F(PgPartsTest, ViewAndMaterializedViewCopies) {
    PgChain chain(13000);
    CMVirtualGroup group;
    CMView_PGSQL view;
    view.name = "v";
    view.oid = 20000;
    view.definition = "SELECT 1";
    view.setParent(chain.schema);
    view.setVirtualGroup(&group);
    view.addRule(new Live<CMRule_PGSQL>("r1"));
    view.insertRule(new Live<CMRule_PGSQL>("r0"), 0);

    std::unique_ptr<CMView_PGSQL> viewCopy(view.copy());
    EXPECT_EQ(viewCopy->getObjectType(), ObjectType::CMView_PGSQL);
    EXPECT_EQ(viewCopy->getParent(), chain.schema);
    EXPECT_EQ(viewCopy->getVirtualGroup(), nullptr);
    EXPECT_EQ(viewCopy->definition, "SELECT 1");
    ASSERT_EQ(viewCopy->getRules()->count(), 2u);
    for (std::uint64_t i = 0; i < 2; ++i) {
        CMRule_PGSQL* copied = viewCopy->getRules()->at(i);
        EXPECT_NE(copied, view.getRules()->at(i));
        EXPECT_EQ(copied->name, view.getRules()->at(i)->name);
        EXPECT_EQ(copied->getParent(), viewCopy.get());
        EXPECT_EQ(copied->tableName, "v");
        EXPECT_EQ(copied->getVirtualGroup(), nullptr);
    }

    CMMaterializedView_PGSQL materialized;
    materialized.setVirtualGroup(&group);
    auto* index = new Live<CMIndex_PGSQL>("mv_idx");
    index->tableName = "source";
    index->addField(new Live<CMIndexField_PGSQL>("a"));
    materialized.insertIndex(index, 3);
    EXPECT_EQ(index->getParent(), &materialized);
    EXPECT_EQ(index->tableName, "source");
    std::unique_ptr<CMMaterializedView_PGSQL> materializedCopy(materialized.copy());
    EXPECT_EQ(materializedCopy->getVirtualGroup(), nullptr);
    ASSERT_EQ(materializedCopy->getIndexes()->count(), 1u);
    CMIndex_PGSQL* copiedIndex = materializedCopy->getIndexes()->at(0);
    EXPECT_NE(copiedIndex, index);
    EXPECT_EQ(copiedIndex->getParent(), materializedCopy.get());
    ASSERT_EQ(copiedIndex->getFields()->count(), 1u);
    EXPECT_EQ(copiedIndex->getFields()->at(0)->getParent(), copiedIndex);

    // Cleared indexes are the caller's: deleting the view leaves them alone.
    materialized.clearIndexes();
    EXPECT_TRUE(materialized.getSubObjects().empty());
    delete index;
}

TEST_F(PgPartsTest, ValueListsCheckEveryPosition) {
    CMPartition_PGSQL partition;
    partition.insertListValue("1", -1);
    partition.insertListValue("2", -1);
    EXPECT_EQ(partition.listValues.values(), (Values{"1", "2"}));
    partition.insertListValue("0", 0);
    partition.insertListValue("3", 99);
    EXPECT_EQ(partition.listValues.values(), (Values{"0", "1", "2", "3"}));
    EXPECT_FALSE(partition.setListValue("x", 4));
    EXPECT_FALSE(partition.setListValue("x", -1));
    EXPECT_TRUE(partition.setListValue("x", 3));
    partition.removeListValueAt(-1);
    partition.removeListValueAt(4);
    EXPECT_EQ(partition.listValues.values(), (Values{"0", "1", "2", "x"}));
    EXPECT_EQ(partition.listValues.valueAt(4), nullptr);
    EXPECT_EQ(*partition.listValues.valueAt(3), "x");

    partition.clearListValues();
    for (const char* value : {"5", "6", "5"}) {
        partition.insertListValue(value, -1);
    }
    partition.removeListValue("5");
    partition.removeListValue("7");
    EXPECT_EQ(partition.listValues.values(), (Values{"6", "5"}));

    partition.insertRangeToValue("MAXVALUE", -1);
    partition.isAttach = true;
    std::unique_ptr<CMPartition_PGSQL> copy(partition.copy());
    copy->clearRangeToValues();
    EXPECT_EQ(partition.rangeToValues.values(), (Values{"MAXVALUE"}));
    EXPECT_TRUE(copy->isAttach);

    CMPrimaryKey_PGSQL key;
    for (const char* name : {"a", "b", "a"}) {
        key.addFieldName(name);
    }
    key.removeFieldName("a");
    key.removeFieldNameAt(-1);
    key.removeFieldNameAt(2);
    EXPECT_EQ(key.fieldNames.values(), (Values{"b", "a"}));
    key.insertFieldName("c", 1);
    EXPECT_EQ(key.fieldNames.values(), (Values{"b", "c", "a"}));

    CMForeignKey_PGSQL foreignKey;
    foreignKey.addReferencedFieldName("id");
    std::unique_ptr<CMForeignKey_PGSQL> foreignKeyCopy(foreignKey.copy());
    foreignKeyCopy->addReferencedFieldName("code");
    EXPECT_EQ(foreignKey.referencedFieldNames.values(), (Values{"id"}));

    CMTrigger_PGSQL trigger;
    trigger.addUpdateColumn("a");
    std::unique_ptr<CMTrigger_PGSQL> triggerCopy(trigger.copy());
    triggerCopy->clearUpdateColumns();
    EXPECT_EQ(trigger.updateColumns.values(), (Values{"a"}));
}

TEST_F(PgPartsTest, ColumnOptionsAreCopiedAndHandedBack) {
    CMTableField_PGSQL field;
    for (const char* key : {"a", "b"}) {
        auto* option = new CMKeyValuePair;
        option->key = key;
        option->value = std::string(key) + "!";
        field.insertForeignOption(option, -1);
    }
    std::unique_ptr<CMTableField_PGSQL> copy(field.copy());
    // Records taken out belong to the caller: deleting them leaves the copy's records intact.
    std::unique_ptr<CMKeyValuePair> removed(field.getForeignOptions()->at(0));
    field.removeForeignOption(removed.get());
    std::unique_ptr<CMKeyValuePair> taken(field.removeForeignOptionAt(0));
    EXPECT_EQ(field.removeForeignOptionAt(0), nullptr);
    removed.reset();
    taken.reset();
    ASSERT_EQ(copy->getForeignOptions()->count(), 2u);
    EXPECT_EQ(copy->getForeignOptions()->at(0)->key, "a");
    EXPECT_EQ(copy->getForeignOptions()->at(1)->value, "b!");
}

TEST_F(PgPartsTest, CopiesKeepCodeNamesAndParentAndTheVirtualGroupByClass) {
    // Parts of tables and indexes stay in their source's virtual group when copied; rules, views, materialized
    // views and checks, and the holders' definition copies, start without one.
    PgChain chain;
    CMVirtualGroup group;
    struct Case {
        std::string kind;
        std::function<CMBase*()> make;
        bool keepsGroup;
    };
    const Case cases[] = {
        {"table", [] { return new CMTablePartitioned_PGSQL; }, true},
        {"column", [] { return new CMTableField_PGSQL; }, true},
        {"index", [] { return new CMIndex_PGSQL; }, true},
        {"index entry", [] { return new CMIndexField_PGSQL; }, true},
        {"primary key", [] { return new CMPrimaryKey_PGSQL; }, true},
        {"unique", [] { return new CMUnique_PGSQL; }, true},
        {"foreign key", [] { return new CMForeignKey_PGSQL; }, true},
        {"exclude", [] { return new CMExclude_PGSQL; }, true},
        {"exclude element", [] { return new CMExcludeElement_PGSQL; }, true},
        {"trigger", [] { return new CMTrigger_PGSQL; }, true},
        {"partition key", [] { return new CMTablePartitionKey_PGSQL; }, true},
        {"partition", [] { return new CMPartition_PGSQL; }, true},
        {"rule", [] { return new CMRule_PGSQL; }, false},
        {"check", [] { return new CMCheck_PGSQL; }, false},
        {"view", [] { return new CMView_PGSQL; }, false},
        {"materialized view", [] { return new CMMaterializedView_PGSQL; }, false},
        {"schema", [] { return new CMSchema_PGSQL; }, false},
        {"database", [] { return new CMCatalog_PGSQL; }, false},
        {"server", [] { return new CMServer_PGSQL; }, false},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CMBase> source(c.make());
        source->name = "now";
        source->oldName = "before";
        source->setParent(chain.schema);
        source->setVirtualGroup(&group);
        std::unique_ptr<CMBase> copy(source->copy());
        ASSERT_NE(copy, nullptr) << c.kind;
        EXPECT_NE(copy.get(), source.get()) << c.kind;
        EXPECT_EQ(copy->getObjectType(), source->getObjectType()) << c.kind;
        EXPECT_EQ(copy->name, "now") << c.kind;
        EXPECT_EQ(copy->getParent(), chain.schema) << c.kind;
        EXPECT_EQ(copy->getVirtualGroup(), c.keepsGroup ? &group : nullptr) << c.kind;
        EXPECT_EQ(copy->getLockOwner(), copy.get()) << c.kind;
        // The server copy is a connection definition: the name on the server is not carried over.
        EXPECT_EQ(copy->oldName, c.kind == "server" ? "" : "before") << c.kind;
    }
    // None of the copies entered the schema's lists.
    EXPECT_TRUE(chain.schema->getSubObjects().empty());
}

TEST_F(PgPartsTest, StartValuesThatMeanNotSet) {
    // -1 marks an integer option that is not set; the generators leave such options out. Flags that start true
    // are the ones whose false value writes a clause (NOT NULL, DISABLE, ALLOW_CONNECTIONS false ...).
    CMTableField_PGSQL field;
    EXPECT_TRUE(field.isDomain);
    EXPECT_TRUE(field.isNullable);
    EXPECT_EQ(field.length, -1);
    EXPECT_EQ(field.ordinalPosition, -1);
    EXPECT_FALSE(field.identityNoMinimum);
    EXPECT_FALSE(field.identityNoMaximum);
    EXPECT_EQ(field.getForeignOptions()->count(), 0u);

    CMIndex_PGSQL index;
    EXPECT_EQ(index.indexMethod, IndexMethodNone);
    EXPECT_EQ(index.fillFactor, -1);
    EXPECT_EQ(index.pagesPerRange, -1);
    EXPECT_EQ(index.ginPendingListLimit, -1);
    EXPECT_TRUE(index.getSubObjects().empty());

    CMPrimaryKey_PGSQL primaryKey;
    CMUnique_PGSQL unique;
    for (const CMKeyConstraint_PGSQL* key :
         {static_cast<CMKeyConstraint_PGSQL*>(&primaryKey), static_cast<CMKeyConstraint_PGSQL*>(&unique)}) {
        EXPECT_TRUE(key->fieldNames.empty());
        EXPECT_EQ(key->fillFactor, -1);
        EXPECT_EQ(key->tablespace, "");
        EXPECT_FALSE(key->isDeferrable);
        EXPECT_FALSE(key->isDeferred);
    }
    CMExclude_PGSQL exclude;
    EXPECT_EQ(exclude.indexMethod, IndexMethodNone);
    EXPECT_EQ(exclude.fillFactor, -1);

    CMTable_PGSQL table;
    EXPECT_EQ(table.getObjectType(), ObjectType::CMTable_PGSQL);
    EXPECT_EQ(table.fillFactor, -1);
    EXPECT_EQ(table.partitionStrategy, CMTable_PGSQL::PartitionNone);
    EXPECT_EQ(table.getPrimaryKey(), nullptr);

    CMTrigger_PGSQL trigger;
    EXPECT_TRUE(trigger.isEnabled);
    EXPECT_EQ(trigger.tableType, CMTrigger_PGSQL::TableTypeTable);
    EXPECT_FALSE(trigger.isEventInsert || trigger.isEventDelete || trigger.isEventUpdate || trigger.isEventTruncate);
    CMRule_PGSQL rule;
    EXPECT_TRUE(rule.isEnabled);
    EXPECT_FALSE(rule.isInstead);

    CMCatalog_PGSQL database;
    EXPECT_TRUE(database.allowsConnections);
    EXPECT_FALSE(database.isTemplate);
    EXPECT_EQ(database.connectionLimit, 0);
    EXPECT_EQ(database.encoding, 0);

    CMPartition_PGSQL partition;
    EXPECT_FALSE(partition.isAttach);
    CMMaterializedView_PGSQL materialized;
    EXPECT_FALSE(materialized.isWithData);
    EXPECT_EQ(materialized.fillFactor, "");
}

TEST_F(PgPartsTest, UnknownOidsStartWithAllBitsSet) {
    // The OID a class starts with decides whether a new object can count as built in.
    struct Case {
        std::string kind;
        std::function<std::uint32_t()> startOid;
    };
    const Case cases[] = {
        {"database", [] { return CMCatalog_PGSQL().oid; }},
        {"schema", [] { return CMSchema_PGSQL().oid; }},
        {"index", [] { return CMIndex_PGSQL().oid; }},
        {"user", [] { return CMUser_PGSQL().oid; }},
        {"language", [] { return CMLanguage_PGSQL().oid; }},
        {"operator", [] { return CMOperator_PGSQL().oid; }},
        {"operator class", [] { return CMOperatorClass_PGSQL().oid; }},
        {"cast", [] { return CMCast_PGSQL().oid; }},
        {"foreign server", [] { return CMForeignServer_PGSQL().oid; }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.startOid(), 0xFFFFFFFFu) << c.kind;
    }
}

}  // namespace
}  // namespace corelline::test
