// The object services of tables, their parts, triggers, rules, partitions, views and materialized views without a
// server: which factory serves which code, the numbering of free names, names from the model, the field-type
// guess, starting values, find-in-database labels and counts, and the trigger's own description.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/formats/COJson.h"
#include "engine/model/CMMaterializedView_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/model/CMView_PGSQL.h"
#include "engine/model/tools/CMFindInDBForm.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSFieldTypeGuesser.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/session/services/CSObjectServices.h"

namespace corelline::test {
namespace {

ICSAppFactory* app() { return CSAppFactory::instance(); }

template <class Role>
std::unique_ptr<Role> make(std::int32_t code);
template <>
std::unique_ptr<ICSObjectNamer> make(std::int32_t code) {
    return std::unique_ptr<ICSObjectNamer>(app()->getObjectNamerFactory()->create(code));
}
template <>
std::unique_ptr<ICSSerializer> make(std::int32_t code) {
    return std::unique_ptr<ICSSerializer>(app()->getSerializerFactory()->create(code));
}
template <>
std::unique_ptr<ICSObjectValuePreparator> make(std::int32_t code) {
    return std::unique_ptr<ICSObjectValuePreparator>(app()->getObjectValuePreparatorFactory()->create(code));
}
template <>
std::unique_ptr<ICSFindInDBMatcher> make(std::int32_t code) {
    return std::unique_ptr<ICSFindInDBMatcher>(app()->getFindInDBMatcherFactory()->create(code));
}
template <>
std::unique_ptr<CSObjectSQLBuilder> make(std::int32_t code) {
    return std::unique_ptr<CSObjectSQLBuilder>(app()->getObjectSQLBuilderFactory()->createObjectSQLBuilder(code));
}

// ---- Factories

struct Served {
    std::int32_t code;
    bool namer, serializer, preparator, matcher, builder;
};

class ObjectServiceFactoryTest : public ::testing::TestWithParam<Served> {};

TEST_P(ObjectServiceFactoryTest, EachRoleIsServedExactlyForItsCodes) {
    const Served& row = GetParam();
    EXPECT_EQ(make<ICSObjectNamer>(row.code) != nullptr, row.namer);
    EXPECT_EQ(make<ICSSerializer>(row.code) != nullptr, row.serializer);
    EXPECT_EQ(make<ICSObjectValuePreparator>(row.code) != nullptr, row.preparator);
    EXPECT_EQ(make<ICSFindInDBMatcher>(row.code) != nullptr, row.matcher);
    EXPECT_EQ(make<CSObjectSQLBuilder>(row.code) != nullptr, row.builder);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, ObjectServiceFactoryTest,
    ::testing::Values(Served{476, true, true, true, true, false}, Served{477, true, true, true, true, true},
                      Served{478, true, true, true, true, true}, Served{479, true, true, true, true, true},
                      Served{480, true, true, true, true, true}, Served{487, true, true, true, false, false},
                      Served{226, true, true, true, true, false}, Served{234, true, true, true, false, false},
                      Served{319, true, true, true, false, false}, Served{127, true, true, true, false, false},
                      Served{524, true, true, true, false, false}, Served{28, false, true, true, false, false},
                      Served{108, true, true, true, false, false}, Served{109, true, true, true, false, false},
                      Served{506, true, true, true, true, false}, Served{389, true, true, true, false, false},
                      Served{309, true, true, true, false, false}, Served{492, false, true, true, false, false},
                      Served{544, true, true, true, true, false}, Served{266, true, true, true, true, false},
                      // the plain namer of unnamed objects; a code nobody serves
                      Served{527, true, false, false, false, false}, Served{547, false, false, false, false, false}),
    [](const ::testing::TestParamInfo<Served>& info) { return "code" + std::to_string(info.param.code); });

TEST(ObjectServiceTest, OneServiceAnswersEveryRoleAndDiesThroughAnyOfThem) {
    // Deleting through the role pointer must destroy the whole service (the sanitizers see a leak or a bad free).
    std::unique_ptr<ICSFindInDBMatcher> matcher = make<ICSFindInDBMatcher>(477);
    std::unique_ptr<CSObjectSQLBuilder> builder = make<CSObjectSQLBuilder>(477);
    std::unique_ptr<ICSObjectValuePreparator> preparator = make<ICSObjectValuePreparator>(477);
    EXPECT_NE(dynamic_cast<ICSObjectNamer*>(matcher.get()), nullptr);
    EXPECT_NE(dynamic_cast<ICSSerializer*>(builder.get()), nullptr);
    EXPECT_NE(dynamic_cast<ICSFindInDBMatcher*>(preparator.get()), nullptr);
}

// ---- Numbering and names from the model

struct Numbering {
    std::string base;
    std::vector<std::string> used;
    std::string expected;
};

class NumberingTest : public ::testing::TestWithParam<Numbering> {};

TEST_P(NumberingTest, FirstFreeCandidateWins) {
    const Numbering& row = GetParam();
    CSUsedNames used(row.used.begin(), row.used.end());
    EXPECT_EQ(make<ICSObjectNamer>(477)->makeUniqueName(row.base, "_copy", used), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Names, NumberingTest,
                         ::testing::Values(Numbering{"orders", {"customers"}, "orders"},
                                           Numbering{"orders", {"orders", "orders_copy1"}, "orders_copy2"},
                                           Numbering{"orders", {"orders", "orders_copy3"}, "orders_copy1"},
                                           Numbering{"Orders", {"orders"}, "Orders"},
                                           Numbering{"bestellung \"ä\".x", {"bestellung \"ä\".x"},
                                                     "bestellung \"ä\".x_copy1"}));

// A schema of the model holding one relation of each kind, all named "orders" but the table.
struct ModelSchema {
    ModelSchema() {
        schema->setParent(server.get());
        auto* table = new CMTable_PGSQL(477);
        table->name = "customers";
        schema->addTable(table);
        auto* index = new CMIndex_PGSQL;
        index->name = "by_date";
        schema->addIndex(index);
        auto* view = new CMView_PGSQL;
        view->name = "recent";
        schema->addView(view);
        auto* materialized = new CMMaterializedView_PGSQL;
        materialized->name = "totals";
        schema->addMaterializedView(materialized);
        customers = table;
    }
    std::unique_ptr<CMServer_PGSQL> server = std::make_unique<CMServer_PGSQL>();
    std::unique_ptr<CMSchema_PGSQL> schema = std::make_unique<CMSchema_PGSQL>();
    CMTable_PGSQL* customers = nullptr;
};

TEST(ModelNamesTest, EveryRelationKindOfTheSchemaIsOneNameSpace) {
    ModelSchema model;
    CMView_PGSQL copy;
    for (const std::string name : {"customers", "by_date", "recent", "totals"}) {
        copy.name = name;
        for (std::int32_t code : {477, 226, 309, 544, 266}) {
            std::string found;
            EXPECT_EQ(make<ICSObjectNamer>(code)->generateUniqueName(&copy, "_copy", model.schema.get(), false, found),
                      0);
            EXPECT_EQ(found, name + "_copy1") << code;
        }
    }
    // Asked from a table of the schema, the schema's names count too.
    copy.name = "recent";
    std::string found;
    make<ICSObjectNamer>(544)->generateUniqueName(&copy, "_copy", model.customers, false, found);
    EXPECT_EQ(found, "recent_copy1");
    EXPECT_EQ(copy.name, "recent");
}

TEST(ModelNamesTest, NameCheckSeesTheObjectItselfAndOutsideASchemaNothing) {
    ModelSchema model;
    EXPECT_FALSE(make<ICSObjectNamer>(477)->isNameAvailable(model.customers, model.schema.get()));
    CMTable_PGSQL loose(477);
    loose.name = "customers";
    EXPECT_TRUE(make<ICSObjectNamer>(477)->isNameAvailable(&loose, model.server.get()));
}

TEST(ModelNamesTest, PartsWithoutNamesOfTheirOwnKeepTheirNames) {
    ModelSchema model;
    auto* check = new CMCheck_PGSQL;
    check->name = "positive";
    model.customers->insertCheck(check, -1);
    auto* key = new CMForeignKey_PGSQL;
    key->name = "to_orders";
    model.customers->insertForeignKey(key, -1);
    for (auto [code, object] : std::vector<std::pair<std::int32_t, CMBase*>>{{127, key}, {487, check}, {389, check}}) {
        std::string found;
        make<ICSObjectNamer>(code)->generateUniqueName(object, "_copy", model.customers, false, found);
        EXPECT_EQ(found, object->name) << code;
    }
}

TEST(ModelNamesTest, TriggersAreCountedPerTableOnly) {
    ModelSchema model;
    auto* other = new CMTable_PGSQL(477);
    other->name = "other";
    model.schema->addTable(other);
    auto* existing = new CMTrigger_PGSQL;
    existing->name = "audit";
    model.customers->insertTrigger(existing, -1);
    CMTrigger_PGSQL pasted;
    pasted.name = "audit";
    const auto nameIn = [&](CMBase* container) {
        std::string found;
        EXPECT_EQ(make<ICSObjectNamer>(506)->generateUniqueName(&pasted, "_copy", container, false, found), 0);
        return found;
    };
    EXPECT_EQ(nameIn(model.customers), "audit_copy1");
    EXPECT_EQ(nameIn(other), "audit");
    EXPECT_EQ(nameIn(model.schema.get()), "audit");
    CMView_PGSQL view;
    EXPECT_EQ(nameIn(&view), "audit");
}

// ---- Field-type guess

struct Guess {
    std::string fieldName;
    std::string type;
    std::int32_t length;
    std::int32_t scale;
};

class FieldTypeGuessTest : public ::testing::TestWithParam<Guess> {};

TEST_P(FieldTypeGuessTest, TypeLengthAndDecimalsFromTheName) {
    const Guess& row = GetParam();
    std::unique_ptr<ICSFieldTypeGuesser> guesser(app()->getFieldTypeGuesserFactory()->create(2));
    ASSERT_NE(guesser, nullptr);
    const std::string type = guesser->guessFieldType(row.fieldName);
    EXPECT_EQ(type, row.type);
    EXPECT_EQ(guesser->guessFieldLength(type), row.length);
    EXPECT_EQ(guesser->guessFieldScale(type), row.scale);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FieldTypeGuessTest,
    ::testing::Values(Guess{"customer_id", "int4", -1, -1}, Guess{"unit_price", "decimal", 10, 2},
                      Guess{"created_time", "date", -1, -1}, Guess{"remark", "varchar", 255, 0},
                      Guess{"casino", "int4", -1, -1}, Guess{"age_group", "varchar", 255, 0},
                      Guess{"Age", "int4", -1, -1}, Guess{"count", "int4", -1, -1},
                      Guess{"id_width", "float8", -1, -1}, Guess{"order_qty_total", "int4", -1, -1},
                      Guess{"Phone_Number", "int4", -1, -1}, Guess{"birthdate", "date", -1, -1},
                      Guess{"SalarY", "decimal", 10, 2}, Guess{"", "varchar", 255, 0}, Guess{"d", "varchar", 255, 0}),
    [](const ::testing::TestParamInfo<Guess>& info) { return "row" + std::to_string(info.index); });

TEST(FieldTypeGuessTest, OnlyPostgreSQLHasAGuesser) {
    for (std::int32_t databaseType : {1, 3, 7}) {
        std::unique_ptr<ICSFieldTypeGuesser> guesser(app()->getFieldTypeGuesserFactory()->create(databaseType));
        EXPECT_EQ(guesser, nullptr) << databaseType;
    }
    std::unique_ptr<ICSFieldTypeGuesser> guesser(app()->getFieldTypeGuesserFactory()->create(2));
    EXPECT_EQ(guesser->guessFieldLength("VarChar"), 255);
    EXPECT_EQ(guesser->guessFieldScale("text"), -1);
}

// ---- Starting values

TEST(StartingValuesTest, TableOwnValuesAreResetAndItsPartsKept) {
    CMTable_PGSQL table(477);
    table.name = table.oldName = table.owner = table.tablespace = table.clusterIndex = "x";
    table.oid = table.rowCount = 7;
    table.fillFactor = 70;
    table.isUnlogged = table.hasOids = table.isPartition = true;
    table.partitionStrategy = CMTable_PGSQL::PartitionRange;
    table.inherits.addValue("\"s\".\"base\"");
    table.partitionInValues.addValue("1");
    table.acl = "{a=r/a}";
    table.insertForeignOption(new CMKeyValuePair(), -1);
    table.insertField(new CMTableField_PGSQL, -1);
    make<ICSObjectValuePreparator>(477)->prepareDesignedObject(&table, 150000);
    EXPECT_EQ(table.name + table.oldName + table.owner + table.tablespace + table.clusterIndex, "");
    EXPECT_EQ(table.oid + table.rowCount, 0);
    EXPECT_EQ(table.fillFactor, -1);
    EXPECT_FALSE(table.isUnlogged || table.hasOids);
    EXPECT_EQ(table.partitionStrategy, CMTable_PGSQL::PartitionNone);
    EXPECT_TRUE(table.inherits.values().empty() && table.partitionInValues.values().empty());
    EXPECT_EQ(table.getForeignOptions()->count(), 0u);
    // Left as they were.
    EXPECT_EQ(table.acl, "{a=r/a}");
    EXPECT_TRUE(table.isPartition);
    EXPECT_EQ(table.getFields()->count(), 1u);
}

TEST(StartingValuesTest, PartsStartWithTheirDefaults) {
    CMTableField_PGSQL field;
    field.name = "f";
    field.isNullable = false;
    field.length = 12;
    field.ordinalPosition = 3;
    field.isDomain = true;
    field.identityCycle = true;
    field.insertForeignOption(new CMKeyValuePair(), -1);
    make<ICSObjectValuePreparator>(487)->prepareNewObject(&field, -1);
    EXPECT_EQ(field.name, "");
    EXPECT_TRUE(field.isNullable);
    EXPECT_EQ(field.length, -1);
    EXPECT_EQ(field.ordinalPosition, -1);
    EXPECT_FALSE(field.isDomain || field.identityCycle);
    EXPECT_EQ(field.getForeignOptions()->count(), 0u);

    CMIndex_PGSQL index;
    index.fillFactor = 90;
    index.owner = "kept";
    index.addField(new CMIndexField_PGSQL);
    make<ICSObjectValuePreparator>(226)->prepareNewObject(&index, 0);
    EXPECT_EQ(index.fillFactor, -1);
    EXPECT_EQ(index.owner, "kept");
    EXPECT_EQ(index.getFields()->count(), 1u);

    for (std::int32_t code : {319, 524}) {
        std::unique_ptr<CMKeyConstraint_PGSQL> key(code == 319 ? static_cast<CMKeyConstraint_PGSQL*>(new CMPrimaryKey_PGSQL)
                                                               : new CMUnique_PGSQL);
        key->fillFactor = 80;
        key->fieldNames.addValue("id");
        key->isDeferred = true;
        make<ICSObjectValuePreparator>(code)->prepareNewObject(key.get(), 0);
        EXPECT_EQ(key->fillFactor, -1) << code;
        EXPECT_TRUE(key->fieldNames.values().empty()) << code;
        EXPECT_FALSE(key->isDeferred) << code;
    }

    CMExclude_PGSQL exclude;
    exclude.fillFactor = 50;
    exclude.indexMethod = 3;
    exclude.addElement(new CMExcludeElement_PGSQL);
    make<ICSObjectValuePreparator>(108)->prepareNewObject(&exclude, 0);
    EXPECT_EQ(exclude.fillFactor, -1);
    EXPECT_EQ(exclude.indexMethod, 0);
    EXPECT_EQ(exclude.getElements()->count(), 0u);

    CMTrigger_PGSQL trigger;
    trigger.isEnabled = false;
    trigger.isEventInsert = true;
    trigger.functionName = "f";
    make<ICSObjectValuePreparator>(506)->prepareNewObject(&trigger, 0);
    EXPECT_TRUE(trigger.isEnabled);
    EXPECT_FALSE(trigger.isEventInsert);
    EXPECT_EQ(trigger.functionName, "");

    CMRule_PGSQL rule;
    rule.isEnabled = false;
    rule.isInstead = true;
    make<ICSObjectValuePreparator>(389)->prepareNewObject(&rule, 0);
    EXPECT_TRUE(rule.isEnabled);
    EXPECT_FALSE(rule.isInstead);

    CMMaterializedView_PGSQL materialized;
    materialized.isWithData = false;
    make<ICSObjectValuePreparator>(266)->prepareNewObject(&materialized, 0);
    EXPECT_TRUE(materialized.isWithData);

    CMView_PGSQL view;
    view.isSecurityBarrier = true;
    view.definition = "SELECT 1";
    make<ICSObjectValuePreparator>(544)->prepareNewObject(&view, 0);
    EXPECT_FALSE(view.isSecurityBarrier);
    EXPECT_EQ(view.definition, "");
}

// ---- Find in database

std::vector<std::string> labelsOf(const CMFindInDBResult* result) {
    std::vector<std::string> labels;
    if (result == nullptr) return labels;
    for (CMFindInDBResultContent* content : *result->getContents()) labels.push_back(content->name);
    return labels;
}

std::unique_ptr<CMFindInDBResult> find(std::int32_t code, CMObject* object, const std::string& term,
                                       std::int32_t mode = 0, std::int32_t databaseType = 2) {
    std::unique_ptr<ICSFindInDBMatcher> matcher = make<ICSFindInDBMatcher>(code);
    matcher->setSearchOptions(databaseType, nullptr);
    return std::unique_ptr<CMFindInDBResult>(matcher->findInObject(object, term, mode, false));
}

TEST(FindInObjectTest, TableNamesReportOneHitAndCommentsEveryHit) {
    CMTable_PGSQL table(477);
    table.name = "rate_rate";
    auto* field = new CMTableField_PGSQL;
    field->name = "amount";
    field->comment = "Rate\nof the rate,\tthe RATE";
    table.insertField(field, -1);
    auto* trigger = new CMTrigger_PGSQL;
    trigger->name = "t";
    trigger->comment = "no hit here";
    table.insertTrigger(trigger, -1);

    std::unique_ptr<CMFindInDBResult> result = find(477, &table, "rate");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(labelsOf(result.get()),
              (std::vector<std::string>{"Table Name", "Field Comment", "Field Comment", "Field Comment"}));
    EXPECT_EQ(result->matchedCount, 4);
    EXPECT_EQ(result->propertyType, 2);
    EXPECT_EQ(result->name, "rate_rate");
    EXPECT_EQ(result->object, &table);
    // Line breaks and tabs read as blanks; the hit points into that text.
    const CMFindInDBResultContent* last = result->getContents()->at(3);
    EXPECT_EQ(last->content, "Rate of the rate, the RATE");
    EXPECT_EQ(last->highlightStart, 22);
    EXPECT_EQ(last->object, field);
    EXPECT_EQ(last->propertyType, 6);

    // Under the document database the table is a collection; with nothing found there is no result.
    EXPECT_EQ(labelsOf(find(477, &table, "rate_rate", 0, 8).get()), (std::vector<std::string>{"Collection Name"}));
    EXPECT_EQ(find(477, &table, "absent"), nullptr);
}

TEST(FindInObjectTest, NameHitIsOnlyTheFirstOccurrenceUnderTheWordTest) {
    CMTable_PGSQL table(477);
    table.name = "orders order";
    table.comment = "orders order";
    // Whole word: the first "order" of the name sits inside "orders", so the name has no hit; the comment's second
    // occurrence counts.
    EXPECT_EQ(labelsOf(find(477, &table, "order", 1).get()), (std::vector<std::string>{"Table Comment"}));
    EXPECT_EQ(labelsOf(find(477, &table, "ord", 2).get()),
              (std::vector<std::string>{"Table Name", "Table Comment", "Table Comment"}));
    EXPECT_EQ(labelsOf(find(477, &table, "o[a-z]+s", 3).get()),
              (std::vector<std::string>{"Table Name", "Table Comment"}));
}

TEST(FindInObjectTest, EachKindLabelsItsTexts) {
    CMIndex_PGSQL index;
    index.name = "by_total";
    auto* part = new CMIndexField_PGSQL;
    part->name = "total";
    index.addField(part);
    std::unique_ptr<CMFindInDBResult> found = find(226, &index, "total");
    EXPECT_EQ(labelsOf(found.get()), (std::vector<std::string>{"Index Name", "Field Name"}));
    EXPECT_EQ(found->propertyType, 39);

    CMView_PGSQL view;
    view.name = "v";
    view.definition = "SELECT total, total + total FROM t";
    found = find(544, &view, "total");
    EXPECT_EQ(labelsOf(found.get()), (std::vector<std::string>{"View Body", "View Body", "View Body"}));
    EXPECT_EQ(found->propertyType, 23);
    view.definition.clear();
    view.name = "total";
    EXPECT_EQ(labelsOf(find(544, &view, "total").get()), (std::vector<std::string>{"View Name"}));

    CMMaterializedView_PGSQL materialized;
    materialized.name = "m";
    materialized.definition = "SELECT 1";
    EXPECT_EQ(find(266, &materialized, "total"), nullptr);
    materialized.comment = "total";
    found = find(266, &materialized, "total");
    EXPECT_EQ(labelsOf(found.get()), (std::vector<std::string>{"Materialized View Comment"}));
    EXPECT_EQ(found->propertyType, 51);

    CMTrigger_PGSQL trigger;
    trigger.name = "audit";
    trigger.comment = "audit of the audit";
    found = find(506, &trigger, "audit");
    EXPECT_EQ(labelsOf(found.get()), (std::vector<std::string>{"Trigger Name", "Trigger Comment", "Trigger Comment"}));
    EXPECT_EQ(found->propertyType, 43);
}

class StopAtTheThirdQuestion final : public ICSFindInDBSearchOwner {
public:
    bool isSearchStopped() override { return ++asked > 2; }
    int asked = 0;
};

TEST(FindInObjectTest, StoppedSearchKeepsTheHitsFoundSoFar) {
    CMView_PGSQL view;
    view.name = "v";
    view.definition = "x x x";
    view.comment = "x";
    std::unique_ptr<ICSFindInDBMatcher> matcher = make<ICSFindInDBMatcher>(544);
    StopAtTheThirdQuestion owner;
    matcher->setSearchOptions(2, &owner);
    std::unique_ptr<CMFindInDBResult> result(matcher->findInObject(&view, "x", 0, false));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(labelsOf(result.get()), (std::vector<std::string>{"View Body"}));
}

TEST(FindInObjectTest, LabelTable) {
    const std::vector<std::pair<std::int32_t, std::string>> labels = {
        {3, "Table Name"},       {4, "Table Comment"},     {5, "Field Name"},        {9, "Foreign Key Name"},
        {12, "Trigger Body"},    {18, "Exclude Name"},     {21, "Rule Comment"},     {25, "View Body"},
        {29, "Procedure Body"},  {34, "Function Comment"}, {37, "Query Body"},       {42, "Field Name"},
        {49, "Event Body"},      {54, "Materialized View Comment"}, {1, ""},         {22, ""},
        {55, ""}};
    for (const auto& [code, label] : labels) EXPECT_EQ(findInDBLabel(code, 2), label) << code;
    EXPECT_EQ(findInDBLabel(4, 8), "Collection Comment");
}

// ---- The trigger's description

TEST(TriggerDescriptionTest, GoldenTextAndBack) {
    CMTrigger_PGSQL trigger;
    trigger.name = "audit \"x\"";
    trigger.tableName = "orders";
    std::unique_ptr<COJson> json(make<ICSSerializer>(506)->serialize(&trigger));
    ASSERT_NE(json, nullptr);
    EXPECT_EQ(json->toString(), R"({"Name":"audit \"x\"","TableName":"orders","ObjectType":"Trigger_PGSQL"})");

    std::unique_ptr<CMBase> back(make<ICSSerializer>(506)->deserialize(json.get()));
    auto* read = dynamic_cast<CMTrigger_PGSQL*>(back.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->name, "audit \"x\"");
    EXPECT_EQ(read->tableName, "orders");
    EXPECT_EQ(read->getParent(), nullptr);
}

TEST(TriggerDescriptionTest, MalformedDescriptionsGiveNothing) {
    for (const char* text : {R"({"Name":"a","ObjectType":"Trigger_PGSQL"})",
                             R"({"TableName":"t","ObjectType":"Trigger_PGSQL"})",
                             R"({"Name":"a","TableName":"t"})",
                             R"({"Name":"a","TableName":"t","ObjectType":"View_PGSQL"})",
                             R"({"Name":"a","TableName":"t","ObjectType":"NoSuchKind"})",
                             R"({"Name":7,"TableName":"t","ObjectType":"Trigger_PGSQL"})",
                             R"({"Name":"a","TableName":null,"ObjectType":"Trigger_PGSQL"})", "[]", "{"}) {
        COJson json(text);
        std::unique_ptr<CMBase> read(make<ICSSerializer>(506)->deserialize(&json));
        EXPECT_EQ(read, nullptr) << text;
    }
    EXPECT_EQ(make<ICSSerializer>(506)->deserialize(nullptr), nullptr);
    COJson upper(R"({"Name":"a","TableName":"t","ObjectType":"TRIGGER_pgsql"})");
    std::unique_ptr<CMBase> read(make<ICSSerializer>(506)->deserialize(&upper));
    EXPECT_NE(dynamic_cast<CMTrigger_PGSQL*>(read.get()), nullptr);
}

}  // namespace
}  // namespace corelline::test
