// What the tests of objects outside the scratch schema share: names of their own per test and statements that
// remove those objects again when the test ends, whatever it left behind.
#pragma once

#include <string>
#include <vector>

#include "tests/support/PgFixture.h"
#include "tests/support/SqlApply.h"

namespace corelline::test {

class ServerObjectTest : public PgTest {
protected:
    void TearDown() override {
        for (auto statement = cleanup_.rbegin(); statement != cleanup_.rend(); ++statement) {
            runStatement(conn(), *statement);
        }
        PgTest::TearDown();
    }
    // The stem followed by this test's scratch schema name, unique on the server.
    std::string unique(const std::string& stem) const { return stem + "_" + schema(); }
    // Runs when the test ends, the last registered first.
    void cleanupWith(const std::string& statement) { cleanup_.push_back(statement); }

    // postgres_fdw in the test database's public schema, made once and kept (tests running at the same time may
    // both ask; in a test schema it would be dropped with that schema, taking other tests' servers along).
    void ensureForeignDataWrapper() {
        runStatement(conn(), "CREATE EXTENSION IF NOT EXISTS postgres_fdw SCHEMA public");
        ASSERT_EQ(queryValue(conn(), "SELECT count(*) FROM pg_extension WHERE extname = 'postgres_fdw'"), "1");
    }

private:
    std::vector<std::string> cleanup_;
};

}  // namespace corelline::test
