// Proves the sandbox fixture: a real server, a scratch schema, rows that round-trip.
#include "tests/support/PgFixture.h"

#include <optional>
#include <string>
#include <vector>

namespace corelline::test {
namespace {

TEST_F(PgTest, RoundTripsRowsWithMultiByteTextAndNulls) {
    exec("CREATE TABLE items (id int PRIMARY KEY, name text, note text)");
    const std::vector<std::pair<std::string, std::optional<std::string>>> rows = {
        {"plain", std::string("ascii only")},
        {"Grüße aus Köln", std::nullopt},
        {"日本語のテキスト", std::string("emoji \xF0\x9F\x90\x98 and 'quotes'")},
        {"", std::string("")},
    };
    for (size_t i = 0; i < rows.size(); ++i)
        execParams("INSERT INTO items VALUES ($1, $2, $3)", {std::to_string(i), rows[i].first, rows[i].second});

    PgResult r = exec("SELECT name, note FROM items ORDER BY id");
    ASSERT_EQ(PQntuples(r.get()), static_cast<int>(rows.size()));
    for (int i = 0; i < PQntuples(r.get()); ++i) {
        EXPECT_EQ(std::string(PQgetvalue(r.get(), i, 0)), rows[i].first);
        if (rows[i].second) {
            EXPECT_FALSE(PQgetisnull(r.get(), i, 1));
            EXPECT_EQ(std::string(PQgetvalue(r.get(), i, 1)), *rows[i].second);
        } else {
            EXPECT_TRUE(PQgetisnull(r.get(), i, 1));
        }
    }
    // Character length, not byte length, proves the server stored UTF-8.
    PgResult len = exec("SELECT length(name) FROM items WHERE id = 2");
    EXPECT_STREQ(PQgetvalue(len.get(), 0, 0), "8");
}

TEST_F(PgTest, EachTestGetsItsOwnSchema) {
    PgResult r = exec("SELECT current_schema()");
    EXPECT_EQ(std::string(PQgetvalue(r.get(), 0, 0)), schema());
    PgResult t = exec("SELECT count(*) FROM information_schema.tables WHERE table_schema = current_schema()");
    EXPECT_STREQ(PQgetvalue(t.get(), 0, 0), "0");
}

TEST_F(PgTest, UsesPasswordAuthentication) {
    PgResult r = exec("SELECT count(*) FROM pg_hba_file_rules WHERE auth_method = 'trust'");
    EXPECT_STREQ(PQgetvalue(r.get(), 0, 0), "0");
}

}  // namespace
}  // namespace corelline::test
