// The shared fixture of tricky catalog objects loads into a fresh database.
#include <gtest/gtest.h>

#include "engine/fetchers/tests/TrickyDatabase.h"
#include "tests/support/PgFixture.h"

namespace corelline::test {
namespace {

class TrickyFixtureTest : public PgTest {};

TEST_F(TrickyFixtureTest, LoadsIntoAFreshDatabase) {
    if (IsSkipped()) return;
    TrickyDatabase fixture(conn(), connInfo());
    ASSERT_TRUE(fixture.loaded);
    EXPECT_EQ(fixture.value("SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                            "WHERE n.nspname = 'Fix \"Q\" Sch' AND c.relname = 'All \"Types\" Table'"),
              "1");
}

}  // namespace
}  // namespace corelline::test
