// Functions and aggregates: the argument texts built from parameter lists, identifiers, copies, and the ownership
// of the definition's text ranges.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/model/CMAggregate_PGSQL.h"
#include "engine/model/CMFunction_PGSQL.h"
#include "engine/model/CMVirtualGroup.h"
#include "engine/model/tests/PgModelTree.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/sqltext/CSSQLHelper.h"

namespace corelline::test {
namespace {

struct ParamRow {
    std::int32_t mode;
    std::string name;
    std::string typeSchema;
    std::string typeName;
    std::string builtinTypeName;
    std::string formattedType;
    std::int32_t defaultState = 2;
    std::string defaultValue;
};

ParamRow P(std::int32_t mode, std::string name, std::string typeSchema, std::string typeName,
           std::string builtinTypeName, std::string formattedType, std::int32_t defaultState = 2,
           std::string defaultValue = {}) {
    return {mode,
            std::move(name),
            std::move(typeSchema),
            std::move(typeName),
            std::move(builtinTypeName),
            std::move(formattedType),
            defaultState,
            std::move(defaultValue)};
}

void addParams(CMFunction_PGSQL& function, const std::vector<ParamRow>& rows) {
    for (const ParamRow& row : rows) {
        auto* param = new CMFunctionParam;
        param->mode = row.mode;
        param->name = row.name;
        param->typeSchema = row.typeSchema;
        param->typeName = row.typeName;
        param->builtinTypeName = row.builtinTypeName;
        param->formattedType = row.formattedType;
        param->defaultState = row.defaultState;
        param->defaultValue = row.defaultValue;
        function.getParameters()->add(param);
    }
}

// One parameter list and every text the function builds from it.
struct ArgumentTextCase {
    const char* label;
    std::vector<ParamRow> params;
    std::string uniqueIdentifier;  // f( inputArgumentTypes(true) )
    std::string signatureArgumentTypes;
    std::string qualifiedFormatted;
    std::string qualifiedPlain;
    std::string allFormatted;
    std::string allPlain;
    std::string argumentsText;
    std::string quotedArgumentsText;
    std::string argumentListText;
    std::string createArgumentListText;
    std::string argumentNamesArray;
};

constexpr std::int32_t kIn = CMFunctionParam::ModeIn;
constexpr std::int32_t kOut = CMFunctionParam::ModeOut;
constexpr std::int32_t kInOut = CMFunctionParam::ModeInOut;
constexpr std::int32_t kVariadic = CMFunctionParam::ModeVariadic;

// Built-in names, formatted types and qualified names differ on purpose, so each text shows which one it took.
const ArgumentTextCase kArgumentTextCases[] = {
    {"every mode",
     {P(kIn, "a", "pg_catalog", "int4", "int4", "integer"), P(kOut, "b", "pg_catalog", "text", "text", "text"),
      P(kInOut, "c", "pg_catalog", "int8", "int8", "bigint"),
      P(kVariadic, "d", "pg_catalog", "_int4", "int4[]", "integer[]")},
     "f(integer, bigint, integer[])",
     "int4, int8, int4[]",
     "pg_catalog.int4, pg_catalog.int8, pg_catalog._int4",
     "int4, int8, int4[]",
     "integer, text, bigint, integer[]",
     "int4, text, int8, int4[]",
     "a int4, OUT b text, INOUT c int8, VARIADIC d int4[]",
     R"(IN "a" integer, OUT "b" text, INOUT "c" bigint, VARIADIC "d" integer[])",
     R"("a" int4, OUT "b" text, INOUT "c" int8, VARIADIC "d" int4[])",
     R"(IN "a" int4, OUT "b" text, INOUT "c" int8, VARIADIC "d" int4[])",
     "{a, b, c, d}"},
    {"only IN, user types, default, quote in a name",
     {P(kIn, "x", "public", "money2", "", "public.money2", 0, "5"),
      P(kIn, R"(say "hi")", "Sales", "Amount", "", R"("Sales"."Amount")", 1, "7")},
     R"(f(public.money2, "Sales"."Amount"))",
     R"(public.money2, "Sales"."Amount")",
     "public.money2, Sales.Amount",
     "public.money2, Sales.Amount",
     R"(public.money2, "Sales"."Amount")",
     R"(public.money2, "Sales"."Amount")",
     R"(x public.money2, say "hi" "Sales"."Amount")",
     R"(IN "x" public.money2, IN "say ""hi""" "Sales"."Amount")",
     R"("x" public.money2, "say ""hi""" "Sales"."Amount")",
     R"("x" public.money2=5, "say ""hi""" "Sales"."Amount")",
     R"({x, say "hi"})"},
    {"no name, catalog in capitals, unknown mode, no formatted type",
     {P(kIn, "", "PG_CATALOG", "int4", "int4", "integer"), P(7, "z", "pg_catalog", "bool", "bool", "boolean"),
      P(kOut, "r", "s", "mytype", "", "")},
     "f(integer)",
     "int4",
     "PG_CATALOG.int4",
     "int4",
     "integer, boolean, mytype",
     "int4, bool, mytype",
     "int4,  z bool, OUT r mytype",
     R"(IN integer,  "z" boolean, OUT "r" mytype)",
     R"(int4,  "z" bool, OUT "r" mytype)",
     R"(IN int4,  "z" bool, OUT "r" mytype)",
     "{, z, r}"},
    {"no parameters", {}, "f()", "", "", "", "", "", "", "", "", "", ""},
};

class FunctionArgumentTexts : public ::testing::TestWithParam<ArgumentTextCase> {};

TEST_P(FunctionArgumentTexts, EveryTextFollowsItsRule) {
    const ArgumentTextCase& c = GetParam();
    CMFunction_PGSQL function;
    function.name = "f";
    addParams(function, c.params);
    CSSQLHelper_PGSQL helper;

    EXPECT_EQ(function.getUniqueIdentifier(), c.uniqueIdentifier);
    EXPECT_EQ(function.getName(), "f(" + c.argumentsText + ")");
    EXPECT_EQ(function.signatureArgumentTypes(), c.signatureArgumentTypes);
    EXPECT_EQ(function.inputArgumentTypes(false), c.signatureArgumentTypes);
    EXPECT_EQ(function.qualifiedInputArgumentTypes(true), c.qualifiedFormatted);
    EXPECT_EQ(function.qualifiedInputArgumentTypes(false), c.qualifiedPlain);
    EXPECT_EQ(function.allArgumentTypes(true), c.allFormatted);
    EXPECT_EQ(function.allArgumentTypes(false), c.allPlain);
    EXPECT_EQ(function.argumentsText(), c.argumentsText);
    EXPECT_EQ(function.quotedArgumentsText(helper), c.quotedArgumentsText);
    EXPECT_EQ(function.argumentListText(helper), c.argumentListText);
    EXPECT_EQ(function.createArgumentListText(helper), c.createArgumentListText);
    EXPECT_EQ(function.argumentNamesArray(), c.argumentNamesArray);
}

INSTANTIATE_TEST_SUITE_P(ParameterLists, FunctionArgumentTexts, ::testing::ValuesIn(kArgumentTextCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(FunctionTexts, TextsFollowEditsOfTheParameterList) {
    CMFunction_PGSQL function;
    function.name = "g";
    addParams(function, {P(kIn, "a", "pg_catalog", "int4", "int4", "integer")});
    ASSERT_EQ(function.getUniqueIdentifier(), "g(integer)");
    // Turning the only parameter into an OUT parameter takes it out of the identifier, and the CREATE list now
    // names every mode.
    function.getParameters()->at(0)->mode = kOut;
    EXPECT_EQ(function.getUniqueIdentifier(), "g()");
    CSSQLHelper_PGSQL helper;
    EXPECT_EQ(function.createArgumentListText(helper), R"(OUT "a" int4)");
}

TEST(FunctionTexts, ModeKeywordsAndTypeTextOfNothing) {
    const std::pair<std::int32_t, const char*> modes[] = {{0, "IN"},       {1, "OUT"}, {2, "INOUT"},
                                                          {3, "VARIADIC"}, {4, ""},    {-1, ""}};
    for (const auto& [mode, keyword] : modes) {
        EXPECT_EQ(CMFunction_PGSQL::parameterModeText(mode), keyword) << mode;
    }
    EXPECT_EQ(CMFunction_PGSQL::parameterTypeText(nullptr, true, true), "");
}

class FunctionRanges : public LiveObjectTest {};

TEST_F(FunctionRanges, RangesHandedBackStayAliveAndTheOthersAreFreed) {
    auto function = std::make_unique<CMFunction_PGSQL>();
    auto* kept = new Live<CMRange>;
    kept->location = 4;
    kept->length = 2;
    function->setDefinitionWithRanges("first", {new Live<CMRange>, kept, new Live<CMRange>});
    ASSERT_EQ(LiveObjects::count, 3);

    // The same range handed back twice, a new one and a null: the list holds each range once, the two left out
    // are freed, and the kept one is still readable (the sanitizers report any use after free).
    auto* added = new Live<CMRange>;
    function->setDefinitionWithRanges("second", {kept, added, kept, nullptr});
    EXPECT_EQ(function->fullDefinition, "second");
    EXPECT_EQ(LiveObjects::count, 2);
    ASSERT_EQ(function->getRanges()->count(), 2u);
    EXPECT_EQ(function->getRanges()->at(0), kept);
    EXPECT_EQ(function->getRanges()->at(1), added);
    EXPECT_EQ(kept->location + kept->length, 6);

    // A copy holds ranges of its own.
    std::unique_ptr<CMFunction_PGSQL> copied(function->copy());
    ASSERT_EQ(copied->getRanges()->count(), 2u);
    EXPECT_NE(copied->getRanges()->at(0), kept);
    EXPECT_EQ(copied->getRanges()->at(0)->location, 4);

    function->setDefinitionWithRanges("", {});
    EXPECT_EQ(LiveObjects::count, 0);
    EXPECT_EQ(function->getRanges()->count(), 0u);
    EXPECT_EQ(copied->getRanges()->count(), 2u);

    function->setDefinitionWithRanges("third", {new Live<CMRange>});
    function.reset();  // the function frees the ranges it holds
}

TEST(FunctionCopy, CopyIsIndependentAndKeepsOrder) {
    PgChain chain;
    CMVirtualGroup group;
    CMFunction_PGSQL source;
    source.setParent(chain.schema);
    source.setVirtualGroup(&group);
    source.name = "f";
    source.oldName = "f_old";
    source.kind = CMFunction_PGSQL::KindProcedure;
    source.oid = 42;
    source.language = "plpgsql";
    source.returnType = "TABLE(a integer)";
    source.volatility = 2;
    source.configuration.addValue("search_path=public");
    source.parameterText = "x";
    source.parameterCount = 9;
    addParams(source, {P(kIn, "a", "pg_catalog", "int4", "int4", "integer"),
                       P(kOut, "b", "pg_catalog", "text", "text", "text")});
    source.setDefinitionWithRanges("CREATE ...", {new CMRange(0, 6)});

    std::unique_ptr<CMFunction_PGSQL> copied(source.copy());
    EXPECT_EQ(copied->getObjectType(), ObjectType::CMFunction_PGSQL);
    EXPECT_EQ(copied->getParent(), chain.schema);
    EXPECT_EQ(copied->getVirtualGroup(), nullptr);
    EXPECT_EQ(copied->oldName, "f_old");
    EXPECT_EQ(copied->kind, CMFunction_PGSQL::KindProcedure);
    EXPECT_EQ(copied->oid, 42u);
    EXPECT_EQ(copied->returnType, "TABLE(a integer)");
    EXPECT_EQ(copied->volatility, 2);
    EXPECT_EQ(copied->parameterText, "x");
    EXPECT_EQ(copied->parameterCount, 9);
    EXPECT_EQ(copied->fullDefinition, "CREATE ...");
    EXPECT_EQ(copied->getUniqueIdentifier(), source.getUniqueIdentifier());
    EXPECT_EQ(copied->getName(), source.getName());

    const std::vector<CMObject*> subObjects = copied->getSubObjects();
    ASSERT_EQ(subObjects.size(), 2u);
    EXPECT_EQ(subObjects[0], copied->getParameters()->at(0));
    EXPECT_EQ(copied->getParameters()->at(0)->getParent(), copied.get());
    EXPECT_NE(copied->getParameters()->at(0), source.getParameters()->at(0));

    // Editing the copy leaves the source as it was.
    copied->getParameters()->at(0)->name = "renamed";
    delete copied->getParameters()->at(1);
    copied->getParameters()->removeAt(1);
    copied->configuration.addValue("work_mem=64kB");
    EXPECT_EQ(source.argumentsText(), "a int4, OUT b text");
    EXPECT_EQ(source.configuration.count(), 1u);
    EXPECT_EQ(copied->argumentsText(), "renamed int4");
}

// --- Aggregates ---

CMAggregateInputType_PGSQL* inputType(std::uint32_t mode, std::string argumentName, std::string typeSchema,
                                      std::string typeName, std::string formattedType) {
    auto* input = new CMAggregateInputType_PGSQL;
    input->mode = mode;
    input->argumentName = std::move(argumentName);
    input->typeSchema = std::move(typeSchema);
    input->name = std::move(typeName);
    input->formattedType = std::move(formattedType);
    return input;
}

TEST(AggregateTexts, OrderedSetAggregateShowsItsDirectArgumentsOnly) {
    PgChain chain;
    CMAggregate_PGSQL aggregate;
    aggregate.setParent(chain.schema);
    aggregate.name = "percentile";
    aggregate.aggregateKind = 1;
    aggregate.hasDirectArguments = true;
    aggregate.getInputTypes()->add(inputType(1, "", "pg_catalog", "float8", "\"pg_catalog\".\"float8\""));
    aggregate.getOrderedInputTypes()->add(inputType(1, "", "pg_catalog", "anyelement", "anyelement"));

    EXPECT_EQ(aggregate.getName(), "percentile(float8)");
    EXPECT_EQ(aggregate.getUniqueIdentifier(), R"(percentile("pg_catalog"."float8"))");
    const std::vector<CMObject*> subObjects = aggregate.getSubObjects();
    ASSERT_EQ(subObjects.size(), 1u);
    EXPECT_EQ(subObjects[0], aggregate.getInputTypes()->at(0));

    std::unique_ptr<CMAggregate_PGSQL> copied(aggregate.copy());
    EXPECT_EQ(copied->getParent(), chain.schema);
    EXPECT_TRUE(copied->hasDirectArguments);
    ASSERT_EQ(copied->getOrderedInputTypes()->count(), 1u);
    EXPECT_NE(copied->getOrderedInputTypes()->at(0), aggregate.getOrderedInputTypes()->at(0));
    EXPECT_EQ(copied->getOrderedInputTypes()->at(0)->name, "anyelement");
    EXPECT_EQ(copied->getInputTypes()->at(0)->getParent(), copied.get());
    EXPECT_EQ(copied->getUniqueIdentifier(), aggregate.getUniqueIdentifier());
}

TEST(AggregateTexts, NamesAndTypesOfSeveralArguments) {
    CMAggregate_PGSQL aggregate;
    aggregate.name = "agg";
    EXPECT_EQ(aggregate.getName(), "agg()");
    EXPECT_EQ(aggregate.getUniqueIdentifier(), "agg()");
    // Modes do not matter to either text.
    aggregate.getInputTypes()->add(inputType(4, "x", "PG_CATALOG", "int4", "integer"));
    aggregate.getInputTypes()->add(inputType(2, "", "app", "money2", R"("app"."money2")"));
    EXPECT_EQ(aggregate.argumentsText(), R"(x int4, "app"."money2")");
    EXPECT_EQ(aggregate.argumentTypesText(), R"(integer, "app"."money2")");
    EXPECT_EQ(aggregate.getName(), R"(agg(x int4, "app"."money2"))");
}

TEST(AggregateInputTypes, IdentifierJoinsModeArgumentNameAndType) {
    std::unique_ptr<CMAggregateInputType_PGSQL> named(inputType(1, "x", "pg_catalog", "int4", "integer"));
    std::unique_ptr<CMAggregateInputType_PGSQL> unnamed(inputType(1, "", "pg_catalog", "int4", "integer"));
    EXPECT_EQ(named->getUniqueIdentifier(), "1xint4");
    EXPECT_EQ(unnamed->getUniqueIdentifier(), "1int4");
    EXPECT_EQ(named->getName(), "int4");
    EXPECT_EQ(named->getServerType(), 2);
}

TEST(AggregateTypesMapping, KeepsTypeNamesByOidText) {
    CMAggregateTypesMapping mapping;
    EXPECT_EQ(mapping.getObjectType(), ObjectType::CMAggregateTypesMapping);
    EXPECT_TRUE(mapping.typeNames().empty());
    mapping.typeNames()["23"] = {"int4", "pg_catalog"};
    EXPECT_EQ(mapping.typeNames().at("23").second, "pg_catalog");
}

}  // namespace
}  // namespace corelline::test
