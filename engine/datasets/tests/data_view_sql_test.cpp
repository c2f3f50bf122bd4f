// The SQL of a table's data view: sort keys, column lists, filter conditions, SELECT and COUNT, and the preset row
// statements, written as text from hand-made models.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/datasets/CSDatasetSQLProvider.h"
#include "engine/datasets/CSSelectSQLProvider.h"
#include "engine/model/CMDataViewConditions.h"
#include "engine/model/tools/CMDeploymentSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ObjectTypes.h"

namespace corelline::test {
namespace {

ICSAppFactory* app() { return CSAppFactory::instance(); }

CMSort* sortOf(const std::string& name, int direction, bool custom = false, bool enabled = true) {
    auto* sort = new CMSort(name, direction);
    sort->custom = custom;
    sort->enabled = enabled;
    return sort;
}

struct Condition {
    Condition(std::string f, int c, std::string v1 = "", int conj = 0, int ind = 0, bool neg = false, bool act = true,
              std::string v2 = "")
        : field(std::move(f)), criteria(c), value1(std::move(v1)), conjunctive(conj), indent(ind), negate(neg),
          active(act), value2(std::move(v2)) {}
    std::string field;
    int criteria;
    std::string value1;
    int conjunctive;
    int indent;
    bool negate;
    bool active;
    std::string value2;
};

CMFilters filtersOf(const std::vector<Condition>& conditions) {
    CMFilters filters;
    for (const Condition& c : conditions) {
        auto* filter = new CMTableViewFilter();
        filter->fieldName = c.field;
        filter->criteria = c.criteria;
        filter->value1 = c.value1;
        filter->value2 = c.value2;
        filter->conjunctive = c.conjunctive;
        filter->indent = c.indent;
        filter->negate = c.negate;
        filter->active = c.active;
        filters.add(filter);
    }
    return filters;
}

std::string where(const std::vector<Condition>& conditions, CMDataset* dataset = nullptr, int kind = 2) {
    std::unique_ptr<ICSFilterSQLProvider> provider(
        app()->getFilterSQLProviderFactory()->createFilterSQLProvider(kind, 150000));
    return provider->obtainWhereSQL(filtersOf(conditions), dataset);
}

TEST(DataViewModelTest, DefaultsTypedReferencesAndDeepCopies) {
    CMSort sort;
    EXPECT_EQ(sort.direction, 0);
    EXPECT_TRUE(sort.enabled);
    EXPECT_EQ(sort.getIntRef(1, 0), &sort.direction);
    EXPECT_EQ(sort.getStringRef(0, 0), &sort.fieldName);
    EXPECT_EQ(sort.getBoolRef(2, 0), &sort.custom);
    EXPECT_EQ(sort.getBoolRef(3, 0), &sort.enabled);
    EXPECT_EQ(sort.getBoolRef(1, 0), nullptr);
    EXPECT_EQ(sort.getIntRef(0, 0), nullptr);
    EXPECT_EQ(sort.getStringRef(1, 0), nullptr);

    CMTableViewFilter filter;
    EXPECT_TRUE(filter.active);
    EXPECT_FALSE(filter.negate);
    EXPECT_EQ(filter.criteria, 0);
    EXPECT_EQ(filter.valueType, 1);
    EXPECT_EQ(filter.getObjectType(), ObjectType::CMTableViewFilter);

    CMFilters filters = filtersOf({{"a", 14, "", 0, 0, true}});
    filters.items().at(0)->fieldType = 7;
    CMFilters copy(filters);
    CMFilters assigned;
    assigned.add(new CMTableViewFilter());
    assigned.add(new CMTableViewFilter());
    assigned = filters;
    for (CMFilters* list : {&copy, &assigned}) {
        ASSERT_EQ(list->count(), 1u);
        EXPECT_NE(list->items().at(0), filters.items().at(0));
        EXPECT_TRUE(list->items().at(0)->negate);
        EXPECT_EQ(list->items().at(0)->fieldType, 7);
    }
    ASSERT_NE(filters.getObjectListRef(0, 0), nullptr);
    EXPECT_EQ(filters.getObjectListRef(1, 0), nullptr);

    CMSorts sorts;
    sorts.add(sortOf("x", 2));
    std::unique_ptr<CMSorts> sortsCopy(sorts.copy());
    sorts.items().at(0)->fieldName = "changed";
    EXPECT_EQ(sortsCopy->items().at(0)->fieldName, "x");
    EXPECT_EQ(sortsCopy->items().at(0)->direction, 2);
}

TEST(SortProjectionSQLTest, KeysAndColumns) {
    std::unique_ptr<ICSSortSQLProvider> sorting(app()->getSortSQLProviderFactory()->createSortSQLProvider(2, 150000));
    CMSorts sorts;
    sorts.add(sortOf("a", 1, true));
    sorts.add(sortOf("skipped", 1, false, false));
    sorts.add(sortOf("none", 0));
    sorts.add(sortOf("b", 2, true));
    sorts.add(sortOf("we\"ird", 5));
    EXPECT_EQ(sorting->obtainSortSQL(sorts), "a ,b DESC,\"we\"\"ird\" DESC");
    EXPECT_EQ(sorting->obtainSortSQL(CMSorts()), "");

    std::unique_ptr<ICSProjectionSQLProvider> projecting(
        app()->getProjectionSQLProviderFactory()->createProjectionSQLProvider(2, 150000));
    CMProjections projections;
    projections.add(new CMProjection("id"));
    auto* hidden = new CMProjection("secret");
    hidden->shown = false;
    projections.add(hidden);
    projections.add(new CMProjection("na\"me"));
    auto* marker = new CMProjection("'[bytea]' AS \"data\"");
    marker->custom = true;
    projections.add(marker);
    EXPECT_EQ(projecting->obtainProjectionSQL(projections), "\"id\",\"na\"\"me\",'[bytea]' AS \"data\"");
    CMProjections disabled;
    auto* off = new CMProjection("id");
    off->enabled = false;
    disabled.add(off);
    EXPECT_EQ(projecting->obtainProjectionSQL(disabled), "*");
    EXPECT_EQ(projecting->obtainProjectionSQL(CMProjections()), "*");
}

struct FilterCase {
    const char* name;
    std::vector<Condition> conditions;
    std::string expected;
};

class FilterSQLTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterSQLTest, WritesTheWhereClause) { EXPECT_EQ(where(GetParam().conditions), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Criteria, FilterSQLTest,
    ::testing::Values(
        FilterCase{"equal", {{"a", 0, "1"}}, " WHERE \"a\" = '1'"},
        FilterCase{"empty", {}, ""},
        FilterCase{"allInactive", {{"a", 0, "1", 0, 0, false, false}}, ""},
        FilterCase{"notEqualQuoteDoubled", {{"a", 1, "it's"}}, " WHERE \"a\" <> 'it''s'"},
        FilterCase{"backslashGetsEscapeLiteral", {{"a", 2, "c:\\x"}}, " WHERE \"a\" < E'c:\\\\x'"},
        FilterCase{"containsCI", {{"a", 7, "x'y"}}, " WHERE \"a\" ILIKE '%x''y%'"},
        FilterCase{"likeForms",
                   {{"a", 8, "p", 1}, {"a", 9, "p", 1}, {"a", 10, "p", 1}, {"a", 11, "p", 1}, {"a", 12, "p", 1},
                    {"a", 13, "p"}},
                   " WHERE \"a\" NOT LIKE '%p%' OR \"a\" NOT ILIKE '%p%' OR \"a\" LIKE 'p%' OR \"a\" NOT LIKE 'p%' OR "
                   "\"a\" LIKE '%p' OR \"a\" NOT LIKE '%p'"},
        FilterCase{"negatedIsNull", {{"a", 14, "", 0, 0, true}}, " WHERE NOT \"a\" IS NULL"},
        FilterCase{"nullAndEmptyTests",
                   {{"a", 15, "", 2}, {"b", 16, "", 3}, {"c", 17}},
                   " WHERE \"a\" IS NOT NULL AND NOT \"b\" = '' OR NOT \"c\" <> ''"},
        FilterCase{"between",
                   {{"a", 18, "1", 0, 0, false, true, "9"}, {"a", 19, "x", 0, 0, false, true, "y"}},
                   " WHERE \"a\" BETWEEN '1' AND '9' AND \"a\" NOT BETWEEN 'x' AND 'y'"},
        FilterCase{"inListItemsQuoted", {{"a", 20, "1, two ,'th''ree', x'); DROP TABLE t; --"}},
                   " WHERE \"a\" IN ('1', 'two', 'th''ree', 'x''); DROP TABLE t; --')"},
        FilterCase{"inListCommaInsideLiteral", {{"a", 21, "'a,b',c"}}, " WHERE \"a\" NOT IN ('a,b', 'c')"},
        FilterCase{"inListBackslashLiteralRequoted", {{"a", 20, "'a\\'"}}, " WHERE \"a\" IN (E'a\\\\')"},
        FilterCase{"customIsTheUsersSQL", {{"ignored", 102, "x > 1 OR y IS NULL", 0, 0, true}},
                   " WHERE NOT x > 1 OR y IS NULL"},
        FilterCase{"unknownCriteriaKeepsNotAndConjunction", {{"a", 55, "", 1, 0, true}, {"b", 14}},
                   " WHERE NOT  OR \"b\" IS NULL"},
        FilterCase{"bracketJoinsByItsOwnConjunction",
                   {{"a", 0, "1", 0}, {"", 101, "", 1}, {"b", 0, "2", 1, 1}, {"c", 0, "3", 0, 1}, {"d", 0, "4", 0}},
                   " WHERE \"a\" = '1' AND (\"b\" = '2' OR \"c\" = '3')  OR \"d\" = '4'"},
        FilterCase{"openBracketClosedAtEnd", {{"", 101, "", 0}, {"b", 14, "", 1, 1}, {"c", 14, "", 0, 1}},
                   " WHERE (\"b\" IS NULL OR \"c\" IS NULL) "},
        FilterCase{"nestedGroupsEachKeepTheirConjunction",
                   {{"", 101, "", 1},
                    {"a", 14, "", 0, 1},
                    {"", 101, "", 2, 1},
                    {"b", 14, "", 0, 2},
                    {"c", 14, "", 0, 2},
                    {"d", 14, "", 0, 1},
                    {"e", 14, "", 0, 0}},
                   " WHERE (\"a\" IS NULL AND (\"b\" IS NULL AND \"c\" IS NULL)  AND NOT \"d\" IS NULL)  OR "
                   "\"e\" IS NULL"},
        FilterCase{"twoLevelsClosedAtOnce",
                   {{"", 101, "", 1}, {"", 101, "", 2, 1}, {"b", 14, "", 0, 2}, {"e", 14, "", 0, 0}},
                   " WHERE ((\"b\" IS NULL) )  OR \"e\" IS NULL"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FilterSQLTest, JsonColumnsComparedByTextOnlyWithADataset) {
    CMDataset_PGSQL dataset(150000);
    for (auto [name, oid] : {std::pair{"doc", 114}, std::pair{"id", 23}}) {
        auto* field = new CMDatasetField_PGSQL();
        field->name = name;
        field->typeOid = oid;
        dataset.addField(field);
    }
    EXPECT_EQ(where({{"doc", 0, "{}"}, {"id", 0, "1"}}, &dataset),
              " WHERE \"doc\"::varchar = '{}' AND \"id\" = '1'");
    EXPECT_EQ(where({{"doc", 0, "{}"}}), " WHERE \"doc\" = '{}'");
    EXPECT_EQ(where({{"Doc", 0, "{}"}}, &dataset), " WHERE \"Doc\" = '{}'");
}

TEST(FilterSQLTest, OtherKindsQuoteWithTheirOwnHelper) {
    EXPECT_EQ(where({{"a]b", 0, "it's"}}, nullptr, 7), " WHERE [a]]b] = 'it''s'");
}

TEST(SelectSQLTest, ClausesInOrderWithPaging) {
    std::unique_ptr<ICSSelectSQLProvider> select(app()->getSelectSQLProviderFactory()->createSelectSQLProvider(2, 90600));
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(app()->getSelectSQLProviderFactory()->createSelectSQLProvider(7, 0), nullptr);

    EXPECT_EQ(select->obtainSelectSQL("public", "t", nullptr, nullptr, nullptr, -1, -1), "SELECT * FROM \"public\".\"t\"");
    EXPECT_EQ(select->obtainSelectSQL("", "t", nullptr, nullptr, nullptr, 1000, 0),
              "SELECT * FROM \"\".\"t\" LIMIT 1000 OFFSET 0");
    EXPECT_EQ(select->obtainPagingSQL(-1, 50), " OFFSET 50");
    EXPECT_EQ(select->obtainPagingSQL(-1, -1), "");

    CMSorts sorts;
    sorts.add(sortOf("n", 2));
    CMProjections projections;
    projections.add(new CMProjection("n"));
    CMFilters filters = filtersOf({{"n", 4, "3"}});
    EXPECT_EQ(select->obtainSelectSQL("s", "t", &projections, &filters, &sorts, 10, 20),
              "SELECT \"n\" FROM \"s\".\"t\" WHERE \"n\" > '3' ORDER BY \"n\" DESC LIMIT 10 OFFSET 20");

    CMSorts disabled;
    disabled.add(sortOf("n", 1, false, false));
    CMFilters inactive = filtersOf({{"n", 4, "3", 0, 0, false, false}});
    EXPECT_EQ(select->obtainSelectSQL("s", "t", nullptr, &inactive, &disabled, -1, -1), "SELECT * FROM \"s\".\"t\"");

    CMDataset_PGSQL dataset(90600);
    auto* json = new CMDatasetField_PGSQL();
    json->name = "n";
    json->typeOid = 114;
    dataset.addField(json);
    EXPECT_EQ(select->obtainSelectSQLForDataset("s", "t", nullptr, &filters, &dataset, nullptr, -1, -1),
              "SELECT * FROM \"s\".\"t\" WHERE \"n\"::varchar > '3'");
    EXPECT_EQ(select->obtainCountSQL("s", "t", &filters), "SELECT COUNT(*) FROM \"s\".\"t\" WHERE \"n\" > '3'");
    EXPECT_EQ(select->obtainCountSQL("s", "t", nullptr), "SELECT COUNT(*) FROM \"s\".\"t\"");
}

TEST(SelectSQLTest, RelationalLayerPagesWithOffsetAndComma) {
    CSSelectSQLProvider_RDBMS relational(app(), 7, 0);
    EXPECT_EQ(relational.obtainPagingSQL(10, 30), " LIMIT 30,10");
    EXPECT_EQ(relational.obtainPagingSQL(10, -1), " LIMIT 10");
    EXPECT_EQ(relational.obtainPagingSQL(-1, 30), "");
}

// ---- preset row statements

using Cell = std::optional<std::string>;

std::unique_ptr<CMDataset> presetDataset(const std::vector<Cell>& cells) {
    auto dataset = std::make_unique<CMDataset_PGSQL>(90600);
    for (const char* name : {"id", "name", "note"}) {
        auto* field = new CMDatasetField_PGSQL();
        field->name = field->secondName = name;
        field->typeOid = std::string(name) == "id" ? 23 : 25;
        dataset->addField(field);
    }
    auto* row = new CMDatasetRow(dataset.get());
    for (const Cell& cell : cells) row->appendValue(cell ? cell->data() : nullptr, cell ? cell->size() : 0);
    dataset->addRow(row);
    return dataset;
}

std::string firstStatement(ICSDatasetSQLProvider& provider, CMDataset& dataset, char which) {
    ICSDatasetSQLProvider::Statements statements;
    CMDatasetRow& row = *dataset.rowAt(0);
    switch (which) {
        case 'I': provider.obtainInsertSQLs(row, dataset.getFields(), "t", "s", 90600, false, true, statements); break;
        case 'i': provider.obtainInsertSQLs(row, dataset.getFields(), "t", "", 90600, false, false, statements); break;
        case 'U': provider.obtainUpdateSQLs(row, dataset.getFields(), "t", "s", 90600, false, statements); break;
        default: provider.obtainDeleteSQLs(row, dataset.getFields(), "t", "s", 90600, statements); break;
    }
    EXPECT_EQ(statements.size(), 1u);
    return statements.empty() ? std::string() : statements.front();
}

TEST(PresetDatasetSQLTest, NamedKeyColumnsDecide) {
    auto dataset = presetDataset({"1", "ann", std::nullopt});
    const std::string edited = "EDITED";
    dataset->rowAt(0)->setEditedValue(2, edited.data(), edited.size());
    std::unique_ptr<ICSDatasetSQLProvider> byName(
        app()->getDatasetSQLProviderFactory()->createPresetDatasetSQLProviderForDataset(dataset.get(), {"name"}));
    EXPECT_EQ(firstStatement(*byName, *dataset, 'U'),
              "UPDATE \"s\".\"t\" SET \"id\" = 1, \"note\" = 'EDITED' WHERE \"name\" = 'ann'");
    EXPECT_EQ(firstStatement(*byName, *dataset, 'I'),
              "INSERT INTO \"s\".\"t\"(\"id\", \"name\", \"note\") VALUES (1, 'ann', NULL)");
    EXPECT_EQ(firstStatement(*byName, *dataset, 'i'), "INSERT INTO \"t\" VALUES (1, 'ann', NULL)");

    std::unique_ptr<ICSDatasetSQLProvider> missing(
        app()->getDatasetSQLProviderFactory()->createPresetDatasetSQLProviderForDataset(dataset.get(), {"missing"}));
    EXPECT_EQ(firstStatement(*missing, *dataset, 'D'),
              "DELETE FROM \"s\".\"t\" WHERE \"id\" = 1 AND \"name\" = 'ann' AND \"note\" IS NULL");

    static_cast<CMDatasetField_PGSQL*>(dataset->fieldAt(0))->primaryKey = true;
    EXPECT_EQ(firstStatement(*missing, *dataset, 'D'), "DELETE FROM \"s\".\"t\" WHERE \"id\" = 1");

    CMDeploymentSQL deployment;
    missing->obtainUpdateDeploymentSQL(*dataset->rowAt(0), dataset->getFields(), "t", "s", 90600, false, &deployment);
    EXPECT_EQ(deployment.sqlText, "UPDATE \"s\".\"t\" SET \"name\" = 'ann', \"note\" = 'EDITED' WHERE \"id\" = 1");
    EXPECT_EQ(deployment.displayText, deployment.sqlText);
}

TEST(PresetDatasetSQLTest, TwinColumnNamesAndFactoryChoice) {
    auto dataset = presetDataset({"1", "a", "b"});
    dataset->fieldAt(2)->name = "name";
    auto* preset = static_cast<CSPresetDatasetSQLProvider_PGSQL*>(
        app()->getDatasetSQLProviderFactory()->createPresetDatasetSQLProviderForDataset(dataset.get(), {"name"}));
    EXPECT_EQ(preset->keyIndexes(), (std::vector<std::int32_t>{1, 2}));
    delete preset;

    std::unique_ptr<ICSDatasetSQLProvider> odbc(
        app()->getDatasetSQLProviderFactory()->createPresetDatasetSQLProvider(ObjectType::CMDataset_ODBC));
    ICSDatasetSQLProvider::Statements untouched{"kept"};
    odbc->obtainDeleteSQLs(*dataset->rowAt(0), dataset->getFields(), "t", "s", 0, untouched);
    EXPECT_EQ(untouched, (ICSDatasetSQLProvider::Statements{"kept"}));
    EXPECT_EQ(app()->getDatasetSQLProviderFactory()->createPresetDatasetSQLProvider(ObjectType::CMSort), nullptr);
}

}  // namespace
}  // namespace corelline::test
