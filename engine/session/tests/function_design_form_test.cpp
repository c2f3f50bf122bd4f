// The routine designer's form: the starting text and the wizard's text with their placeholders, the parameters read
// back from a definition as the server types them, and saves that take the routine's name from its text.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/designforms/CSDesignFormFactory.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMDesignForm.h"
#include "engine/model/CMFunctionParam.h"
#include "engine/model/CMFunction_PGSQL.h"
#include "engine/model/CMRange.h"
#include "engine/model/CMVariantMap.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSSQLHelper.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/session/CSFunctionDesignForm.h"
#include "tests/support/PgFixture.h"
#include "tests/support/SandboxServer.h"
#include "tests/support/SqlApply.h"

namespace corelline::test {
namespace {

class FunctionDesignFormTest : public PgTest {
protected:
    void SetUp() override {
        PgTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sandbox = std::make_unique<SandboxServer>(&app, &context, schema());
        sandbox->server->setServerVersionNumber(150000);
    }
    void TearDown() override {
        form.reset();
        sandbox.reset();
        PgTest::TearDown();
    }
    // A designer of a new routine in the test's schema.
    CSFunctionDesignForm_PGSQL* newForm() {
        form.reset(dynamic_cast<CSFunctionDesignForm_PGSQL*>(app.getDesignFormFactory()->create(29, &context)));
        EXPECT_NE(form, nullptr);
        if (form == nullptr) return nullptr;
        form->setObject(sandbox->schema);
        EXPECT_EQ(form->prepareNew(sandbox->schema, ObjectType::CMFunction_PGSQL), 0);
        return form.get();
    }
    CMFunction_PGSQL* editing() { return dynamic_cast<CMFunction_PGSQL*>(form->getEditingObject()); }
    void setText(const std::string& text) { editing()->setDefinitionWithRanges(text, {}); }
    std::vector<std::string> rangeTexts() {
        std::vector<std::string> texts;
        for (CMRange* range : editing()->getRanges()->items())
            texts.push_back(editing()->fullDefinition.substr(range->location, range->length));
        return texts;
    }
    std::string message(std::int32_t code) {
        std::string errorCode, text;
        app.getErrorCenterFactory()->getShared()->takeError(code, errorCode, text);
        return text;
    }
    std::vector<std::string> routines() {
        return queryColumn(conn(),
                           "SELECT p.proname FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                           "WHERE n.nspname = $1 ORDER BY 1",
                           {schema()});
    }
    std::int32_t save(bool asNew = false) {
        std::int32_t status = -1, refreshed = -1;
        return form->save(asNew, &status, &refreshed);
    }

    CSAppFactory app;
    CMContext context;
    std::unique_ptr<SandboxServer> sandbox;
    std::unique_ptr<CSFunctionDesignForm_PGSQL> form;
};

TEST_F(FunctionDesignFormTest, ANewRoutineStartsFromTheTemplateWithItsFourPlaceholders) {
    ASSERT_NE(newForm(), nullptr);
    const std::string expected = "CREATE FUNCTION \"" + schema() +
                                 "\".\"NewProc\" ( )\n  RETURNS \"pg_catalog\".\"void\"\n  AS $BODY$BEGIN\n"
                                 "  -- Routine body goes here...\n\nEND\n$BODY$\n  LANGUAGE 'plpgsql' VOLATILE;";
    EXPECT_EQ(editing()->fullDefinition, expected);
    EXPECT_EQ(std::count(expected.begin(), expected.end(), '\n'), 7);
    EXPECT_EQ(rangeTexts(), (std::vector<std::string>{"NewProc", " ", "\"pg_catalog\".\"void\"",
                                                      "-- Routine body goes here..."}));
    // The recovery item is the text; a restored text replaces it without ranges.
    EXPECT_EQ(form->_obtainRecoveryText("sql"), expected);
    form->_applyRestoredText("sql", "CREATE FUNCTION f() RETURNS int LANGUAGE sql AS 'SELECT 1'");
    EXPECT_EQ(editing()->fullDefinition, "CREATE FUNCTION f() RETURNS int LANGUAGE sql AS 'SELECT 1'");
    EXPECT_TRUE(rangeTexts().empty());
}

TEST_F(FunctionDesignFormTest, TheWizardWritesItsInputWithPlaceholdersForWhatIsMissing) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> input;
        std::string header;
        std::string returns;
        std::string returnStatement;
        std::vector<std::string> placeholders;
    };
    const std::vector<Case> cases = {
        {"nothing given",
         {},
         "\"NewProc\" ()",
         "void",
         "",
         {"\"NewProc\"", "void", "-- Routine body goes here..."}},
        {"named parameters and a result",
         {{"name", "total"},
          {"params.count", "3"},
          {"params[0].mode", "IN"},
          {"params[0].name", "qty"},
          {"params[0].type", "int4"},
          {"params[1].name", "Big"},
          {"params[1].schema", "pg_catalog"},
          {"params[1].type", "float8"},
          {"params[1].defaultValue", "0"},
          {"params[2].mode", "VARIADIC"},
          {"returnType.schema", "pg_catalog"},
          {"returnType.type", "int4"}},
         "total (IN qty int4, \"Big\" pg_catalog.float8 = 0, VARIADIC anyelement)",
         "pg_catalog.int4",
         "  RETURN 0;\n",
         {"anyelement", "pg_catalog.int4", "-- Routine body goes here..."}},
        {"a character result",
         {{"name", "tally"}, {"returnType.type", "varchar_alias"}},
         "tally ()",
         "varchar_alias",
         "  RETURN '';\n",
         {"varchar_alias", "-- Routine body goes here..."}},
        {"void of pg_catalog returns nothing",
         {{"name", "nothing_back"}, {"returnType.schema", "pg_catalog"}, {"returnType.type", "void"}},
         "nothing_back ()",
         "pg_catalog.void",
         "",
         {"pg_catalog.void", "-- Routine body goes here..."}},
    };
    ASSERT_NE(newForm(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMVariantMap command("CreateWizardInput");
        for (const auto& [key, value] : c.input) command.set(key, value);
        form->performCommand(&command);
        const std::string expected = "CREATE FUNCTION " + schema() + "." + c.header + "\n  RETURNS " + c.returns +
                                     "\n  AS $BODY$BEGIN\n  -- Routine body goes here...\n\n" + c.returnStatement +
                                     "END\n$BODY$\n  LANGUAGE 'plpgsql' VOLATILE;";
        EXPECT_EQ(editing()->fullDefinition, expected);
        EXPECT_EQ(rangeTexts(), c.placeholders);
    }
    // Another command changes nothing.
    const std::string before = editing()->fullDefinition;
    CMVariantMap other("Other");
    other.set("name", std::string("x"));
    form->performCommand(&other);
    EXPECT_EQ(editing()->fullDefinition, before);
}

TEST_F(FunctionDesignFormTest, ParametersReadFromTheTextAreTheTypesTheServerKeeps) {
    exec("CREATE TYPE " + schema() + ".\"My Type\" AS (x int)");
    const std::string arguments =
        "a INTEGER, b float(24), c float(25), d float, e numeric(10,2), f text[], OUT o int, "
        "IN g character varying(5), INOUT h double precision, i timestamp(3) with time zone, j boolean, "
        "k " + schema() + ".\"My Type\", l pg_catalog.int8, m int4[], n float DEFAULT (24)";
    const std::string definition = "CREATE FUNCTION " + schema() + ".corpus(" + arguments +
                                   ") RETURNS record LANGUAGE sql AS 'SELECT 1, 2.0::float8'";
    exec(definition);
    const std::vector<std::string> server = queryColumn(
        conn(),
        "SELECT CASE WHEN e.oid IS NOT NULL AND t.typcategory = 'A' "
        "THEN '\"' || en.nspname || '\".\"' || e.typname || '\"[]' "
        "ELSE '\"' || n.nspname || '\".\"' || t.typname || '\"' END "
        "FROM pg_proc p JOIN pg_namespace pn ON pn.oid = p.pronamespace, "
        "unnest(p.proargtypes::oid[]) WITH ORDINALITY AS a(oid, i) JOIN pg_type t ON t.oid = a.oid "
        "JOIN pg_namespace n ON n.oid = t.typnamespace LEFT JOIN pg_type e ON e.oid = t.typelem "
        "LEFT JOIN pg_namespace en ON en.oid = e.typnamespace "
        "WHERE pn.nspname = $1 AND p.proname = 'corpus' ORDER BY a.i",
        {schema()});
    ASSERT_EQ(server.size(), 14u);

    ASSERT_NE(newForm(), nullptr);
    setText(definition);
    ASSERT_EQ(form->rebuildParametersFromDefinition(editing()), 0);
    std::vector<std::string> types, names;
    for (CMFunctionParam* param : editing()->getParameters()->items()) {
        types.push_back(param->formattedType);
        names.push_back(param->name);
        EXPECT_EQ(param->getParent(), editing());
    }
    EXPECT_EQ(types, server);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n"}));
    // A variadic array keeps its brackets outside the quotes.
    setText("CREATE FUNCTION " + schema() + ".v(VARIADIC m int4[]) RETURNS int LANGUAGE sql AS 'SELECT 1'");
    ASSERT_EQ(form->rebuildParametersFromDefinition(editing()), 0);
    ASSERT_EQ(editing()->getParameters()->count(), 1u);
    EXPECT_EQ(editing()->getParameters()->at(0)->formattedType, "\"pg_catalog\".\"int4\"[]");

    // A quoted built-in name is no type of pg_catalog's: it is not mapped.
    EXPECT_EQ(CSFunctionDesignForm_PGSQL::qualifiedArgumentType(
                  "\"pg_catalog\".\"integer\"", 150000, app.getSQLHelperFactory()->sharedSQLHelper(2)),
              "\"pg_catalog\".\"integer\"");
    EXPECT_EQ(queryValue(conn(), "SELECT to_regtype('\"pg_catalog\".\"integer\"') IS NULL"), "t");

    // A text without arguments empties the list; a text the parser refuses stops with its message.
    setText("CREATE FUNCTION " + schema() + ".g() RETURNS int LANGUAGE sql AS 'SELECT 1'");
    ASSERT_EQ(form->rebuildParametersFromDefinition(editing()), 0);
    EXPECT_EQ(editing()->getParameters()->count(), 0u);
    setText("CREATE FUNCTION " + schema() + ".g(a int RETURNS int");
    const std::int32_t code = form->rebuildParametersFromDefinition(editing());
    ASSERT_NE(code, 0);
    EXPECT_EQ(message(code), "Invalid Stored Procedure Syntax");
}

TEST_F(FunctionDesignFormTest, SavesTakeTheNameFromTheText) {
    exec("CREATE FUNCTION " + schema() + ".taken() RETURNS int LANGUAGE sql AS 'SELECT 1'");
    ASSERT_NE(newForm(), nullptr);
    // The template saves as NewProc.
    ASSERT_EQ(save(), 0);
    EXPECT_EQ(routines(), (std::vector<std::string>{"NewProc", "taken"}));
    EXPECT_FALSE(form->designModel()->isNew());
    EXPECT_EQ(editing()->name, "NewProc");

    // Renamed inside the text: a new routine; the old one stays.
    std::string text = editing()->fullDefinition;
    text.replace(text.find("\"NewProc\""), 9, "Renamed");
    setText(text);
    ASSERT_EQ(save(), 0);
    EXPECT_EQ(routines(), (std::vector<std::string>{"NewProc", "renamed", "taken"}));
    EXPECT_EQ(editing()->name, "renamed");

    // The preview reads the parameters from the text first.
    setText("CREATE OR REPLACE FUNCTION " + schema() + ".renamed(x integer, OUT y text) RETURNS text LANGUAGE sql "
            "AS 'SELECT 1::text'");
    std::string sql;
    ASSERT_EQ(form->obtainChangesSQL(false, "", sql), 0);
    EXPECT_FALSE(sql.empty());
    ASSERT_EQ(editing()->getParameters()->count(), 1u);
    EXPECT_EQ(editing()->getParameters()->at(0)->formattedType, "\"pg_catalog\".\"int4\"");

    // A name another routine of the schema has, and a text the parser refuses, stop before any statement.
    struct Case {
        const char* what;
        std::string name;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"a taken name", "taken", "The name is either invalid or already exists."},
        {"a broken header", "broken(", "Invalid Stored Procedure Syntax"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setText("CREATE OR REPLACE FUNCTION " + schema() + "." + c.name +
                "() RETURNS int LANGUAGE sql AS 'SELECT 2'");
        std::int32_t status = -1, refreshed = -1;
        const std::int32_t code = form->save(false, &status, &refreshed);
        ASSERT_NE(code, 0);
        EXPECT_EQ(status, 2);
        EXPECT_EQ(message(code), c.message);
        EXPECT_EQ(routines(), (std::vector<std::string>{"NewProc", "renamed", "taken"}));
        EXPECT_EQ(queryValue(conn(), "SELECT " + schema() + ".taken()"), "1");
    }
}

}  // namespace
}  // namespace corelline::test
