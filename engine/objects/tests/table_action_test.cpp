// Table actions: the empty and truncate statements (quoted names, no options), the refetch rule for partitioned
// tables, and emptying, truncating and dropping tables on the sandbox through the deleter factory.
#include "engine/objects/CSTableAction_PGSQL.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/fetchers/ICSObjectFetcher.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/sqltext/CMSQLs.h"
#include "tests/support/HeldSession.h"
#include "tests/support/PgFixture.h"
#include "tests/support/SandboxServer.h"

namespace corelline::test {
namespace {

TEST(TableActions, EmptyAndTruncateStatementsAndRefetch) {
    CSAppFactory app;
    CMContext context;
    auto* catalog = new CMCatalog_PGSQL;
    auto* server = new CMServer_PGSQL;
    context.getLocalProject()->addObject(server);
    server->addCatalog(catalog);
    auto* schema = new CMSchema_PGSQL;
    schema->name = "s\"q";
    catalog->addSchema(schema);
    auto* plain = new CMTable_PGSQL(ObjectType::CMTableNormal_PGSQL);
    plain->name = "a";
    auto* quoted = new CMTable_PGSQL(ObjectType::CMTableNormal_PGSQL);
    quoted->name = "b\"c";
    auto* partitioned = new CMTable_PGSQL(ObjectType::CMTablePartitioned_PGSQL);
    partitioned->name = "p";
    schema->addTable(plain);
    schema->addTable(quoted);
    schema->addTable(partitioned);

    CSTableAction_PGSQL action(&app, &context, nullptr);
    COList<CMBase*> tables;
    tables.add(plain);
    tables.add(quoted);
    std::unique_ptr<CMSQLs> empty = action.buildEmptySQL(tables);
    ASSERT_NE(empty, nullptr);
    CMSQLs::Statements statements;
    empty->copyTo(&statements);
    EXPECT_EQ(statements, (CMSQLs::Statements{R"(DELETE FROM "s""q"."a")", R"(DELETE FROM "s""q"."b""c")"}));
    std::unique_ptr<CMSQLs> truncate = action.buildTruncateSQL(tables);
    statements.clear();
    truncate->copyTo(&statements);
    EXPECT_EQ(statements, (CMSQLs::Statements{R"(TRUNCATE "s""q"."a")", R"(TRUNCATE "s""q"."b""c")"}));
    EXPECT_EQ(action.buildEmptySQL(COList<CMBase*>()), nullptr);

    EXPECT_FALSE(action.needsListRefetch(tables));
    tables.add(partitioned);
    EXPECT_TRUE(action.needsListRefetch(tables));
}

class TableActionServerTest : public PgTest {
protected:
    void SetUp() override {
        PgTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sandbox = std::make_unique<SandboxServer>(&app, &context, schema());
        held = std::make_unique<HeldSession>(&app, &context, sandbox->catalog);
    }
    void TearDown() override {
        held.reset();
        sandbox.reset();
        PgTest::TearDown();
    }
    void fetchTables() {
        std::unique_ptr<ICSObjectFetcher> fetcher(
            app.getObjectFetcherFactory()->createFetcher(ObjectType::CMTable_PGSQL, &context));
        ASSERT_NE(fetcher, nullptr);
        ASSERT_LT(fetcher->fetchObjects(sandbox->schema, CMFetchScope::Direct, CMFetchDetailLevel::Names), 1);
    }
    // The schema's model tables of the names, in the order of the names (a list lives on the heap: lists are
    // not copied).
    std::unique_ptr<COList<CMBase*>> tablesNamed(std::initializer_list<std::string> names) {
        auto list = std::make_unique<COList<CMBase*>>();
        for (const std::string& name : names) {
            for (CMTable_PGSQL* table : *sandbox->schema->getTables()) {
                if (table->name == name) list->add(table);
            }
        }
        EXPECT_EQ(list->count(), names.size());
        return list;
    }
    std::string scalar(const std::string& sql) {
        PgResult result = exec(sql);
        return PQgetvalue(result.get(), 0, 0);
    }
    std::unique_ptr<ICSObjectDeleter> deleter(std::int32_t code) {
        return std::unique_ptr<ICSObjectDeleter>(app.getObjectDeleterFactory()->create(code, &context, &cascade));
    }

    CSAppFactory app;
    CMContext context;
    std::unique_ptr<SandboxServer> sandbox;
    std::unique_ptr<HeldSession> held;
    bool cascade = false;
};

TEST_F(TableActionServerTest, EmptyAndTruncateTwoTablesKeepTheirModel) {
    exec("CREATE TABLE a (id int)");
    exec("CREATE TABLE \"b\"\"c\" (id int)");
    exec("INSERT INTO a SELECT generate_series(1, 5)");
    exec("INSERT INTO \"b\"\"c\" SELECT generate_series(1, 3)");
    fetchTables();
    std::unique_ptr<ICSObjectDeleter> action = deleter(ObjectType::CMTableNormal_PGSQL);
    ASSERT_NE(dynamic_cast<CSTableAction_PGSQL*>(action.get()), nullptr);

    ASSERT_LT(action->emptyObjects(*tablesNamed({"a", "b\"c"})), 1);
    EXPECT_EQ(scalar("SELECT (SELECT count(*) FROM a) + (SELECT count(*) FROM \"b\"\"c\")"), "0");
    exec("INSERT INTO a VALUES (1)");
    ASSERT_LT(deleter(ObjectType::CMTableNormal_PGSQL)->truncateObjects(*tablesNamed({"a", "b\"c"})), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM a"), "0");
    tablesNamed({"a", "b\"c"});  // both still listed
}

TEST_F(TableActionServerTest, DroppingAPartitionedTableFetchesTheListAgain) {
    exec("CREATE TABLE plain (id int)");
    exec("CREATE TABLE parted (id int) PARTITION BY RANGE (id)");
    fetchTables();
    // Made behind the model's back: only a list read again from the server knows it.
    exec("CREATE TABLE late (id int)");

    ASSERT_LT(deleter(ObjectType::CMTableNormal_PGSQL)->deleteObjects(*tablesNamed({"plain"})), 1);
    EXPECT_EQ(sandbox->schema->getTables()->count(), 1u);  // plain left the list; late is not known yet

    ASSERT_LT(deleter(ObjectType::CMTablePartitioned_PGSQL)->deleteObjects(*tablesNamed({"parted"})), 1);
    ASSERT_EQ(sandbox->schema->getTables()->count(), 1u);
    EXPECT_EQ(sandbox->schema->getTables()->at(0)->name, "late");
}

}  // namespace
}  // namespace corelline::test
