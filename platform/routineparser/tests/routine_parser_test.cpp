// The routine-header reader: headers and argument texts checked against what PostgreSQL itself makes of them, the
// texts it rejects, the result texts, and the null-safe readers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/routineparser/RoutineHeaderAccessors.h"
#include "platform/routineparser/RoutineParser.h"
#include "tests/support/PgFixture.h"

namespace {

struct ResultFree {
    void operator()(dparser_result* result) const { dparser_free(result); }
};
using Parsed = std::unique_ptr<dparser_result, ResultFree>;

Parsed parse(const std::string& text) { return Parsed(dparser_create(2, text.c_str(), 0)); }

struct Item {
    std::string name;
    std::string type;
};

// The header's items, read the way the callers read them: the parameter text parsed again.
std::vector<Item> itemsOf(const dparser_routine* header) {
    Parsed parameters = parse(dparserNodeParameterText(header));
    EXPECT_NE(parameters, nullptr);
    EXPECT_EQ(dparser_number_of_error(parameters.get()), 0);
    std::vector<Item> items;
    for (unsigned i = 0; i < dparserItemCount(parameters.get()); ++i) {
        const dparser_item* item = dparserItemAt(parameters.get(), i);
        items.push_back({dparserItemName(item), dparserItemType(item)});
    }
    return items;
}

// The type of an item without its mode word.
std::string typeWithoutMode(const std::string& type) {
    for (const char* mode : {"IN ", "OUT ", "INOUT ", "VARIADIC "}) {
        const std::string word(mode);
        if (type.size() > word.size()) {
            std::string head = type.substr(0, word.size());
            for (char& c : head) {
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            }
            if (head == word) {
                return type.substr(word.size());
            }
        }
    }
    return type;
}

std::string modeLetterOf(const std::string& type) {
    std::string upper = type;
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (upper.rfind("INOUT ", 0) == 0) return "b";
    if (upper.rfind("OUT ", 0) == 0) return "o";
    if (upper.rfind("VARIADIC ", 0) == 0) return "v";
    return "i";
}

class RoutineParserOracle : public corelline::test::PgTest, public ::testing::WithParamInterface<const char*> {};

// Each text is created on the server; the name read equals proname, and each item's name, mode and type equal the
// argument PostgreSQL recorded at its position.
TEST_P(RoutineParserOracle, HeaderAndItemsMatchTheCatalog) {
    exec("SET search_path TO \"" + schema() + "\"");
    std::string text = GetParam();
    // The scratch schema stands where a text qualifies the name.
    if (const std::size_t at = text.find("\"SCHEMA\""); at != std::string::npos) {
        text.replace(at + 1, 6, schema());
    }
    Parsed parsed = parse(text);
    ASSERT_NE(parsed, nullptr);
    ASSERT_EQ(dparser_number_of_error(parsed.get()), 0) << text;
    const dparser_routine* header = dparserPrimaryRoutineAt(parsed.get(), 0);
    ASSERT_NE(header, nullptr);
    ASSERT_EQ(dparserPrimaryRoutineAt(parsed.get(), 1), nullptr);

    exec(text);
    corelline::test::PgResult proc = execParams(
        "SELECT p.oid::text, p.proname FROM pg_proc p WHERE p.pronamespace = $1::regnamespace", {schema()});
    ASSERT_EQ(PQntuples(proc.get()), 1);
    const std::string oid = PQgetvalue(proc.get(), 0, 0);
    EXPECT_EQ(routineIdentifierOf(dparserNodeName(header)), PQgetvalue(proc.get(), 0, 1));

    // The name ends where the header says.
    const std::string written = dparserNodeName(header);
    const unsigned end = dparserNodeNumber(header);
    ASSERT_GE(end, written.size());
    EXPECT_EQ(text.substr(end - written.size(), written.size()), written);

    // Arguments as the catalog holds them, table columns (mode t) left out: they are no part of the argument text.
    corelline::test::PgResult args = execParams(
        "SELECT coalesce(p.proargnames[a.n], ''), coalesce(p.proargmodes[a.n], 'i'), a.t::text "
        "FROM pg_proc p, unnest(coalesce(p.proallargtypes, p.proargtypes::oid[])) WITH ORDINALITY AS a(t, n) "
        "WHERE p.oid = $1::oid AND coalesce(p.proargmodes[a.n], 'i') <> 't' ORDER BY a.n",
        {oid});
    const std::vector<Item> items = itemsOf(header);
    ASSERT_EQ(items.size(), static_cast<std::size_t>(PQntuples(args.get()))) << text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int row = static_cast<int>(i);
        EXPECT_EQ(routineIdentifierOf(items[i].name), PQgetvalue(args.get(), row, 0)) << text;
        EXPECT_EQ(modeLetterOf(items[i].type), PQgetvalue(args.get(), row, 1)) << items[i].type;
        corelline::test::PgResult type = execParams("SELECT $1::regtype::oid::text", {typeWithoutMode(items[i].type)});
        EXPECT_STREQ(PQgetvalue(type.get(), 0, 0), PQgetvalue(args.get(), row, 2)) << items[i].type;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Corpus, RoutineParserOracle,
    ::testing::Values(
        "CREATE FUNCTION plain() RETURNS integer LANGUAGE sql AS 'SELECT 1'",
        "create or replace function \"Mixed \"\"Case\"\"\"(a integer, \"B\" text) returns text "
        "language sql as $$ SELECT \"B\" || ')' || a $$",
        "CREATE FUNCTION \"SCHEMA\".f(x int) RETURNS int LANGUAGE sql AS 'SELECT x'",
        "CREATE FUNCTION modes(IN a int, OUT b int, INOUT c text, VARIADIC d numeric[]) LANGUAGE sql "
        "AS $body$ SELECT a, c $body$",
        "CREATE FUNCTION defaults(a text DEFAULT 'x, y', b int = coalesce(1, 2), c text default ')(') "
        "RETURNS text LANGUAGE sql AS $$SELECT a$$",
        "CREATE FUNCTION multiword(double precision, t timestamp(3) with time zone, v character varying(10), "
        "i interval year to month, n numeric(10, 2)) RETURNS double precision LANGUAGE sql AS 'SELECT $1'",
        "CREATE FUNCTION tab(a int) RETURNS TABLE (x int, \"Y\" text) LANGUAGE sql AS $q$ SELECT 1, 'a;b' $q$",
        "CREATE FUNCTION sets() RETURNS SETOF int LANGUAGE sql AS 'SELECT 1' ; ",
        "-- sets() is the old name\nCREATE FUNCTION /* sets( */ atomic(a int) RETURNS int LANGUAGE sql "
        "BEGIN ATOMIC SELECT a + 1; SELECT CASE WHEN a > 0 THEN 1 ELSE 2 END; END;",
        "CREATE PROCEDURE proc(a int, INOUT b text) LANGUAGE sql AS $$ SELECT 'x' $$",
        "CREATE OR REPLACE PROCEDURE \"Proc\"() LANGUAGE sql BEGIN ATOMIC END",
        "CREATE FUNCTION arrays(a int[], b text [] [], c pg_catalog.int4) RETURNS int LANGUAGE sql "
        "AS 'SELECT 1'"));

// Texts PostgreSQL rejects, or statements that are no routine header: error count 1 and no header.
class RoutineParserRejects : public ::testing::TestWithParam<const char*> {};

TEST_P(RoutineParserRejects, GivesOneErrorAndNoHeader) {
    Parsed parsed = parse(GetParam());
    ASSERT_NE(parsed, nullptr);
    EXPECT_EQ(dparser_number_of_error(parsed.get()), 1);
    EXPECT_EQ(dparserPrimaryRoutineAt(parsed.get(), 0), nullptr);
    EXPECT_EQ(dparserSecondaryRoutineAt(parsed.get(), 0), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Invalid, RoutineParserRejects,
    ::testing::Values("CREATE TABLE t(a int)", "SELECT 1", "CREATE FUNCTION f(a int RETURNS int AS 'x'",
                      "CREATE FUNCTION f(a int)) RETURNS int AS 'x'", "CREATE FUNCTION f() RETURNS int AS 'x",
                      "CREATE FUNCTION f() RETURNS int AS $a$ x $b$", "CREATE FUNCTION \"f() RETURNS int",
                      "CREATE FUNCTION f() /* open RETURNS int", "CREATE FUNCTION f() RETURNS int AS 'x'; SELECT 1",
                      "CREATE FUNCTION f() LANGUAGE sql BEGIN ATOMIC SELECT 1;", "CREATE FUNCTION (a int)",
                      "f(a int", "a int, b (", "SELECT numeric(10", "SELECT a + b"));

// Texts PostgreSQL rejects are rejected whole; checked against the server so the list above stays honest.
class RoutineParserRejectsOnServer : public corelline::test::PgTest {};

TEST_F(RoutineParserRejectsOnServer, ServerRejectsTheInvalidHeadersToo) {
    for (const char* text : {"CREATE FUNCTION f(a int RETURNS int AS 'x'", "CREATE FUNCTION f() RETURNS int AS 'x",
                             "CREATE FUNCTION f() RETURNS int LANGUAGE sql AS $a$ x $b$"}) {
        PGresult* result = PQexec(conn(), text);
        EXPECT_NE(PQresultStatus(result), PGRES_COMMAND_OK) << text;
        PQclear(result);
    }
}

struct ResultTextCase {
    const char* text;
    const char* result;
};

class RoutineResultText : public ::testing::TestWithParam<ResultTextCase> {};

TEST_P(RoutineResultText, IsTheTypeAfterReturnsWithBlankRunsCollapsed) {
    Parsed parsed = parse(GetParam().text);
    ASSERT_EQ(dparser_number_of_error(parsed.get()), 0);
    EXPECT_STREQ(dparserNodeExtraText(dparserPrimaryRoutineAt(parsed.get(), 0)), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RoutineResultText,
    ::testing::Values(
        ResultTextCase{"CREATE FUNCTION f() RETURNS   SETOF\n\t integer AS 'x' LANGUAGE sql", "SETOF integer"},
        ResultTextCase{"CREATE FUNCTION f() RETURNS TABLE (a  int,\n b text)LANGUAGE sql AS 'x'",
                       "TABLE (a int, b text)"},
        ResultTextCase{"CREATE FUNCTION f() RETURNS double  precision IMMUTABLE AS 'x'", "double precision"},
        ResultTextCase{"CREATE FUNCTION f() RETURNS timestamp(3) with time zone STRICT AS 'x'",
                       "timestamp(3) with time zone"},
        ResultTextCase{"CREATE FUNCTION f() RETURNS \"My  Type\" -- c\n AS 'x'", "\"My  Type\""},
        ResultTextCase{"CREATE FUNCTION f() RETURNS NULL ON NULL INPUT RETURNS int AS 'x'", "int"},
        ResultTextCase{"CREATE PROCEDURE p() LANGUAGE sql AS 'x'", ""}));

TEST(RoutineParser, NameIsTheHeadersOwnNotOneInACommentOrTheSchema) {
    const std::string text = "/* CREATE FUNCTION s.f() */ CREATE FUNCTION f.\"f\"\t( ) RETURNS int AS 'f'";
    Parsed parsed = parse(text);
    const dparser_routine* header = dparserPrimaryRoutineAt(parsed.get(), 0);
    ASSERT_NE(header, nullptr);
    EXPECT_STREQ(dparserNodeName(header), "\"f\"");
    EXPECT_EQ(dparserNodeNumber(header), text.find("\"f\"") + 3);
    EXPECT_STREQ(dparserNodeParameterText(header), " ");
}

TEST(RoutineParser, ItemsKeepQuotesBackslashesAndModesAsWritten) {
    Parsed parsed = parse("\"a\"\"b\" text DEFAULT E'\\',', out \"c\\\" int, VARIADIC numeric[]");
    ASSERT_EQ(dparser_number_of_error(parsed.get()), 0);
    ASSERT_EQ(dparserItemCount(parsed.get()), 3U);
    EXPECT_STREQ(dparserItemName(dparserItemAt(parsed.get(), 0)), "\"a\"\"b\"");
    EXPECT_STREQ(dparserItemType(dparserItemAt(parsed.get(), 0)), "text");
    EXPECT_STREQ(dparserItemName(dparserItemAt(parsed.get(), 1)), "\"c\\\"");
    EXPECT_STREQ(dparserItemType(dparserItemAt(parsed.get(), 1)), "out int");
    EXPECT_STREQ(dparserItemName(dparserItemAt(parsed.get(), 2)), "");
    EXPECT_STREQ(dparserItemType(dparserItemAt(parsed.get(), 2)), "VARIADIC numeric[]");
    EXPECT_EQ(dparserItemAt(parsed.get(), 3), nullptr);
    EXPECT_EQ(routineIdentifierOf("\"a\"\"b\""), "a\"b");
    EXPECT_EQ(routineIdentifierOf("MiXed"), "mixed");

    Parsed empty = parse("  ");
    EXPECT_EQ(dparser_number_of_error(empty.get()), 0);
    EXPECT_EQ(dparserItemCount(empty.get()), 0U);
}

struct SelectCase {
    const char* text;
    const char* schema;
    const char* name;
    const char* brackets;
};

class SelectOfTypeText : public ::testing::TestWithParam<SelectCase> {};

TEST_P(SelectOfTypeText, GivesOneColumnWithQualifierNameAndBracketsApart) {
    Parsed parsed = parse(GetParam().text);
    ASSERT_EQ(dparser_number_of_error(parsed.get()), 0);
    EXPECT_EQ(dparser_last_stmt_type(parsed.get()), 2);
    const dparser_select_stmt* select = dparser_select(parsed.get());
    ASSERT_EQ(dparser_select_number_of_columns(select), 1U);
    const dparser_column* column = dparser_select_column_at(select, 0);
    EXPECT_STREQ(dparser_select_column_parent2(column), GetParam().schema);
    EXPECT_STREQ(dparser_select_column_name(column), GetParam().name);
    EXPECT_STREQ(dparser_select_column_array_brackets(column), GetParam().brackets);
    EXPECT_EQ(dparser_select_column_at(select, 1), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Types, SelectOfTypeText,
    ::testing::Values(SelectCase{"SELECT numeric(10,2)", "", "numeric", ""},
                      SelectCase{"SELECT pg_catalog.int4[]", "pg_catalog", "int4", "[]"},
                      SelectCase{"SELECT \"My Schema\".\"Ty\"\"pe\" [3][]", "My Schema", "Ty\"pe", "[3][]"},
                      SelectCase{"SELECT character varying(5)", "", "character varying", ""},
                      SelectCase{"SELECT timestamp(3) with time zone;", "", "timestamp with time zone", ""}));

TEST(RoutineHeaderAccessors, AnswerNothingForNullResultsNodesAndOtherDatabaseTypes) {
    EXPECT_EQ(dparser_create(1, "CREATE FUNCTION f() RETURNS int AS 'x'", 0), nullptr);
    EXPECT_EQ(dparser_create(2, nullptr, 0), nullptr);
    EXPECT_EQ(dparser_number_of_error(nullptr), 0);
    EXPECT_EQ(dparser_last_stmt_type(nullptr), 0);
    EXPECT_EQ(dparser_select(nullptr), nullptr);
    EXPECT_EQ(dparser_select_number_of_columns(nullptr), 0U);
    EXPECT_EQ(dparser_select_column_at(nullptr, 0), nullptr);
    EXPECT_EQ(dparser_select_column_name(nullptr), nullptr);
    EXPECT_EQ(dparser_select_column_parent2(nullptr), nullptr);
    dparser_free(nullptr);

    EXPECT_EQ(dparserPrimaryRoutineAt(nullptr, 0), nullptr);
    EXPECT_EQ(dparserSecondaryRoutineAt(nullptr, 0), nullptr);
    EXPECT_EQ(dparserItemCount(nullptr), 0U);
    EXPECT_EQ(dparserItemAt(nullptr, 0), nullptr);
    EXPECT_EQ(dparserNodeName(nullptr), nullptr);
    EXPECT_EQ(dparserNodeParameterText(nullptr), nullptr);
    EXPECT_EQ(dparserNodeExtraText(nullptr), nullptr);
    EXPECT_EQ(dparserNodeNumber(nullptr), 0U);
    EXPECT_EQ(dparserItemName(nullptr), nullptr);
    EXPECT_EQ(dparserItemType(nullptr), nullptr);

    // A result whose leading integer is not 2 is not read, whatever it holds.
    Parsed parsed = parse("CREATE FUNCTION f(a int) RETURNS int AS 'x'");
    Parsed items = parse("a int");
    ASSERT_NE(dparserPrimaryRoutineAt(parsed.get(), 0), nullptr);
    EXPECT_EQ(dparserSecondaryRoutineAt(parsed.get(), 0), nullptr);
    parsed->databaseType = 3;
    items->databaseType = 3;
    EXPECT_EQ(dparserPrimaryRoutineAt(parsed.get(), 0), nullptr);
    EXPECT_EQ(dparserItemCount(items.get()), 0U);
    EXPECT_EQ(dparserItemAt(items.get(), 0), nullptr);
}

}  // namespace
