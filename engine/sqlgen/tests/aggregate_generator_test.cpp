// The aggregate generators: argument texts, CREATE AGGREGATE in each server version's form, signatures of plain,
// argument-less and ordered-set aggregates, literal initial conditions, and plain, moving and ordered-set
// aggregates made, renamed and dropped on the sandbox.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/model/CMAggregate_PGSQL.h"
#include "engine/model/CMSQLGenParam.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/sqlgen/ICSSQLGenerator.h"
#include "engine/sqlgen/tests/GeneratorTests.h"
#include "engine/sqltext/CMSQLs.h"
#include "tests/support/PgFixture.h"
#include "tests/support/SqlApply.h"

namespace corelline::test {
namespace {

using A = CMAggregate_PGSQL;
using I = CMAggregateInputType_PGSQL;

// The argument's set as the SQL service forms it: what differs from a fresh argument.
CSPropertySet inputSet(const CMAggregateInputType_PGSQL& input) {
    CSPropertySet set = {I::PropName};
    for (const auto& [id, given] : {std::pair{I::PropTypeSchema, !input.typeSchema.empty()},
                                    std::pair{I::PropMode, input.mode != 0},
                                    std::pair{I::PropArgumentName, !input.argumentName.empty()}}) {
        if (given) {
            set.insert(id);
        }
    }
    return set;
}

struct Aggregates {
    explicit Aggregates(int version = 150000, const std::string& schemaName = "s") {
        param.serverVersionNumber = version;
        schema->name = schemaName;
        generator.reset(app()->getSQLGeneratorFactory()->create(&param, ObjectType::CMAggregate_PGSQL));
        inputGenerator.reset(
            app()->getNestedSQLGeneratorFactory()->create(&param, ObjectType::CMAggregateInputType_PGSQL));
    }
    CMAggregate_PGSQL* add(const std::string& name) {
        auto* aggregate = new CMAggregate_PGSQL;
        aggregate->name = name;
        aggregate->oldName = name;
        schema->addAggregate(aggregate);
        return aggregate;
    }
    static void addInput(A::InputTypeList& list, const std::string& type, const std::string& typeSchema = "pg_catalog",
                         const std::string& argumentName = "", std::uint32_t mode = 0) {
        auto* input = new CMAggregateInputType_PGSQL;
        input->name = type;
        input->typeSchema = typeSchema;
        input->argumentName = argumentName;
        input->mode = mode;
        list.add(input);
    }
    // CREATE AGGREGATE as the SQL service runs it: the argument texts first, then the aggregate.
    std::string create(CMAggregate_PGSQL* aggregate, const CSPropertySet& properties) {
        CMSQLs direct;
        CMSQLs ordered;
        for (CMAggregateInputType_PGSQL* input : *aggregate->getInputTypes()) {
            inputGenerator->obtainDefinitionSQL(input, aggregate, inputSet(*input), {}, direct);
        }
        for (CMAggregateInputType_PGSQL* input : *aggregate->getOrderedInputTypes()) {
            inputGenerator->obtainDefinitionSQL(input, aggregate, inputSet(*input), {}, ordered);
        }
        CMSQLs output;
        generator->obtainCreateSQLs(aggregate, schema.get(), properties,
                                    {{A::PropInputTypes, &direct}, {A::PropOrderedInputTypes, &ordered}}, output);
        return output.createSQLs().empty() ? std::string("<none>") : output.createSQLs().front();
    }
    CMSQLs dropRenameOwner(CMAggregate_PGSQL* aggregate) {
        CMSQLs output;
        generator->obtainAlterSQLs(aggregate, aggregate, {A::PropOwner}, {}, output);
        generator->obtainRenameSQL(aggregate, output);
        generator->obtainDropSQL(aggregate, output);
        return output;
    }

    CMSQLGenParam param;
    std::unique_ptr<CMSchema_PGSQL> schema = std::make_unique<CMSchema_PGSQL>();
    std::unique_ptr<ICSSQLGenerator> generator;
    std::unique_ptr<ICSNestedSQLGenerator> inputGenerator;
};

// A sum of integers that can also move: every clause of a plain and a moving aggregate.
CMAggregate_PGSQL* movingSum(Aggregates& aggregates) {
    CMAggregate_PGSQL* sum = aggregates.add("Moving Sum");
    Aggregates::addInput(*sum->getInputTypes(), "int4", "pg_catalog", "value");
    sum->stateFunctionSchema = "pg_catalog";
    sum->stateFunction = "int4pl";
    sum->stateTypeSchema = "pg_catalog";
    sum->stateType = "int4";
    sum->initialCondition = "0";
    sum->movingStateFunctionSchema = "pg_catalog";
    sum->movingStateFunction = "int4pl";
    sum->movingInverseFunctionSchema = "pg_catalog";
    sum->movingInverseFunction = "int4mi";
    sum->movingStateTypeSchema = "pg_catalog";
    sum->movingStateType = "int4";
    sum->movingInitialCondition = "0";
    sum->parallel = 1;
    return sum;
}

const CSPropertySet kMovingSet = {A::PropName,
                                  A::PropInputTypes,
                                  A::PropStateTypeSchema,
                                  A::PropStateType,
                                  A::PropStateFunctionSchema,
                                  A::PropStateFunction,
                                  A::PropInitialCondition,
                                  A::PropMovingStateFunctionSchema,
                                  A::PropMovingStateFunction,
                                  A::PropMovingInverseFunctionSchema,
                                  A::PropMovingInverseFunction,
                                  A::PropMovingStateTypeSchema,
                                  A::PropMovingStateType,
                                  A::PropMovingInitialCondition,
                                  A::PropParallel};

TEST(AggregateGeneratorTest, CreateWritesTheArgumentListAndEachClauseOnItsLine) {
    Aggregates aggregates;
    EXPECT_EQ(aggregates.create(movingSum(aggregates), kMovingSet),
              "CREATE AGGREGATE \"s\".\"Moving Sum\" (\"value\" \"pg_catalog\".\"int4\")\n(\n"
              "  SFUNC = \"pg_catalog\".\"int4pl\",\n"
              "  STYPE = \"pg_catalog\".\"int4\",\n"
              "  INITCOND = '0',\n"
              "  MSFUNC = \"pg_catalog\".\"int4pl\",\n"
              "  MINVFUNC = \"pg_catalog\".\"int4mi\",\n"
              "  MSTYPE = \"pg_catalog\".\"int4\",\n"
              "  MINITCOND = '0',\n"
              "  PARALLEL = SAFE\n)");
}

// Every optional clause, in its fixed order, each function qualified only when its schema id is in the set.
TEST(AggregateGeneratorTest, OptionalClausesStandInTheirOrder) {
    Aggregates aggregates;
    CMAggregate_PGSQL* a = aggregates.add("all");
    Aggregates::addInput(*a->getInputTypes(), "int4");
    a->stateFunction = "sf";
    a->stateType = "st";
    a->stateDataSize = 0;
    a->finalFunctionSchema = "fs";
    a->finalFunction = "ff";
    a->finalFunctionExtra = true;
    a->combineFunction = "cf";
    a->serialFunction = "se";
    a->deserialFunction = "de";
    a->initialCondition = "{}";
    a->movingStateFunction = "ms";
    a->movingInverseFunction = "mi";
    a->movingStateType = "mt";
    a->movingStateDataSize = 8;
    a->movingFinalFunction = "mf";
    a->movingFinalFunctionExtra = true;
    a->movingInitialCondition = "x";
    a->sortOperator = "<";
    a->parallel = 9;  // no word: no clause
    EXPECT_EQ(aggregates.create(a, {A::PropStateDataSize, A::PropFinalFunctionSchema, A::PropFinalFunction,
                                    A::PropFinalFunctionExtra, A::PropCombineFunction, A::PropSerialFunction,
                                    A::PropDeserialFunction, A::PropInitialCondition, A::PropMovingStateFunction,
                                    A::PropMovingInverseFunction, A::PropMovingStateType, A::PropMovingStateDataSize,
                                    A::PropMovingFinalFunction, A::PropMovingFinalFunctionExtra,
                                    A::PropMovingInitialCondition, A::PropSortOperator, A::PropIsHypothetical,
                                    A::PropParallel}),
              "CREATE AGGREGATE \"s\".\"all\" (\"pg_catalog\".\"int4\")\n(\n  SFUNC = \"sf\",\n  STYPE = st,\n"
              "  SSPACE = 0,\n  FINALFUNC = \"fs\".\"ff\",\n  FINALFUNC_EXTRA,\n  COMBINEFUNC = \"cf\",\n"
              "  SERIALFUNC = \"se\",\n  DESERIALFUNC = \"de\",\n  INITCOND = '{}',\n  MSFUNC = \"ms\",\n"
              "  MINVFUNC = \"mi\",\n  MSTYPE = mt,\n  MSSPACE = 8,\n  MFINALFUNC = \"mf\",\n  MFINALFUNC_EXTRA,\n"
              "  MINITCOND = 'x',\n  SORTOP = <,\n  HYPOTHETICAL\n)");
}

struct FormCase {
    int version;
    bool orderedInSet;
    const char* head;
    const char* signature;
};

class AggregateFormTest : public ::testing::TestWithParam<FormCase> {};

// The head of CREATE and the signature across the BASETYPE, argument-list and ORDER BY thresholds.
TEST_P(AggregateFormTest, HeadAndSignatureFollowTheVersion) {
    Aggregates aggregates(GetParam().version);
    CMAggregate_PGSQL* aggregate = aggregates.add("pct");
    aggregate->aggregateKind = 1;
    aggregate->hasDirectArguments = true;
    Aggregates::addInput(*aggregate->getInputTypes(), "float8");
    Aggregates::addInput(*aggregate->getInputTypes(), "int4", "");
    Aggregates::addInput(*aggregate->getOrderedInputTypes(), "anyelement");
    aggregate->stateFunction = "sf";
    aggregate->stateType = "internal";
    CSPropertySet properties = {A::PropName};
    if (GetParam().orderedInSet) {
        properties.insert(A::PropHasDirectArguments);
    }
    const std::string text = aggregates.create(aggregate, properties);
    EXPECT_EQ(text.substr(0, text.find("\n  SFUNC")), GetParam().head);
    EXPECT_EQ(aggregates.dropRenameOwner(aggregate).dropSQLs(),
              std::vector<std::string>{"DROP AGGREGATE " + std::string(GetParam().signature)});
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, AggregateFormTest,
    ::testing::Values(
        FormCase{80199, true, "CREATE AGGREGATE \"s\".\"pct\" (\n  BASETYPE = \"pg_catalog\".\"float8\",",
                 "\"s\".\"pct\"(\"pg_catalog\".\"float8\")"},
        FormCase{80200, true, "CREATE AGGREGATE \"s\".\"pct\" (\"pg_catalog\".\"float8\", int4)\n(",
                 "\"s\".\"pct\"(\"pg_catalog\".\"float8\", int4)"},
        FormCase{90399, true, "CREATE AGGREGATE \"s\".\"pct\" (\"pg_catalog\".\"float8\", int4)\n(",
                 "\"s\".\"pct\"(\"pg_catalog\".\"float8\", int4)"},
        FormCase{90400, false, "CREATE AGGREGATE \"s\".\"pct\" (\"pg_catalog\".\"float8\", int4)\n(",
                 "\"s\".\"pct\"(\"pg_catalog\".\"float8\", int4\n ORDER BY \"pg_catalog\".\"anyelement\")"},
        FormCase{90400, true,
                 "CREATE AGGREGATE \"s\".\"pct\" (\"pg_catalog\".\"float8\", int4\n ORDER BY "
                 "\"pg_catalog\".\"anyelement\")\n(",
                 "\"s\".\"pct\"(\"pg_catalog\".\"float8\", int4\n ORDER BY \"pg_catalog\".\"anyelement\")"}));

TEST(AggregateGeneratorTest, ArgumentTextsSignaturesAndRefusals) {
    Aggregates aggregates;
    CMAggregate_PGSQL* aggregate = aggregates.add("new");
    aggregate->oldName = "old";
    aggregate->owner = "Boss";
    Aggregates::addInput(*aggregate->getInputTypes(), "int4", "pg_catalog", "Arg \"x\"", 4);
    Aggregates::addInput(*aggregate->getInputTypes(), "my type", "app", "", 3);
    Aggregates::addInput(*aggregate->getInputTypes(), "text", "", "", 1);
    // The texts of the arguments: mode word (none for INOUT), quoted name, type.
    CMSQLs texts;
    for (CMAggregateInputType_PGSQL* input : *aggregate->getInputTypes()) {
        aggregates.inputGenerator->obtainDefinitionSQL(
            input, aggregate, {I::PropName, I::PropTypeSchema, I::PropMode, I::PropArgumentName}, {}, texts);
    }
    EXPECT_EQ(texts.createSQLs(), (std::vector<std::string>{"Variadic \"Arg \"\"x\"\"\" \"pg_catalog\".\"int4\"",
                                                            " \"app\".\"my type\"", "In text"}));
    auto* loose = new CMAggregateInputType_PGSQL;
    std::unique_ptr<CMAggregateInputType_PGSQL> owned(loose);
    EXPECT_TRUE(writesOnlyDefinitions(*aggregates.inputGenerator, loose, aggregate));

    const CMSQLs statements = aggregates.dropRenameOwner(aggregate);
    const std::string signature = "(\"pg_catalog\".\"int4\", \"app\".\"my type\", text)";
    EXPECT_EQ(statements.alterSQLs(),
              (std::vector<std::string>{"ALTER AGGREGATE \"s\".\"new\"" + signature + " OWNER TO \"Boss\"",
                                        "ALTER AGGREGATE \"s\".\"old\"" + signature + " RENAME TO \"new\""}));

    // No arguments: "*" in CREATE and in the signature; no schema: no empty qualifier.
    Aggregates loneAggregates;
    auto* lone = new CMAggregate_PGSQL;
    std::unique_ptr<CMAggregate_PGSQL> ownedLone(lone);
    lone->name = "cnt";
    lone->stateFunction = "int8inc";
    lone->stateType = "int8";
    lone->initialCondition = std::string(70, 'x') + "'\\";
    EXPECT_EQ(loneAggregates.create(lone, {A::PropInitialCondition}),
              "CREATE AGGREGATE \"cnt\" (*)\n(\n  SFUNC = \"int8inc\",\n  STYPE = int8,\n  INITCOND = E'" +
                  std::string(70, 'x') + "''\\\\'\n)");
    EXPECT_EQ(loneAggregates.dropRenameOwner(lone).dropSQLs(), std::vector<std::string>{"DROP AGGREGATE \"cnt\"(*)"});

    // A sort operator that is no operator name refuses the aggregate.
    lone->sortOperator = "<); DROP TABLE t; --";
    EXPECT_EQ(loneAggregates.create(lone, {A::PropSortOperator}), "<none>");
    EXPECT_NE(takeRefusal(loneAggregates.generator->refusal()).find("sort operator"), std::string::npos);
}

// Aggregates made on the sandbox and read back from pg_aggregate, then renamed and dropped by their signatures.
class AggregateApplyTest : public PgTest {};

TEST_F(AggregateApplyTest, PlainMovingAndOrderedSetAggregatesReadBack) {
    Aggregates aggregates(150000, schema());
    CMAggregate_PGSQL* sum = movingSum(aggregates);

    CMAggregate_PGSQL* smallest = aggregates.add("smallest");
    Aggregates::addInput(*smallest->getInputTypes(), "int4");
    smallest->stateFunctionSchema = "pg_catalog";
    smallest->stateFunction = "int4smaller";
    smallest->stateType = "int4";
    smallest->sortOperatorSchema = "pg_catalog";
    smallest->sortOperator = "<";
    smallest->initialCondition = "2147483647";

    // An initial condition longer than an identifier may be, with a quote in it.
    CMAggregate_PGSQL* joined = aggregates.add("joined");
    Aggregates::addInput(*joined->getInputTypes(), "text");
    joined->stateFunction = "textcat";
    joined->stateType = "text";
    joined->initialCondition = std::string(70, 'x') + "'";

    CMAggregate_PGSQL* pct = aggregates.add("pct");
    pct->aggregateKind = 1;
    pct->hasDirectArguments = true;
    Aggregates::addInput(*pct->getInputTypes(), "float8", "pg_catalog", "fraction");
    Aggregates::addInput(*pct->getOrderedInputTypes(), "anyelement");
    pct->stateFunctionSchema = "pg_catalog";
    pct->stateFunction = "ordered_set_transition";
    pct->stateType = "internal";
    pct->finalFunctionSchema = "pg_catalog";
    pct->finalFunction = "percentile_disc_final";
    pct->finalFunctionExtra = true;

    CMSQLs script;
    script.addCreateSQL(aggregates.create(sum, kMovingSet));
    script.addCreateSQL(aggregates.create(
        smallest, {A::PropStateFunctionSchema, A::PropSortOperatorSchema, A::PropSortOperator, A::PropInitialCondition}));
    script.addCreateSQL(aggregates.create(joined, {A::PropInitialCondition}));
    script.addCreateSQL(aggregates.create(pct, {A::PropHasDirectArguments, A::PropFinalFunctionSchema,
                                                A::PropFinalFunction, A::PropFinalFunctionExtra}));
    ASSERT_EQ(applyScript(conn(), schema(), script), "");

    const std::string read =
        "SELECT p.proname || '(' || pg_get_function_identity_arguments(p.oid) || ') ' || a.aggkind::text || ' ' || "
        "a.aggtransfn::text || ' ' || coalesce(a.agginitval, '-') || ' ' || a.aggmtransfn::text || ' ' || "
        "a.aggminvtransfn::text || ' ' || a.aggsortop::regoperator::text || ' ' || a.aggfinalextra::text "
        "FROM pg_aggregate a JOIN pg_proc p ON p.oid = a.aggfnoid WHERE p.pronamespace = $1::regnamespace "
        "ORDER BY p.proname COLLATE \"C\"";
    EXPECT_EQ(queryColumn(conn(), read, {schema()}),
              (std::vector<std::string>{
                  "Moving Sum(value integer) n int4pl 0 int4pl int4mi 0 false",
                  "joined(text) n textcat " + std::string(70, 'x') + "' - - 0 false",
                  "pct(fraction double precision ORDER BY anyelement) o ordered_set_transition - - - 0 true",
                  "smallest(integer) n int4smaller 2147483647 - - <(integer,integer) false"}));

    CMSQLs changes;
    for (CMAggregate_PGSQL* aggregate : {sum, pct}) {
        aggregate->name += "2";
        aggregates.generator->obtainRenameSQL(aggregate, changes);
    }
    aggregates.generator->obtainDropSQL(smallest, changes);
    ASSERT_EQ(applyScript(conn(), schema(), changes), "");
    EXPECT_EQ(queryColumn(conn(),
                          "SELECT proname FROM pg_proc WHERE pronamespace = $1::regnamespace ORDER BY proname::text COLLATE \"C\"",
                          {schema()}),
              (std::vector<std::string>{"Moving Sum2", "joined", "pct2"}));
}

}  // namespace
}  // namespace corelline::test
