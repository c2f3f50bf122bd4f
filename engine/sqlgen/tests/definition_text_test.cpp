// The designers' one-line texts of part lists: the dispatch by database kind and the PostgreSQL texts and their
// parsing back into the lists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/model/CMExclude_PGSQL.h"
#include "engine/model/CMForeignKey_PGSQL.h"
#include "engine/model/CMForeignServerOption_PGSQL.h"
#include "engine/model/CMForeignServerUserMappingOption_PGSQL.h"
#include "engine/model/CMForeignServerUserMapping_PGSQL.h"
#include "engine/model/CMForeignServer_PGSQL.h"
#include "engine/model/CMFunction_PGSQL.h"
#include "engine/model/CMIndex_PGSQL.h"
#include "engine/model/CMPrimaryKey_PGSQL.h"
#include "engine/model/CMTrigger_PGSQL.h"
#include "engine/model/tests/PgModelTree.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/sqlgen/DefinitionTextDispatch.h"
#include "engine/sqlgen/DefinitionTextHelpers.h"

namespace corelline::test {
namespace {

CMIndexField_PGSQL* indexField(std::string name, std::string collationSchema, std::string collation,
                               std::string operatorClassSchema, std::string operatorClass, std::string sortOrder,
                               std::string nullsOrder) {
    auto* field = new CMIndexField_PGSQL;
    field->name = std::move(name);
    field->collationSchema = std::move(collationSchema);
    field->collation = std::move(collation);
    field->operatorClassSchema = std::move(operatorClassSchema);
    field->operatorClass = std::move(operatorClass);
    field->sortOrder = std::move(sortOrder);
    field->nullsOrder = std::move(nullsOrder);
    return field;
}

// Every member of an index column as one line, to compare parsed columns in one expectation.
std::string describe(const CMIndexField_PGSQL& f) {
    return f.name + "|" + f.collationSchema + "|" + f.collation + "|" + f.operatorClassSchema + "|" + f.operatorClass +
           "|" + f.sortOrder + "|" + f.nullsOrder;
}

std::string describe(const CMExcludeElement_PGSQL& e) {
    return e.name + "|" + e.operatorClassSchema + "|" + e.operatorClass + "|" + e.sortOrder + "|" + e.nullsOrder + "|" +
           e.operatorSchema + "|" + e.operatorName;
}

template <class List>
std::vector<std::string> describeAll(const List& list) {
    std::vector<std::string> lines;
    for (const auto* element : list) {
        lines.push_back(describe(*element));
    }
    return lines;
}

// An index of a database kind other than PostgreSQL.
class OtherKindIndex : public CMIndex_PGSQL {
public:
    std::int32_t getServerType() const override { return 1; }
};

TEST(DefinitionTextDispatch, OnlyPostgreSQLObjectsHaveTexts) {
    CMIndex_PGSQL index;
    index.addField(indexField("a", "", "", "", "", "DESC", ""));
    EXPECT_EQ(definitionTextOf(&index, CMIndex_PGSQL::PropFields, 120000), "a DESC");

    OtherKindIndex other;
    other.addField(indexField("a", "", "", "", "", "DESC", ""));
    EXPECT_EQ(definitionTextOf(&other, CMIndex_PGSQL::PropFields, 120000), "");
    setDefinitionText(&other, "b, c", CMIndex_PGSQL::PropFields, 120000);
    ASSERT_EQ(other.getFields()->count(), 1u);
    EXPECT_EQ(other.getFields()->at(0)->name, "a");

    EXPECT_EQ(definitionTextOf(nullptr, CMIndex_PGSQL::PropFields, 120000), "");
    setDefinitionText(nullptr, "a", CMIndex_PGSQL::PropFields, 120000);

    // A list id the kind does not have: no text, and setting one changes nothing.
    CMForeignKey_PGSQL key;
    key.fieldNames = {"a"};
    EXPECT_EQ(definitionTextOf(&key, CMIndex_PGSQL::PropFields, 120000), "");
    setDefinitionText(&key, "x", CMIndex_PGSQL::PropFields, 120000);
    EXPECT_EQ(key.fieldNames, (CMStringList{"a"}));
}

TEST(DefinitionText, IndexColumnsDependOnTheServerVersion) {
    CMIndex_PGSQL index;
    index.addField(indexField("a", "", "C", "", "text_ops", "DESC", ""));
    index.addField(indexField("lower(b)", "pg_catalog", "POSIX", "public", "varchar_ops", "ASC", "NULLS LAST"));
    index.addField(indexField("", "", "", "", "", "", ""));
    EXPECT_EQ(definitionTextOf(&index, CMIndex_PGSQL::PropFields, 90100),
              R"(a COLLATE "C" "text_ops" DESC, lower(b) COLLATE "pg_catalog"."POSIX" "public"."varchar_ops" ASC )"
              R"(NULLS LAST, )");
    EXPECT_EQ(definitionTextOf(&index, CMIndex_PGSQL::PropFields, 90099),
              R"(a "text_ops" DESC, lower(b) "public"."varchar_ops" ASC NULLS LAST, )");
    EXPECT_EQ(definitionTextOf(&index, CMIndex_PGSQL::PropFields, 80299),
              R"(a "text_ops", lower(b) "public"."varchar_ops", )");
}

struct IndexParseCase {
    const char* text;
    int serverVersion;
    std::vector<std::string> columns;  // name|collation schema|collation|opclass schema|opclass|order|nulls
};

class IndexColumnParsing : public LiveObjectTest, public ::testing::WithParamInterface<IndexParseCase> {};

TEST_P(IndexColumnParsing, TextBecomesColumns) {
    const IndexParseCase& c = GetParam();
    CMIndex_PGSQL index;
    // The columns the text replaces are freed.
    index.addField(new Live<CMIndexField_PGSQL>("old"));
    setDefinitionText(&index, c.text, CMIndex_PGSQL::PropFields, c.serverVersion);
    EXPECT_EQ(LiveObjects::count, 0);
    EXPECT_EQ(describeAll(*index.getFields()), c.columns);
    for (const CMIndexField_PGSQL* field : *index.getFields()) {
        EXPECT_EQ(field->getParent(), &index);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, IndexColumnParsing,
    ::testing::Values(
        IndexParseCase{"a DESC", 80200, {"a||||||"}}, IndexParseCase{"a DESC", 80300, {"a|||||DESC|"}},
        IndexParseCase{"lower(name) text_ops", 120000, {"lower(name)||||text_ops||"}},
        IndexParseCase{R"(a COLLATE "pg_catalog"."C" public.text_ops desc nulls last)",
                       120000,
                       {"a|pg_catalog|C|public|text_ops|DESC|NULLS LAST"}},
        IndexParseCase{R"(a COLLATE "C")", 90000, {"a||||||"}},
        IndexParseCase{R"("my col" "text_ops" NULLS FIRST, b)", 120000, {"my col||||text_ops||NULLS FIRST", "b||||||"}},
        IndexParseCase{"a,,b", 120000, {"a||||||", "||||||", "b||||||"}}, IndexParseCase{"", 120000, {}},
        // Commas inside an expression's parentheses or a quoted name do not split the text.
        IndexParseCase{R"(coalesce(a, b) DESC, "x,y")", 120000, {"coalesce(a, b)|||||DESC|", "x,y||||||"}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(DefinitionText, IndexColumnsSurviveARoundTrip) {
    CMIndex_PGSQL index;
    index.addField(indexField("a", "pg_catalog", "C", "public", "text_ops", "DESC", "NULLS FIRST"));
    index.addField(indexField("(b + 1)", "", "", "", "", "ASC", ""));
    const std::vector<std::string> before = describeAll(*index.getFields());
    const std::string text = definitionTextOf(&index, CMIndex_PGSQL::PropFields, 150000);
    setDefinitionText(&index, text, CMIndex_PGSQL::PropFields, 150000);
    EXPECT_EQ(describeAll(*index.getFields()), before) << text;
}

TEST(DefinitionText, ExclusionElementsShowAndParse) {
    CMExclude_PGSQL exclude;
    auto* room = new CMExcludeElement_PGSQL;
    room->name = "room";
    room->operatorName = "=";
    auto* during = new CMExcludeElement_PGSQL;
    during->name = "during";
    during->operatorClassSchema = "public";
    during->operatorClass = "range_ops";
    during->sortOrder = "DESC";
    during->operatorSchema = "pg_catalog";
    during->operatorName = "&&";
    exclude.addElement(room);
    exclude.addElement(during);
    const std::string text = definitionTextOf(&exclude, CMExclude_PGSQL::PropElements, 0);
    EXPECT_EQ(text, R"(room WITH =, during "public"."range_ops" DESC WITH "pg_catalog".&&)");

    const std::vector<std::string> before = describeAll(*exclude.getElements());
    setDefinitionText(&exclude, text + ", ,", CMExclude_PGSQL::PropElements, 0);
    EXPECT_EQ(describeAll(*exclude.getElements()), before);

    setDefinitionText(&exclude, "c gist_ops nulls first with <->", CMExclude_PGSQL::PropElements, 0);
    EXPECT_EQ(describeAll(*exclude.getElements()), (std::vector<std::string>{"c||gist_ops||NULLS FIRST||<->"}));
}

TEST(DefinitionText, ColumnListsAreJoinedAndSplit) {
    CMForeignKey_PGSQL key;
    CMUnique_PGSQL unique;
    CMTrigger_PGSQL trigger;
    struct ListCase {
        CMBase* object;
        int propertyId;
        CMStringList* list;
    };
    const ListCase cases[] = {
        {&key, CMForeignKey_PGSQL::PropFieldNames, &key.fieldNames},
        {&key, CMForeignKey_PGSQL::PropReferencedFieldNames, &key.referencedFieldNames},
        {&unique, CMUnique_PGSQL::PropFieldNames, &unique.fieldNames},
        {&trigger, CMTrigger_PGSQL::PropUpdateColumns, &trigger.updateColumns},
    };
    for (const ListCase& c : cases) {
        setDefinitionText(c.object, " a ,\tb,c\n", c.propertyId, 0);
        EXPECT_EQ(*c.list, (CMStringList{"a", "b", "c"})) << c.propertyId;
        EXPECT_EQ(definitionTextOf(c.object, c.propertyId, 0), "a, b, c") << c.propertyId;
    }
    // The two lists of a foreign key stay apart.
    setDefinitionText(&key, "x", CMForeignKey_PGSQL::PropReferencedFieldNames, 0);
    EXPECT_EQ(key.fieldNames, (CMStringList{"a", "b", "c"}));
}

TEST(DefinitionText, TextHelpers) {
    EXPECT_EQ(findOutsideQuotes('.', "\"a.b\".c", '"'), 5);
    EXPECT_EQ(findBlankOutsideQuotes("\"a b\" c", '"'), 5);
    std::string head = "kept";
    std::string tail;
    splitAtFirstDotOutsideQuotes("s.t", head, tail);
    EXPECT_EQ(head + "|" + tail, "s|t");
    head = "kept";
    splitAtFirstDotOutsideQuotes("\"s.t\"", head, tail);
    EXPECT_EQ(head + "|" + tail, "kept|\"s.t\"");
    EXPECT_EQ(findNoCase("a COLLATE b", "collate"), 2);
    EXPECT_EQ(findNoCase("abc", ""), 0);
    EXPECT_EQ(rfindNoCase("asc x ASC", " asc"), 5);
    EXPECT_EQ(findNoCase("abc", "d"), -1);
    std::string text = "\"\"x\"";
    trimCharacters(text, "\"");
    EXPECT_EQ(text, "x");
    text = "\"\"";
    trimCharacters(text, "\"");
    EXPECT_EQ(text, "");
    EXPECT_EQ(splitAtTopLevelCommas("f(a, b), 'c,d', \"e,f\", g[1,2]"),
              (std::vector<std::string>{"f(a, b)", " 'c,d'", " \"e,f\"", " g[1,2]"}));

    CMTrigger_PGSQL trigger;
    EXPECT_EQ(joinListProperty(&trigger, CMTrigger_PGSQL::PropUpdateColumns), "");
    splitIntoListProperty(&trigger, " a ,\tb , c", CMTrigger_PGSQL::PropUpdateColumns, ',');
    EXPECT_EQ(trigger.updateColumns, (CMStringList{"a", "b", "c"}));
    splitIntoListProperty(&trigger, "a;b", CMTrigger_PGSQL::PropUpdateColumns, ';');
    EXPECT_EQ(joinListProperty(&trigger, CMTrigger_PGSQL::PropUpdateColumns), "a, b");
    EXPECT_EQ(insertNewListObject(nullptr, 20, ObjectType::CMIndexField_PGSQL, -1), nullptr);
}

TEST(DefinitionText, FunctionSettingsKeepValuesWithCommas) {
    CMFunction_PGSQL function;
    function.configuration = {"search_path=public, app", "work_mem=64kB"};
    const std::string text = definitionTextOf(&function, CMFunction_PGSQL::PropConfiguration, 0);
    EXPECT_EQ(text, "search_path=public, app, work_mem=64kB");
    function.configuration.clearValues();
    setDefinitionText(&function, text, CMFunction_PGSQL::PropConfiguration, 0);
    EXPECT_EQ(function.configuration, (CMStringList{"search_path=public, app", "work_mem=64kB"}));
    // A quoted value keeps its commas; so does a parenthesised one.
    setDefinitionText(&function, R"(search_path="a,b", x=f(1, 2), work_mem=1MB)", CMFunction_PGSQL::PropConfiguration,
                      0);
    EXPECT_EQ(function.configuration, (CMStringList{R"(search_path="a,b")", "x=f(1, 2)", "work_mem=1MB"}));
    setDefinitionText(&function, "", CMFunction_PGSQL::PropConfiguration, 0);
    EXPECT_TRUE(function.configuration.empty());
}

template <class Option>
Option* option(std::string name, std::string value) {
    auto* entry = new Option;
    entry->name = std::move(name);
    entry->value = std::move(value);
    return entry;
}

TEST(DefinitionText, OptionsLeaveOutWhatPostgresFdwShowsElsewhere) {
    auto server = std::make_unique<CMForeignServer_PGSQL>();
    server->wrapper = "Postgres_FDW";
    for (const char* name : {"HOST", "port", "fetch_size"}) {
        server->getOptions()->add(option<CMForeignServerOption_PGSQL>(name, "100"));
    }
    server->getOptions()->add(option<CMForeignServerOption_PGSQL>("", "ignored"));
    auto* mapping = new CMForeignServerUserMapping_PGSQL;
    mapping->setParent(server.get());
    server->getUserMappings()->add(mapping);
    mapping->getOptions()->add(option<CMForeignServerUserMappingOption_PGSQL>("user", "bob"));
    mapping->getOptions()->add(option<CMForeignServerUserMappingOption_PGSQL>("password", "secret"));
    mapping->getOptions()->add(option<CMForeignServerUserMappingOption_PGSQL>("sslkey", "k"));

    EXPECT_EQ(definitionTextOf(server.get(), CMForeignServer_PGSQL::PropOptions, 0), "fetch_size '100'");
    EXPECT_EQ(definitionTextOf(mapping, CMForeignServerUserMapping_PGSQL::PropOptions, 0), "sslkey 'k'");

    server->wrapper = "file_fdw";
    EXPECT_EQ(definitionTextOf(server.get(), CMForeignServer_PGSQL::PropOptions, 0),
              "HOST '100', port '100', fetch_size '100'");
    EXPECT_EQ(definitionTextOf(mapping, CMForeignServerUserMapping_PGSQL::PropOptions, 0),
              "user 'bob', password '********', sslkey 'k'");

    // Options are shown only; a text does not replace them.
    setDefinitionText(server.get(), "a '1'", CMForeignServer_PGSQL::PropOptions, 0);
    EXPECT_EQ(server->getOptions()->count(), 4u);
}

}  // namespace
}  // namespace corelline::test
