// Keyword sets, identifier rules, bytea and string literals on real connections, statement lists and their
// termination.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>

#include "engine/runtime/CMConnSession_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/sqltext/CMSQLKeywords.h"
#include "engine/sqltext/CMSQLs.h"
#include "engine/sqltext/CSSQLHelper.h"
#include "tests/support/PgFixture.h"

namespace corelline::test {
namespace {

ICSSQLHelper* pgHelper() { return CSAppFactory::instance()->getSQLHelperFactory()->sharedSQLHelper(2); }
ICSSQLHelper* odbcHelper() { return CSAppFactory::instance()->getSQLHelperFactory()->sharedSQLHelper(7); }

TEST(KeywordSetTest, PostgreSQLSetHas728EntriesWhateverItHeldAndODBCNone) {
    KeywordSet set = {"NOT A KEYWORD", "ZZZ"};
    CMSQLKeywords::initPostgreSQLKeywords(set);
    EXPECT_EQ(set.size(), 728u);
    for (const char* word : {"ID", "NAME", "TYPE", "VALUE", "DATA", "KEY", "TEXT", "DATE", "TIME", "LEVEL",
                             "POSITION", "ORDER", "ORDER BY", "END-EXEC", "GROUP BY", "A", "ZONE"}) {
        EXPECT_EQ(set.count(word), 1u) << word;
    }
    EXPECT_EQ(set.count("STATUS"), 0u);
    EXPECT_EQ(set.count("NOT A KEYWORD"), 0u);
    // Every keyword spelled as a bare identifier is quoted; the phrases and END-EXEC never reach the lookup.
    int quoted = 0;
    for (const std::string& word : set) {
        std::string lower = word;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (pgHelper()->quoteIdentifierIfNeeded(lower, -1) == "\"" + lower + "\"") ++quoted;
    }
    EXPECT_EQ(quoted, 728);
    CMSQLKeywords::initODBCKeywords(set);
    EXPECT_TRUE(set.empty());
}

struct IdentifierCase {
    std::string text;
    bool pgQuoted;
    bool odbcQuoted;
};

void PrintTo(const IdentifierCase& c, std::ostream* os) { *os << "'" << c.text << "'"; }

class QuoteIfNeededTest : public ::testing::TestWithParam<IdentifierCase> {};

TEST_P(QuoteIfNeededTest, QuotesOnlyWhereTheDialectNeedsIt) {
    const IdentifierCase& c = GetParam();
    const std::string pg = pgHelper()->quoteIdentifierIfNeeded(c.text, 150000);
    EXPECT_EQ(pg, c.pgQuoted ? pgHelper()->quoteIdentifier(c.text) : c.text);
    const std::string odbc = odbcHelper()->quoteIdentifierIfNeeded(c.text, -1);
    EXPECT_EQ(odbc, c.odbcQuoted ? odbcHelper()->quoteIdentifier(c.text) : c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Identifiers, QuoteIfNeededTest,
    ::testing::Values(IdentifierCase{"orders", false, false}, IdentifierCase{"order_2", false, false},
                      IdentifierCase{"a$b", false, true}, IdentifierCase{"Orders", true, false},
                      IdentifierCase{"1abc", true, true}, IdentifierCase{"_tmp", true, false},
                      IdentifierCase{"a-b", true, true}, IdentifierCase{"order", true, false},
                      IdentifierCase{"id", true, false}, IdentifierCase{"name", true, false},
                      IdentifierCase{"type", true, false}, IdentifierCase{"select", true, false},
                      IdentifierCase{"status", false, false}, IdentifierCase{"", false, false},
                      IdentifierCase{"caf\xC3\xA9", true, true}, IdentifierCase{"#tmp", true, false},
                      IdentifierCase{"@v", true, false}, IdentifierCase{"Order_ID", true, false},
                      IdentifierCase{"2nd", true, true}, IdentifierCase{"Order Details", true, true},
                      IdentifierCase{"ZONE", true, false}, IdentifierCase{"zone", true, false}));

TEST(SQLHelperRulesTest, QuotingAndUnquotingRoundTrip) {
    struct Case {
        ICSSQLHelper* helper;
        std::string text, quoted;
    };
    const Case cases[] = {{pgHelper(), "a\"b", "\"a\"\"b\""},
                          {pgHelper(), "", "\"\""},
                          {odbcHelper(), "a]b", "[a]]b]"},
                          {odbcHelper(), "", "[]"}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.helper->quoteIdentifier(c.text, -1), c.quoted);
        EXPECT_EQ(c.helper->unquoteIdentifier(c.quoted, -1), c.text);
    }
    // Texts that are not enclosed come back as they are.
    for (const std::string text : {"\"abc", "\"", "abc\"", "x"}) {
        EXPECT_EQ(pgHelper()->unquoteIdentifier(text, -1), text);
    }
    EXPECT_EQ(odbcHelper()->escapeString("O'Brien \\"), "O''Brien \\");
    EXPECT_EQ(odbcHelper()->escapeByteaText("abc", nullptr), "");
    CSSQLHelper base;
    EXPECT_EQ(base.escapeByteaText("a\\b", nullptr), "a\\b");
    EXPECT_EQ(base.transformTextBase("Ab"), "Ab");
}

TEST(SQLHelperRulesTest, EscapeStringNoLongerFollowsLibpqsLastConnection) {
    // Quotes are doubled and backslashes left alone, whatever connection libpq saw last.
    EXPECT_EQ(pgHelper()->escapeString("it's a \\ path"), "it''s a \\ path");
}

TEST(StringLiteralTest, OneBuilderForEveryServerSetting) {
    struct Case {
        std::string text;
        int version;
        std::string literal;
    };
    const Case cases[] = {
        {"plain", 150000, "'plain'"},
        {"it's", 150000, "'it''s'"},
        {"ends with \\", 150000, "E'ends with \\\\'"},
        {"a\\'b", -1, "E'a\\\\''b'"},
        {"a\\'b", 80000, "'a\\\\''b'"},
        {"", 150000, "''"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(quoteStringLiteral_PGSQL(c.text, c.version), c.literal) << c.text;
    }
}

TEST(StatementListTest, ScriptOrderTrimmingAndTermination) {
    CMSQLs sqls;
    EXPECT_FALSE(sqls.hasSQL());
    sqls.addCreateSQLWithTag("\nCREATE TABLE a()\n", CMSQLs::kAdd);
    sqls.addDropSQL("DROP TABLE b");
    sqls.addComment("COMMENT ON TABLE a IS 'x'");
    sqls.addNote("-- note");
    sqls.addAlterSQLWithTag("ALTER TABLE a RENAME TO c", CMSQLs::kRename);
    EXPECT_EQ(sqls.toSQLText(),
              "-- note\n\nDROP TABLE b\n\nCREATE TABLE a()\n\nALTER TABLE a RENAME TO c\n\nCOMMENT ON TABLE a IS 'x'");
    CMSQLs::Statements copied;
    sqls.copyTo(&copied);
    ASSERT_EQ(copied.size(), 5u);
    EXPECT_EQ(copied[2], "\nCREATE TABLE a()\n");  // unchanged on copy
    sqls.copyTo(nullptr);

    std::unique_ptr<CMSQLs> terminated(pgHelper()->terminateStatements(sqls, ""));
    EXPECT_EQ(terminated->notes(), CMSQLs::Statements{"-- note"});
    EXPECT_EQ(terminated->dropSQLs(), CMSQLs::Statements{"DROP TABLE b;"});
    EXPECT_EQ(terminated->createSQLs(), CMSQLs::Statements{"\nCREATE TABLE a()\n;"});
    EXPECT_EQ(terminated->comments(), CMSQLs::Statements{"COMMENT ON TABLE a IS 'x';"});
    EXPECT_EQ(terminated->createTags(), CMSQLs::Tags{0});
    EXPECT_EQ(terminated->alterTags(), CMSQLs::Tags{0});

    std::unique_ptr<CMSQLs> odbc(odbcHelper()->terminateStatementsDefault(sqls));
    EXPECT_EQ(odbc->dropSQLs(), CMSQLs::Statements{"DROP TABLE b\nGO"});
    std::unique_ptr<CMSQLs> odbcEmpty(odbcHelper()->terminateStatements(sqls, ""));
    EXPECT_EQ(odbcEmpty->alterSQLs(), CMSQLs::Statements{"ALTER TABLE a RENAME TO c\nGO"});
    std::unique_ptr<CMSQLs> empty(pgHelper()->terminateStatementsDefault(CMSQLs()));
    EXPECT_FALSE(empty->hasSQL());

    sqls.append(sqls);
    EXPECT_EQ(sqls.createSQLs().size(), 2u);
    EXPECT_EQ(sqls.createTags(), (CMSQLs::Tags{CMSQLs::kAdd, CMSQLs::kAdd}));
    EXPECT_EQ(sqls.notes().size(), 2u);
    CMSQLs other;
    other.assign(sqls);
    other.assign(other);
    EXPECT_EQ(other.alterTags().size(), 2u);
    sqls.clear();
    EXPECT_FALSE(sqls.hasSQL());
    EXPECT_TRUE(sqls.createTags().empty());
    EXPECT_EQ(sqls.toSQLText(), "");
}

// A helper whose script leaves the last statement open, as a dialect may.
class OpenEndedHelper : public CSSQLHelper {
public:
    bool terminatesLastStatement() override { return false; }
};

TEST(StatementListTest, LastStatementOfTheScriptKeptOpenWhenTheDialectSaysSo) {
    CMSQLs sqls;
    sqls.addDropSQL("A");
    sqls.addAlterSQL("B");
    OpenEndedHelper helper;
    std::unique_ptr<CMSQLs> result(helper.terminateStatementsDefault(sqls));
    EXPECT_EQ(result->dropSQLs(), CMSQLs::Statements{"A;"});
    EXPECT_EQ(result->alterSQLs(), CMSQLs::Statements{"B"});
}

using ByteaEscapingTest = PgTest;

// Escaped through the session and connection-less, under either setting of standard_conforming_strings, the bytes
// come back unchanged from an E'' literal.
TEST_F(ByteaEscapingTest, EscapedBytesRoundTripOnRealConnections) {
    const std::string bytes("\x00\\'\xFF\x41\x5C\x27\"x", 9);
    CMConnSession_PGSQL session;
    session.nativeConnection = conn();
    for (const char* setting : {"on", "off"}) {
        exec(std::string("SET standard_conforming_strings = ") + setting);
        exec("SET escape_string_warning = off");
        for (CMConnSession* through : {static_cast<CMConnSession*>(&session), static_cast<CMConnSession*>(nullptr)}) {
            const std::string escaped = pgHelper()->escapeByteaText(bytes, through);
            ASSERT_FALSE(escaped.empty());
            PgResult r = exec("SELECT encode(E'" + escaped + "'::bytea, 'hex')");
            EXPECT_EQ(std::string(PQgetvalue(r.get(), 0, 0)), "005c27ff415c272278") << setting;
        }
        // String literals from the one builder read back as written.
        const std::string text = "it's \\ a \\' path\\";
        PgResult r = exec("SELECT " + quoteStringLiteral_PGSQL(text, 150000));
        EXPECT_EQ(std::string(PQgetvalue(r.get(), 0, 0)), text) << setting;
    }
    // A session without a connection handle escapes connection-less.
    CMConnSession_PGSQL closed;
    EXPECT_FALSE(pgHelper()->escapeByteaText("ab", &closed).empty());
}

TEST(StatementListTest, MaskedStatementsShowTheirDisplayTextAndRunTheirOwn) {
    CMSQLs sqls;
    sqls.addNote("-- note");
    sqls.addCreateSQLMasked("CREATE USER MAPPING FOR \"u\" SERVER \"s\" OPTIONS (\"password\" 'secret')",
                            "CREATE USER MAPPING FOR \"u\" SERVER \"s\" OPTIONS (\"password\" '********')",
                            CMSQLs::kAdd);
    sqls.addAlterSQL("ALTER SERVER \"s\" OWNER TO \"u\"");
    sqls.addAlterSQLMasked("ALTER ROLE \"u\" PASSWORD 'new'", "ALTER ROLE \"u\" PASSWORD '********'");
    EXPECT_TRUE(sqls.hasMaskedSQL());
    EXPECT_EQ(sqls.createTags(), CMSQLs::Tags{CMSQLs::kAdd});

    // What runs holds the secrets; what is shown or logged holds none.
    EXPECT_NE(sqls.toSQLText().find("'secret'"), std::string::npos);
    EXPECT_NE(sqls.toSQLText().find("'new'"), std::string::npos);
    const std::string shown = sqls.toDisplayText();
    EXPECT_EQ(shown.find("secret"), std::string::npos);
    EXPECT_EQ(shown.find("'new'"), std::string::npos);
    EXPECT_EQ(shown,
              "-- note\n\nCREATE USER MAPPING FOR \"u\" SERVER \"s\" OPTIONS (\"password\" '********')\n\n"
              "ALTER SERVER \"s\" OWNER TO \"u\"\n\nALTER ROLE \"u\" PASSWORD '********'");
    EXPECT_EQ(sqls.alterDisplaySQLs(),
              (CMSQLs::Statements{"ALTER SERVER \"s\" OWNER TO \"u\"", "ALTER ROLE \"u\" PASSWORD '********'"}));
    CMSQLs::Statements logged;
    sqls.copyDisplayTo(&logged);
    ASSERT_EQ(logged.size(), 4u);
    EXPECT_EQ(logged[3], "ALTER ROLE \"u\" PASSWORD '********'");

    // The masks follow their statements through appending, copying and termination, and go with clear().
    CMSQLs joined;
    joined.addCreateSQL("CREATE SCHEMA \"a\"");
    joined.append(sqls);
    EXPECT_EQ(joined.createDisplaySQLs()[1].find("secret"), std::string::npos);
    EXPECT_EQ(joined.createSQLs()[1], sqls.createSQLs()[0]);
    std::unique_ptr<CMSQLs> terminated(pgHelper()->terminateStatementsDefault(joined));
    EXPECT_EQ(terminated->createSQLs()[1].back(), ';');
    EXPECT_EQ(terminated->alterDisplaySQLs()[1], "ALTER ROLE \"u\" PASSWORD '********';");
    EXPECT_EQ(terminated->toDisplayText().find("secret"), std::string::npos);
    EXPECT_NE(terminated->toSQLText().find("'secret'"), std::string::npos);
    joined.clear();
    EXPECT_FALSE(joined.hasMaskedSQL());
    EXPECT_TRUE(joined.createMasks().empty());

    // A password entry names the password's place in its statement, through appending and termination; clear()
    // takes it.
    const std::string statement = "ALTER ROLE \"u\" PASSWORD 'new' VALID UNTIL 'infinity'";
    CMSQLs entries;
    entries.addAlterSQLMasked(statement, "ALTER ROLE \"u\" PASSWORD '********' VALID UNTIL 'infinity'");
    entries.addPasswordEntry(statement, {"new", "u", "ALTER ROLE \"u\" PASSWORD ", " VALID UNTIL 'infinity'"});
    CMSQLs appended;
    appended.append(entries);
    ASSERT_NE(appended.passwordEntry(statement), nullptr);
    EXPECT_EQ(appended.passwordEntry(statement)->user, "u");
    EXPECT_EQ(appended.passwordEntry("ALTER ROLE \"u\" PASSWORD 'other'"), nullptr);
    std::unique_ptr<CMSQLs> ended(pgHelper()->terminateStatementsDefault(appended));
    const CMSQLs::PasswordEntry* entry = ended->passwordEntry(statement + ";");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->before + "'new'" + entry->after, statement + ";");
    appended.clear();
    EXPECT_TRUE(appended.passwordEntries().empty());

    CMSQLs plain;
    plain.addDropSQL("DROP SCHEMA \"a\"");
    EXPECT_FALSE(plain.hasMaskedSQL());
    EXPECT_EQ(plain.toDisplayText(), plain.toSQLText());
}

}  // namespace
}  // namespace corelline::test
