// SQL text helpers: identifier quoting and literal escaping per database kind, and the helper factory.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSSQLHelper.h"

namespace corelline::test {
namespace {

ICSSQLHelperFactory* helpers() { return CSAppFactory::instance()->getSQLHelperFactory(); }

TEST(SQLHelperTest, PostgreSQLQuotesAndEscapes) {
    ICSSQLHelper* pg = helpers()->sharedSQLHelper(2);
    ASSERT_NE(pg, nullptr);
    struct Case {
        std::string text, quoted, escaped;
    };
    const Case cases[] = {
        {"orders", "\"orders\"", "orders"},
        {"My \"Big\" Table", "\"My \"\"Big\"\" Table\"", "My \"Big\" Table"},
        {"", "\"\"", ""},
        {"it's", "\"it's\"", "it''s"},
        {"x'; DROP TABLE t; --", "\"x'; DROP TABLE t; --\"", "x''; DROP TABLE t; --"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pg->quoteIdentifier(c.text), c.quoted);
        EXPECT_EQ(pg->quoteIdentifier(c.text, 150000), c.quoted);  // the version changes nothing
        EXPECT_EQ(pg->escapeString(c.text), c.escaped);
    }
    // Whatever libpq does with backslashes, a quote can never end the literal early.
    std::string escaped = pg->escapeString("a\\'b");
    EXPECT_EQ(escaped.find("''"), escaped.find('\''));
}

TEST(SQLHelperTest, ODBCQuotesWithBrackets) {
    std::unique_ptr<ICSSQLHelper> odbc(helpers()->createSQLHelper(7));
    ASSERT_NE(odbc, nullptr);
    EXPECT_EQ(odbc->quoteIdentifier("a]b"), "[a]]b]");
    EXPECT_EQ(odbc->quoteIdentifier(""), "[]");
    EXPECT_EQ(odbc->escapeString("it's \\ ok"), "it''s \\ ok");
}

TEST(SQLHelperTest, FactoryServesPostgreSQLAndODBCOnly) {
    EXPECT_EQ(helpers()->createSQLHelper(1), nullptr);
    EXPECT_EQ(helpers()->sharedSQLHelper(3), nullptr);
    EXPECT_EQ(helpers()->getMongoDBHelper(), nullptr);
    EXPECT_EQ(helpers()->sharedSQLHelper(2), helpers()->sharedSQLHelper(2));
    EXPECT_NE(helpers()->sharedSQLHelper(2), helpers()->sharedSQLHelper(7));
    std::unique_ptr<ICSSQLHelper> fresh(helpers()->createSQLHelper(2));
    EXPECT_NE(fresh.get(), helpers()->sharedSQLHelper(2));
}

}  // namespace
}  // namespace corelline::test
