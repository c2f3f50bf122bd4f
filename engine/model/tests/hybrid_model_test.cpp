// Hybrid model: the reading and writing rules of conditional properties, ownership of the owned lists, copies that
// share nothing owned with their source, and the option pairs that outlive the table they came from.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/model/CMHybridFunction.h"
#include "engine/model/CMHybridIndex.h"
#include "engine/model/CMHybridTable.h"
#include "engine/model/CMHybridTableField.h"
#include "engine/model/CMHybridTablePartition.h"
#include "engine/model/CMHybridView.h"
#include "engine/model/CMVirtualGroup.h"
#include "engine/model/tests/Counted.h"
#include "engine/objects/CSObjectFactory.h"
#include "engine/runtime/ObjectTypes.h"

namespace corelline::test {
namespace {

// Test objects that count how many of them live; their copies count too.
class CountedIndexField : public CMHybridIndexField, private Counted {
public:
    explicit CountedIndexField(std::string fieldName) { name = std::move(fieldName); }
    CountedIndexField* copy() const override { return new CountedIndexField(*this); }
};

class CountedPartition : public CMHybridTablePartition, private Counted {
public:
    explicit CountedPartition(std::string partitionName) { name = std::move(partitionName); }
    CountedPartition* copy() const override { return new CountedPartition(*this); }
};

class CountedTrigger : public CMHybridTrigger, private Counted {
public:
    CountedTrigger* copy() const override { return new CountedTrigger(*this); }
};

class CountedFunctionParam : public CMFunctionParam, private Counted {
public:
    explicit CountedFunctionParam(std::string parameterName) { name = std::move(parameterName); }
    CountedFunctionParam* copy() const override { return new CountedFunctionParam(*this); }
};

class HybridTest : public ::testing::Test {
protected:
    void SetUp() override { LiveObjects::count = 0; }
    void TearDown() override { EXPECT_EQ(LiveObjects::count, 0) << "objects leaked or deleted twice"; }
};

// ---- Reading and writing rules, from one table of cases ----

struct Write {
    CMHybridKindSet kinds;
    std::string value;
};

struct ReadCase {
    const char* what;
    std::vector<Write> writes;
    std::int32_t kind;
    bool found;
    std::string value;
};

const CMHybridKindSet kRelationalButSQLite{1, 2, 3, 5, 6};

class HybridReadRule : public ::testing::TestWithParam<ReadCase> {};

TEST_P(HybridReadRule, FirstEntryInKindSetOrderThatHoldsTheKindDecides) {
    const ReadCase& c = GetParam();
    CMHybridTable table;
    for (const Write& write : c.writes) {
        table.setComment(write.kinds, write.value);
    }
    table.setCurrentKind(c.kind);
    EXPECT_EQ(table.hasComment(), c.found);
    EXPECT_EQ(table.getComment(), c.value);
    table.resetCurrentKind();
    EXPECT_FALSE(table.hasComment()) << "no kind set holds kind 0";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HybridReadRule,
    ::testing::Values(
        ReadCase{"shared value, PostgreSQL", {{kRelationalButSQLite, "c"}}, 2, true, "c"},
        ReadCase{"shared value, SQL Server", {{kRelationalButSQLite, "c"}}, 5, true, "c"},
        ReadCase{"shared value, not SQLite", {{kRelationalButSQLite, "c"}}, 4, false, ""},
        ReadCase{"shared value, not MongoDB", {{kRelationalButSQLite, "c"}}, 8, false, ""},
        ReadCase{"empty map gives the default", {}, 2, false, ""},
        ReadCase{"{1, 2} sorts before {2}", {{{2}, "pg"}, {{1, 2}, "both"}}, 2, true, "both"},
        ReadCase{"{1, 2} for MySQL", {{{2}, "pg"}, {{1, 2}, "both"}}, 1, true, "both"},
        ReadCase{"a later {2} does not win", {{kRelationalButSQLite, "shared"}, {{2}, "pg"}}, 2, true, "shared"},
        ReadCase{"same set twice keeps the last", {{{2}, "first"}, {{2}, "second"}}, 2, true, "second"},
        ReadCase{"{2} before {2, 3}", {{{2, 3}, "pg+ora"}, {{2}, "pg"}}, 2, true, "pg"},
        ReadCase{"{2, 5} for SQL Server", {{{2}, "pg"}, {{2, 5}, "pg+ms"}}, 5, true, "pg+ms"},
        ReadCase{"all relational before all but SQLite",
                 {{kRelationalButSQLite, "no-sqlite"}, {{1, 2, 3, 4, 5, 6}, "all"}},
                 2,
                 true,
                 "all"}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return "case" + std::to_string(info.index); });

TEST(HybridProperty, EntriesStandInKindSetOrderAndAReadChangesNothing) {
    CMHybridProperty<int> property;
    for (const CMHybridKindSet& kinds :
         {CMHybridKindSet{2, 5}, {2}, {1, 2, 6}, {2, 3}, {1, 2, 3, 5, 6}, {1, 2, 3, 4, 5, 6}}) {
        property.set(kinds, static_cast<int>(kinds.size()));
    }
    std::vector<CMHybridKindSet> order;
    for (const auto& [kinds, value] : property.entries()) {
        order.push_back(kinds);
    }
    EXPECT_EQ(order,
              (std::vector<CMHybridKindSet>{{1, 2, 3, 4, 5, 6}, {1, 2, 3, 5, 6}, {1, 2, 6}, {2}, {2, 3}, {2, 5}}));

    CMHybridProperty<int> empty;
    EXPECT_EQ(empty.get(2), 0);
    EXPECT_FALSE(empty.has(2));
    EXPECT_TRUE(empty.empty());
}

TEST(HybridProperty, SingleKindSetterWritesExactlyThatSet) {
    CMHybridTableField field;
    field.setComment(kRelationalButSQLite, "shared");
    field.setComment(2, "pg");
    field.setCurrentKind(2);
    EXPECT_EQ(field.getComment(), "shared");
    field.setCurrentKind(6);
    EXPECT_EQ(field.getComment(), "shared");
    field.setComment({6}, "maria");
    EXPECT_EQ(field.getComment(), "shared") << "{1, 2, 3, 5, 6} still sorts before {6}";
}

// ---- Owned lists: every object deleted exactly once ----

TEST_F(HybridTest, ReplacingAListDeletesWhatNoListHoldsAnyMore) {
    auto index = std::make_unique<CMHybridIndex>();
    auto* a = new CountedIndexField("a");
    auto* b = new CountedIndexField("b");
    index->setFields({1, 2, 3, 4, 5, 6, 8}, {a, b});
    index->setFields(2, {b});                                                  // b now also under {2}
    index->setFields({1, 2, 3, 4, 5, 6, 8}, {new CountedIndexField("c"), a});  // b still under {2}, a kept
    EXPECT_EQ(LiveObjects::count, 3);
    index->setFields(2, {});  // b is held nowhere now
    EXPECT_EQ(LiveObjects::count, 2);

    index->setCurrentKind(8);
    ASSERT_EQ(index->getFields().size(), 2u);
    EXPECT_EQ(index->getFields()[0]->name, "c");
    EXPECT_EQ(index->getFields()[1]->name, "a");
}

TEST_F(HybridTest, AnObjectHeldUnderTwoSetsOrTwiceInOneListIsDeletedOnceAndCopiedOnce) {
    auto* shared = new CountedIndexField("shared");
    auto index = std::make_unique<CMHybridIndex>();
    index->setFields({1, 2}, {shared, shared, nullptr});
    index->setFields(5, {shared});
    ASSERT_EQ(LiveObjects::count, 1);

    std::unique_ptr<CMHybridIndex> copy(index->copy());
    EXPECT_EQ(LiveObjects::count, 2) << "one copy for the one object";
    copy->setCurrentKind(1);
    CMHybridIndex::FieldList underOneTwo = copy->getFields();
    copy->setCurrentKind(5);
    CMHybridIndex::FieldList underFive = copy->getFields();
    ASSERT_EQ(underOneTwo.size(), 3u);
    EXPECT_NE(underOneTwo[0], shared);
    EXPECT_EQ(underOneTwo[0], underOneTwo[1]);
    EXPECT_EQ(underOneTwo[2], nullptr);
    EXPECT_EQ(underFive, CMHybridIndex::FieldList{underOneTwo[0]});

    index.reset();
    EXPECT_EQ(LiveObjects::count, 1);
    copy.reset();
}

TEST_F(HybridTest, DeletingAnIndexDeletesTheFieldsOfEveryEntry) {
    auto index = std::make_unique<CMHybridIndex>();
    index->setFields({1, 2, 3, 4, 5, 6, 8}, {new CountedIndexField("a"), new CountedIndexField("b")});
    index->setFields(2, {new CountedIndexField("c")});
    EXPECT_EQ(LiveObjects::count, 3);
    index.reset();  // TearDown checks that all three are gone
}

TEST_F(HybridTest, PartitionAndFunctionDeleteTheChildrenOfEveryKindSet) {
    auto partition = std::make_unique<CMHybridTablePartition>();
    partition->setChildren({2}, {new CountedPartition("p1"), new CountedPartition("p2")});
    partition->setChildren({1, 6}, {new CountedPartition("p3")});
    auto* grandChild = new CountedPartition("g");
    partition->setCurrentKind(2);
    partition->getChildren()[0]->setChildren(2, {grandChild});
    EXPECT_EQ(LiveObjects::count, 4);

    std::unique_ptr<CMHybridTablePartition> copy(partition->copy());
    EXPECT_EQ(LiveObjects::count, 8) << "children and grandchildren are copied";
    partition.reset();
    EXPECT_EQ(LiveObjects::count, 4);
    copy->setCurrentKind(2);
    ASSERT_EQ(copy->getChildren().size(), 2u);
    copy->getChildren()[0]->setCurrentKind(2);
    EXPECT_EQ(copy->getChildren()[0]->getChildren()[0]->name, "g");
    copy.reset();

    auto function = std::make_unique<CMHybridFunction>();
    function->setParameters({1, 2, 3, 5, 6}, {new CountedFunctionParam("x"), new CountedFunctionParam("y")});
    std::unique_ptr<CMHybridFunction> functionCopy(function->copy());
    EXPECT_EQ(LiveObjects::count, 4);
    functionCopy.reset();
    function->setCurrentKind(3);
    ASSERT_EQ(function->getParameters().size(), 2u);
    EXPECT_EQ(function->getParameters()[1]->name, "y") << "the source's parameters outlive the copy";
    function->setParameters({1, 2, 3, 5, 6}, {});
    EXPECT_EQ(LiveObjects::count, 0) << "replaced parameters are deleted";
}

// ---- Deep copy of a whole table ----

// A table as a conversion from a foreign PostgreSQL table leaves it: values, every owned list, option pairs.
std::unique_ptr<CMHybridTable> makeTable(const std::vector<CMKeyValuePair*>& options) {
    auto table = std::make_unique<CMHybridTable>();
    table->name = "orders";
    table->oldName = "orders_old";
    table->setSourceKind(2);
    table->setComment(kRelationalButSQLite, "all orders");
    table->setFillFactor(2, 70);
    table->setRowCount(kRelationalButSQLite, 1234567890123);

    CMHybridTable::FieldList fields;
    for (const char* fieldName : {"id", "customer", "placed"}) {
        auto* field = new CMHybridTableField();
        field->name = fieldName;
        field->setDataType({1, 2, 3, 4, 5, 6}, HybridDataType::BigInt);
        field->setForeignOptions(2, options);
        fields.push_back(field);
    }
    table->setFields({1, 2, 3, 4, 5, 6}, fields);

    auto* index = new CMHybridIndex();
    index->name = "orders_customer";
    index->setFields({1, 2, 3, 4, 5, 6, 8}, {new CountedIndexField("customer"), new CountedIndexField("placed")});
    index->setMethod({1, 2, 6}, CMHybridIndex::MethodBTree);
    table->setIndexes({1, 2, 3, 4, 5, 6, 8}, {index});

    auto* primaryKey = new CMHybridPrimaryKey();
    primaryKey->setFields({1, 2, 3, 4, 5, 6}, {new CountedIndexField("id")});
    table->setPrimaryKeys({1, 2, 3, 4, 5, 6}, {primaryKey});

    auto* foreignKey = new CMHybridForeignKey();
    foreignKey->setFieldNames({1, 2, 3, 4, 5, 6}, {"customer"});
    foreignKey->setReferencedFieldNames({1, 2, 3, 4, 5, 6}, {"id"});
    table->setForeignKeys({1, 2, 3, 4, 5, 6}, {foreignKey});

    table->setTriggers(2, {new CountedTrigger()});
    table->setPartitions(2, {new CountedPartition("orders_2024")});
    table->setForeignOptions(2, options);
    table->reserved().at<std::string>(1)->set(1, "kept for MySQL");
    return table;
}

TEST_F(HybridTest, ACopyOfATableOwnsCopiesOfEveryPartAndOutlivesItsSource) {
    CMBase parent(ObjectType::CMSchema_PGSQL);
    auto* host = new CMKeyValuePair();
    host->key = "schema_name";
    host->value = "public";
    std::vector<CMKeyValuePair*> options{host};

    std::unique_ptr<CMHybridTable> source = makeTable(options);
    source->setParent(&parent);
    delete host;  // the database table's own pair goes first; the hybrid table kept copies
    options.clear();

    std::unique_ptr<CMHybridTable> copy(source->copy());
    ICOCopy* viaInterface = static_cast<ICOCopy*>(source.get())->copy();
    delete viaInterface;

    source->setCurrentKind(2);
    copy->setCurrentKind(2);
    EXPECT_EQ(copy->getObjectType(), ObjectType::CMHybridTable);
    EXPECT_EQ(copy->name, "orders");
    EXPECT_EQ(copy->oldName, "orders_old");
    EXPECT_EQ(copy->getParent(), &parent);
    EXPECT_EQ(copy->getSourceKind(), 2);
    EXPECT_EQ(copy->getFillFactor(), 70);
    EXPECT_EQ(copy->getRowCount(), 1234567890123);
    EXPECT_EQ(*copy->reserved().at<std::string>(1)->find(1), "kept for MySQL");

    // Owned parts are new objects; the option pairs are shared between the two hybrid tables.
    ASSERT_EQ(copy->getFields().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NE(copy->getFields()[i], source->getFields()[i]);
    }
    EXPECT_NE(copy->getIndexes()[0], source->getIndexes()[0]);
    EXPECT_NE(copy->getPrimaryKeys()[0], source->getPrimaryKeys()[0]);
    EXPECT_EQ(copy->getForeignOptions()[0].get(), source->getForeignOptions()[0].get());
    EXPECT_EQ(LiveObjects::count, 2 * (3 + 1 + 1));  // index and key fields, trigger, partition, twice

    source.reset();
    EXPECT_EQ(LiveObjects::count, 3 + 1 + 1);

    std::vector<std::string> fieldNames;
    for (CMHybridTableField* field : copy->getFields()) {
        field->setCurrentKind(2);
        EXPECT_EQ(field->getDataType(), HybridDataType::BigInt);
        ASSERT_EQ(field->getForeignOptions().size(), 1u);
        EXPECT_EQ(field->getForeignOptions()[0]->value, "public");
        fieldNames.push_back(field->name);
    }
    EXPECT_EQ(fieldNames, (std::vector<std::string>{"id", "customer", "placed"}));
    CMHybridIndex* index = copy->getIndexes()[0];
    index->setCurrentKind(8);
    ASSERT_EQ(index->getFields().size(), 2u);
    EXPECT_EQ(index->getFields()[1]->name, "placed");
    CMHybridForeignKey* foreignKey = copy->getForeignKeys()[0];
    foreignKey->setCurrentKind(4);
    EXPECT_EQ(foreignKey->getReferencedFieldNames(), CMHybridTextList{"id"});
    ASSERT_EQ(copy->getForeignOptions().size(), 1u);
    EXPECT_EQ(copy->getForeignOptions()[0]->key, "schema_name");
}

TEST_F(HybridTest, ChangingACopyLeavesTheSourceAsItWas) {
    CMHybridForeignKey source;
    source.setFieldNames({1, 2, 3, 4, 5, 6}, {"a", "b"});
    source.setMatchFull(2, true);
    std::unique_ptr<CMHybridForeignKey> copy(source.copy());
    copy->setFieldNames({1, 2, 3, 4, 5, 6}, {"c"});
    copy->setMatchFull(2, false);
    source.setCurrentKind(2);
    EXPECT_EQ(source.getFieldNames(), (CMHybridTextList{"a", "b"}));
    EXPECT_TRUE(source.getMatchFull());
}

// ---- New objects ----

struct NewObjectCase {
    std::function<CMHybridBase*()> make;
    int objectType;
};

class HybridNewObject : public ::testing::TestWithParam<NewObjectCase> {};

TEST_P(HybridNewObject, CarriesItsCodeNoKindAndCopiesAsItsOwnClass) {
    std::unique_ptr<CMHybridBase> object(GetParam().make());
    EXPECT_EQ(object->getObjectType(), GetParam().objectType);
    EXPECT_EQ(object->getServerType(), 0);
    EXPECT_EQ(object->getSourceKind(), 0);
    EXPECT_EQ(object->getCurrentKind(), 0);
    EXPECT_TRUE(object->getKindSet().empty());
    EXPECT_TRUE(object->getSubObjects().empty());
    std::unique_ptr<CMHybridBase> copy(object->copy());
    EXPECT_EQ(copy->getObjectType(), GetParam().objectType);
    EXPECT_EQ(typeid(*copy), typeid(*object));

    // The object factory is where conversions get their hybrid objects.
    CSObjectFactory factory;
    std::unique_ptr<CMObject> made(factory.createObject(GetParam().objectType));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(typeid(*made), typeid(*object));
    EXPECT_EQ(made->getObjectType(), GetParam().objectType);
}

INSTANTIATE_TEST_SUITE_P(Classes, HybridNewObject,
                         ::testing::Values(NewObjectCase{[] { return new CMHybridEvent(); }, 199},
                                           NewObjectCase{[] { return new CMHybridForeignKey(); }, 200},
                                           NewObjectCase{[] { return new CMHybridFunction(); }, 201},
                                           NewObjectCase{[] { return new CMHybridIndex(); }, 202},
                                           NewObjectCase{[] { return new CMHybridIndexField(); }, 203},
                                           NewObjectCase{[] { return new CMHybridPrimaryKey(); }, 204},
                                           NewObjectCase{[] { return new CMHybridTable(); }, 205},
                                           NewObjectCase{[] { return new CMHybridTableField(); }, 206},
                                           NewObjectCase{[] { return new CMHybridTablePartition(); }, 207},
                                           NewObjectCase{[] { return new CMHybridTrigger(); }, 208},
                                           NewObjectCase{[] { return new CMHybridView(); }, 209}));

TEST(HybridObjects, ANewObjectHasNoValueUnderAnyKind) {
    CMHybridTable table;
    CMHybridTableField field;
    CMHybridIndexField indexField;
    for (std::int32_t kind : {0, 1, 2, 3, 4, 5, 6, 7, 8}) {
        table.setCurrentKind(kind);
        field.setCurrentKind(kind);
        indexField.setCurrentKind(kind);
        EXPECT_FALSE(table.hasComment() || table.hasFields() || table.hasForeignOptions() || table.hasFillFactor());
        EXPECT_FALSE(field.hasDataType());
        EXPECT_EQ(field.getLength(), 0);
        EXPECT_EQ(indexField.getSortOrder(), "");
    }
}

TEST(HybridObjects, ReservedPropertiesAreReachableOnlyAtTheirPositionAndType) {
    CMHybridTable table;
    EXPECT_NE(table.reserved().at<std::int64_t>(2), nullptr);
    EXPECT_EQ(table.reserved().at<std::string>(2), nullptr) << "position 2 holds 64-bit integers";
    EXPECT_EQ(table.reserved().at<std::string>(7), nullptr) << "position 7 is the comment";
    EXPECT_NE(table.reserved().at<bool>(105), nullptr);
    EXPECT_EQ(table.reserved().at<bool>(106), nullptr);
    CMHybridEvent event;
    EXPECT_NE(event.reserved().at<std::int32_t>(4), nullptr);
    EXPECT_NE(event.reserved().at<std::int32_t>(6), nullptr);
    CMHybridIndex index;
    EXPECT_NE(index.reserved().at<CMHybridTextList>(71), nullptr);
}

TEST(HybridObjects, CopyKeepsTheLinksAndKindMembers) {
    CMBase parent(ObjectType::CMSchema_PGSQL);
    CMHybridView view;
    view.name = "v";
    view.setParent(&parent);
    CMVirtualGroup group;
    view.setVirtualGroup(&group);
    view.setSourceKind(2);
    view.setCurrentKind(2);
    view.reserved().at<bool>(6)->set(1, true);
    std::unique_ptr<CMHybridView> copy(view.copy());
    EXPECT_EQ(copy->name, "v");
    EXPECT_EQ(copy->getParent(), &parent);
    EXPECT_EQ(copy->getVirtualGroup(), &group);
    EXPECT_EQ(copy->getSourceKind(), 2);
    EXPECT_EQ(copy->getCurrentKind(), 2);
    EXPECT_TRUE(copy->reserved().at<bool>(6)->get(1));
}

TEST(HybridIndexMethod, MapsOneToOneWithThePostgreSQLCodes) {
    // {PostgreSQL code, hybrid code}
    const std::pair<int, int> pairs[] = {{1, 2}, {2, 3}, {3, 1}, {4, 4}, {5, 5}, {6, 6}, {7, 7}};
    for (auto [pgsql, hybrid] : pairs) {
        EXPECT_EQ(CMHybridIndex::methodFromPGSQL(pgsql), hybrid) << pgsql;
        EXPECT_EQ(CMHybridIndex::methodToPGSQL(hybrid), pgsql) << hybrid;
    }
    for (int outside : {0, -1, 8, 100}) {
        EXPECT_EQ(CMHybridIndex::methodFromPGSQL(outside), 0) << outside;
        EXPECT_EQ(CMHybridIndex::methodToPGSQL(outside), 0) << outside;
    }
}

}  // namespace
}  // namespace corelline::test
