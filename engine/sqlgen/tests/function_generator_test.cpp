// The routine generators: CREATE OR REPLACE from properties around its version thresholds, owner, rename and drop
// statements, the complete-definition generator's rename in the text and its drop-first choices, and routines
// applied to the sandbox and read back from the catalog.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/model/CMFunction_PGSQL.h"
#include "engine/model/CMSQLGenParam.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/sqlgen/CSFunctionSQLGenerator_PGSQL.h"
#include "engine/sqlgen/ICSSQLGenerator.h"
#include "engine/sqlgen/tests/GeneratorTests.h"
#include "engine/sqltext/CMSQLs.h"
#include "tests/support/PgFixture.h"
#include "tests/support/SqlApply.h"

namespace corelline::test {
namespace {

using P = CMFunction_PGSQL;

// A schema holding routines, and the generator the block's fullDefinition flag chooses.
struct Routines {
    explicit Routines(bool fullDefinition, int version = 150000, const std::string& schemaName = "s") {
        param.serverVersionNumber = version;
        param.fullDefinition = fullDefinition;
        schema->name = schemaName;
        generator.reset(app()->getSQLGeneratorFactory()->create(&param, ObjectType::CMFunction_PGSQL));
    }
    CMFunction_PGSQL* add(const std::string& name, CMSchema_PGSQL* in = nullptr) {
        auto* routine = new CMFunction_PGSQL;
        routine->name = name;
        routine->oldName = name;
        (in != nullptr ? in : schema.get())->addFunction(routine);
        return routine;
    }
    static CMFunctionParam* addParam(CMFunction_PGSQL& routine, const std::string& name, const std::string& type,
                                     std::int32_t mode = CMFunctionParam::ModeIn) {
        auto* param = new CMFunctionParam;
        param->name = name;
        param->mode = mode;
        param->typeSchema = "pg_catalog";
        param->builtinTypeName = type;
        param->typeName = type;
        param->formattedType = type;
        routine.getParameters()->add(param);
        return param;
    }
    std::string create(CMFunction_PGSQL* routine, const CSPropertySet& properties) {
        CMSQLs output;
        generator->obtainCreateSQLs(routine, schema.get(), properties, {}, output);
        return output.createSQLs().empty() ? std::string("<none>") : output.createSQLs().front();
    }

    CMSQLGenParam param;
    std::unique_ptr<CMSchema_PGSQL> schema = std::make_unique<CMSchema_PGSQL>();
    std::unique_ptr<ICSSQLGenerator> generator;
};

const CSPropertySet kEveryCreatable = {P::PropName,       P::PropKind,        P::PropLanguage, P::PropReturnTypeSchema,
                                       P::PropReturnType, P::PropVolatility,  P::PropSecurity, P::PropReturnsSet,
                                       P::PropIsStrict,   P::PropCost,        P::PropRows,     P::PropConfiguration,
                                       P::PropDefinition, P::PropParameters};

// A function with every clause: name, two parameters (one OUT), a set result, body, language, volatility, STRICT,
// SECURITY DEFINER, COST, ROWS and two settings.
CMFunction_PGSQL* fullFunction(Routines& routines) {
    CMFunction_PGSQL* f = routines.add("Full");
    Routines::addParam(*f, "a", "integer");
    Routines::addParam(*f, "b", "text", CMFunctionParam::ModeOut);
    f->language = "plpgsql";
    f->returnTypeSchema = "pg_catalog";
    f->returnType = "text";
    f->returnsSet = true;
    f->definition = "BEGIN b := a::text; RETURN NEXT; END";
    f->volatility = 2;
    f->security = 0;
    f->isStrict = true;
    f->cost = "100";
    f->rows = "5";
    f->configuration.addValue("\"search_path\"=\"public, pg_temp\"");
    f->configuration.addValue("work_mem=64MB");
    return f;
}

TEST(FunctionGeneratorTest, CreateWritesEveryClauseInItsPlace) {
    Routines routines(false);
    CMFunction_PGSQL* f = fullFunction(routines);
    EXPECT_EQ(routines.create(f, kEveryCreatable),
              "CREATE OR REPLACE FUNCTION \"s\".\"Full\"(IN \"a\" integer, OUT \"b\" text)\n"
              "  RETURNS SETOF \"pg_catalog\".\"text\" AS $BODY$BEGIN b := a::text; RETURN NEXT; END$BODY$\n"
              "  LANGUAGE plpgsql STABLE STRICT SECURITY DEFINER\n"
              "  COST 100\n"
              "  ROWS 5\n"
              "  SET \"search_path\" TO 'public', 'pg_temp'\n"
              "  SET \"work_mem\" TO '64MB'");
    EXPECT_EQ(routines.create(f, {}), "<none>");
}

struct VersionCase {
    int version;
    const char* returnType;
    const char* expected;
};

class FunctionVersionTest : public ::testing::TestWithParam<VersionCase> {};

// The body is quoted as a literal below 80000 and dollar-quoted from it; a table result reads SETOF record below
// 80400 and as stored from it.
TEST_P(FunctionVersionTest, BodyQuotingAndTableResultFollowTheVersion) {
    Routines routines(false, GetParam().version);
    CMFunction_PGSQL* f = routines.add("f");
    f->language = "sql";
    f->returnTypeSchema = "pg_catalog";
    f->returnType = GetParam().returnType;
    f->definition = "SELECT 'x'";
    EXPECT_EQ(routines.create(f, {P::PropReturnType, P::PropDefinition}), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, FunctionVersionTest,
    ::testing::Values(
        VersionCase{79999, "text", "CREATE OR REPLACE FUNCTION \"s\".\"f\"()\n  RETURNS \"pg_catalog\".\"text\" AS "
                                   "'SELECT ''x'''\n  "},
        VersionCase{80000, "text", "CREATE OR REPLACE FUNCTION \"s\".\"f\"()\n  RETURNS \"pg_catalog\".\"text\" AS "
                                   "$BODY$SELECT 'x'$BODY$\n  "},
        VersionCase{80399, "TABLE(a integer)",
                    "CREATE OR REPLACE FUNCTION \"s\".\"f\"()\n  RETURNS SETOF record  AS $BODY$SELECT 'x'$BODY$\n  "},
        VersionCase{80400, "TABLE(a integer)",
                    "CREATE OR REPLACE FUNCTION \"s\".\"f\"()\n  RETURNS TABLE(a integer) AS $BODY$SELECT 'x'$BODY$\n  "},
        VersionCase{150000, "table(a integer)",
                    "CREATE OR REPLACE FUNCTION \"s\".\"f\"()\n  RETURNS table(a integer) AS $BODY$SELECT 'x'$BODY$\n  "}));

TEST(FunctionGeneratorTest, ModesProceduresAndCBodies) {
    Routines routines(false);
    CMFunction_PGSQL* in = routines.add("in_only");
    Routines::addParam(*in, "a", "integer");
    Routines::addParam(*in, "", "text");
    EXPECT_EQ(routines.create(in, {P::PropParameters}),
              "CREATE OR REPLACE FUNCTION \"s\".\"in_only\"(\"a\" integer, text)\n AS \n  ");

    // A procedure keeps AS, LANGUAGE, SECURITY DEFINER and SET, and loses every function-only clause.
    CMFunction_PGSQL* proc = fullFunction(routines);
    proc->kind = CMFunction_PGSQL::KindProcedure;
    proc->configuration.clearValues();
    proc->configuration.addValue("work_mem=1MB");
    EXPECT_EQ(routines.create(proc, kEveryCreatable),
              "CREATE OR REPLACE PROCEDURE \"s\".\"Full\"(IN \"a\" integer, OUT \"b\" text)\n"
              " AS $BODY$BEGIN b := a::text; RETURN NEXT; END$BODY$\n"
              "  LANGUAGE plpgsql SECURITY DEFINER\n  SET \"work_mem\" TO '1MB'");

    // Language C, in any case, takes the object file and link symbol as literals and ignores the definition.
    CMFunction_PGSQL* c = routines.add("c_fn");
    c->language = "C";
    c->objectFile = "$libdir/it's";
    c->linkSymbol = "sym";
    c->definition = "ignored";
    EXPECT_EQ(routines.create(c, {P::PropLanguage, P::PropDefinition}),
              "CREATE OR REPLACE FUNCTION \"s\".\"c_fn\"()\n AS '$libdir/it''s', 'sym'\n  LANGUAGE \"C\"");
}

struct NumberCase {
    const char* cost;
    bool written;
};

class FunctionCostTest : public ::testing::TestWithParam<NumberCase> {};

// Only a plain number above zero is written; anything else, SQL text included, leaves the clause out.
TEST_P(FunctionCostTest, WritesOnlyPositiveNumbers) {
    Routines routines(false);
    CMFunction_PGSQL* f = routines.add("f");
    f->cost = GetParam().cost;
    f->rows = GetParam().cost;
    const std::string text = routines.create(f, {P::PropCost, P::PropRows});
    EXPECT_EQ(text.find("COST ") != std::string::npos, GetParam().written) << text;
    EXPECT_EQ(text.find("ROWS ") != std::string::npos, GetParam().written) << text;
}

INSTANTIATE_TEST_SUITE_P(Texts, FunctionCostTest,
                         ::testing::Values(NumberCase{"100", true}, NumberCase{" 2.5 ", true}, NumberCase{"0", false},
                                           NumberCase{"-1", false}, NumberCase{"abc", false},
                                           NumberCase{"1; DROP TABLE t", false}, NumberCase{"", false}));

TEST(FunctionGeneratorTest, OwnerRenameAndDropAddressTheSignature) {
    for (const bool full : {false, true}) {
        Routines routines(full);
        routines.param.dropCascade = true;
        CMFunction_PGSQL* f = routines.add("new");
        f->oldName = "old";
        f->owner = "Owner";
        Routines::addParam(*f, "a", "integer");
        Routines::addParam(*f, "b", "text", CMFunctionParam::ModeOut);
        CMSQLs output;
        routines.generator->obtainAlterSQLs(f, f, {P::PropOwner}, {}, output);
        routines.generator->obtainRenameSQL(f, output);
        routines.generator->obtainDropSQL(f, output);
        EXPECT_EQ(output.alterSQLs(),
                  (std::vector<std::string>{
                      "ALTER FUNCTION \"s\".\"new\"(\"a\" integer, OUT \"b\" text) OWNER TO \"Owner\"",
                      "ALTER FUNCTION \"s\".\"old\"(\"a\" integer, OUT \"b\" text) RENAME TO \"new\""}));
        EXPECT_EQ(output.alterTags(), (CMSQLs::Tags{CMSQLs::kAlter, CMSQLs::kRename}));
        const std::string drop = "DROP FUNCTION \"s\".\"old\"(\"a\" integer, OUT \"b\" text) CASCADE";
        // The property generator puts its DROP in the create list, the complete-definition one in the drop list.
        EXPECT_EQ(full ? output.dropSQLs() : output.createSQLs(), std::vector<std::string>{drop});
        EXPECT_EQ(full ? output.dropTags() : output.createTags(), CMSQLs::Tags{CMSQLs::kDrop});
    }

    // Without a schema no empty qualifier is written; an empty old name drops the current one; a procedure says so.
    Routines routines(false);
    auto* loose = new CMFunction_PGSQL;
    std::unique_ptr<CMFunction_PGSQL> owned(loose);
    loose->name = "p";
    loose->kind = CMFunction_PGSQL::KindProcedure;
    loose->owner = "o";
    CMSQLs output;
    routines.generator->obtainRenameSQL(loose, output);
    routines.generator->obtainDropSQL(loose, output);
    routines.generator->obtainAlterSQLs(loose, loose, {P::PropOwner}, {}, output);
    EXPECT_EQ(output.alterSQLs(), (std::vector<std::string>{"ALTER PROCEDURE \"\"() RENAME TO \"p\"",
                                                            "ALTER PROCEDURE \"p\"() OWNER TO \"o\""}));
    EXPECT_EQ(output.createSQLs(), std::vector<std::string>{"DROP PROCEDURE \"p\"()"});
}

TEST(FunctionGeneratorTest, SettingsWithoutAValueRefuseTheRoutine) {
    Routines routines(false);
    CMFunction_PGSQL* f = routines.add("f");
    f->configuration.addValue("search_path");
    EXPECT_EQ(routines.create(f, {P::PropConfiguration}), "<none>");
    EXPECT_NE(takeRefusal(routines.generator->refusal()).find("search_path"), std::string::npos);
}

TEST(FunctionFullDefinitionTest, CreateWritesANameChangedInTheDesignerIntoTheText) {
    Routines routines(true);
    CMFunction_PGSQL* f = routines.add("New \"One\"");
    f->oldName = "old";
    f->fullDefinition = "-- old() was here\nCREATE FUNCTION s.old() RETURNS int LANGUAGE sql AS 'SELECT 1 -- old'";
    EXPECT_EQ(routines.create(f, {P::PropFullDefinition}),
              "-- old() was here\nCREATE FUNCTION s.\"New \"\"One\"\"\"() RETURNS int LANGUAGE sql AS "
              "'SELECT 1 -- old'");

    // The written name is compared as the identifier it makes: "OLD" quoted is not old, OLD bare is.
    f->name = "old2";
    f->oldName = "old";
    f->fullDefinition = "CREATE FUNCTION OLD2() RETURNS int AS 'x'";
    EXPECT_EQ(routines.create(f, {P::PropFullDefinition}), f->fullDefinition);

    // A text that does not parse is written as it stands; without the definition in the set nothing is written.
    f->name = "other";
    f->fullDefinition = "CREATE FUNCTION old( RETURNS int";
    EXPECT_EQ(routines.create(f, {P::PropFullDefinition}), f->fullDefinition);
    EXPECT_EQ(routines.create(f, {P::PropOwner}), "<none>");
}

struct DropFirstCase {
    const char* label;
    const char* oldText;
    const char* newText;
    std::vector<std::pair<const char*, const char*>> oldParams;
    std::vector<std::pair<const char*, const char*>> newParams;
    bool dropFirst;
};

class FunctionDropFirstTest : public PgTest, public ::testing::WithParamInterface<DropFirstCase> {};

// The old routine is created on the sandbox, the edit's script applied: the server accepts it only when the
// drop-first choice was right, and the routine then has the new text's result and parameter names.
TEST_P(FunctionDropFirstTest, DropsTheOldRoutineOnlyWhenTheNewTextCannotReplaceIt) {
    const DropFirstCase& c = GetParam();
    Routines routines(true, 150000, schema());
    CMFunction_PGSQL* old = routines.add("f");
    old->fullDefinition = c.oldText;
    for (const auto& [name, type] : c.oldParams) {
        Routines::addParam(*old, name, type);
    }
    std::unique_ptr<CMFunction_PGSQL> edited(old->copy());
    edited->setParent(routines.schema.get());
    edited->getParameters()->deleteAll();
    edited->fullDefinition = c.newText;
    for (const auto& [name, type] : c.newParams) {
        Routines::addParam(*edited, name, type);
    }

    CMSQLs create;
    routines.generator->obtainCreateSQLs(old, routines.schema.get(), {P::PropFullDefinition}, {}, create);
    ASSERT_EQ(applyScript(conn(), schema(), create), "");

    CMSQLs edit;
    routines.generator->obtainAlterSQLs(edited.get(), old, {P::PropFullDefinition}, {}, edit);
    EXPECT_EQ(!edit.dropSQLs().empty(), c.dropFirst) << c.label;
    EXPECT_EQ(edit.createSQLs(), std::vector<std::string>{c.newText});
    EXPECT_EQ(edit.createTags(), CMSQLs::Tags{CMSQLs::kAdd});
    EXPECT_EQ(applyScript(conn(), schema(), edit), "") << c.label;
    const std::string label = c.label;
    EXPECT_EQ(queryValue(conn(),
                         "SELECT string_agg(pg_get_function_identity_arguments(oid) || ' -> ' || "
                         "pg_get_function_result(oid), '; ') FROM pg_proc WHERE pronamespace = $1::regnamespace",
                         {schema()}),
              label.substr(label.find(": ") + 2));
}

INSTANTIATE_TEST_SUITE_P(
    Edits, FunctionDropFirstTest,
    ::testing::Values(
        DropFirstCase{"body only: a integer -> integer",
                      "CREATE FUNCTION f(a int) RETURNS int LANGUAGE sql AS 'SELECT 1'",
                      "CREATE OR REPLACE FUNCTION f(a int) RETURNS int LANGUAGE sql AS 'SELECT 2'",
                      {{"a", "integer"}},
                      {{"a", "integer"}},
                      false},
        DropFirstCase{"result type: a integer -> text",
                      "CREATE FUNCTION f(a int) RETURNS int LANGUAGE sql AS 'SELECT 1'",
                      "CREATE OR REPLACE FUNCTION f(a int) RETURNS text LANGUAGE sql AS 'SELECT ''x'''",
                      {{"a", "integer"}},
                      {{"a", "integer"}},
                      true},
        DropFirstCase{"parameter rename: b integer -> integer",
                      "CREATE FUNCTION f(a int) RETURNS int LANGUAGE sql AS 'SELECT 1'",
                      "CREATE OR REPLACE FUNCTION f(b int) RETURNS int LANGUAGE sql AS 'SELECT 1'",
                      {{"a", "integer"}},
                      {{"b", "integer"}},
                      true},
        DropFirstCase{"quoted and plain name: \"A\" integer -> integer",
                      "CREATE FUNCTION f(\"A\" int) RETURNS int LANGUAGE sql AS 'SELECT 1'",
                      "CREATE OR REPLACE FUNCTION f(\"A\" int) RETURNS int LANGUAGE sql AS 'SELECT 3'",
                      {{"\"A\"", "integer"}},
                      {{"A", "integer"}},
                      false}));

// Routines written from properties, applied and read back: body, result, settings element by element, the
// function-only clauses, and a body holding the usual dollar tag.
class FunctionApplyTest : public PgTest {};

TEST_F(FunctionApplyTest, RoutinesReadBackAsWritten) {
    Routines routines(false, 150000, schema());
    CMFunction_PGSQL* f = fullFunction(routines);
    f->definition = "BEGIN b := a::text || '$BODY$'; RETURN NEXT; END";
    CMFunction_PGSQL* proc = routines.add("Proc");
    proc->kind = CMFunction_PGSQL::KindProcedure;
    proc->language = "sql";
    proc->definition = "SELECT 1";
    // As the fetcher stores a setting: name and value each a quoted identifier.
    proc->configuration.addValue(R"("search_path"="""$user"", public")");
    CMSQLs script;
    routines.generator->obtainCreateSQLs(f, routines.schema.get(), kEveryCreatable, {}, script);
    routines.generator->obtainCreateSQLs(proc, routines.schema.get(),
                                         {P::PropKind, P::PropLanguage, P::PropDefinition, P::PropConfiguration}, {},
                                         script);
    ASSERT_EQ(applyScript(conn(), schema(), script), "");

    const std::string row =
        "SELECT prosrc || ' | ' || pg_get_function_result(oid) || ' | ' || provolatile::text || prosecdef::int || "
        "proisstrict::int || ' | ' || procost || ' ' || prorows || ' | ' || array_to_string(proconfig, ' / ') "
        "FROM pg_proc WHERE pronamespace = $1::regnamespace AND proname = $2";
    EXPECT_EQ(queryValue(conn(), row, {schema(), "Full"}),
              "BEGIN b := a::text || '$BODY$'; RETURN NEXT; END | SETOF text | s11 | 100 5 | "
              "search_path=public, pg_temp / work_mem=64MB");
    EXPECT_EQ(queryValue(conn(),
                         "SELECT prokind::text || ' ' || array_to_string(proconfig, ' / ') FROM pg_proc "
                         "WHERE pronamespace = $1::regnamespace AND proname = 'Proc'",
                         {schema()}),
              "p search_path=\"$user\", public");
}

TEST(FunctionGeneratorFactoryTest, TheBlocksFlagChoosesTheGenerator) {
    Routines full(true);
    Routines byProperty(false);
    EXPECT_NE(dynamic_cast<CSFunctionWithFullDefinitionSQLGenerator_PGSQL*>(full.generator.get()), nullptr);
    EXPECT_NE(dynamic_cast<CSFunctionSQLGenerator_PGSQL*>(byProperty.generator.get()), nullptr);
    EXPECT_EQ(routineHeaderResultText("CREATE FUNCTION f() RETURNS  SETOF  int AS 'x'"), "SETOF int");
    EXPECT_EQ(routineHeaderResultText("not a routine"), "");
}

}  // namespace
}  // namespace corelline::test
