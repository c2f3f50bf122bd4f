// Maintenance: the PostgreSQL statements and log lines of every action, and runs on the sandbox through the
// maintainer and the maintain form: the live log with the server's notices in order, one session per database,
// failures logged and answered, refreshes with and without a unique index, the extension installs, the list
// fetched again afterwards, and the refusals (no session, no objects, no maintainer).
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/designforms/maintain/CSMaintainForm.h"
#include "engine/designforms/maintain/CSObjectMaintainerRDBMS_PGSQL.h"
#include "engine/designforms/misc/CSDesignFormServiceFactories.h"
#include "engine/fetchers/ICSObjectFetcher.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMMaintainForm.h"
#include "engine/model/CMMaterializedView_PGSQL.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMSQLResult.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ObjectTypes.h"
#include "tests/support/PgFixture.h"
#include "tests/support/SandboxServer.h"
#include "tests/support/SqlApply.h"

namespace corelline::test {
namespace {

// The pieces of the maintenance log one maintainer posted, copied while each was delivered.
class LogRecorder {
public:
    LogRecorder(ICSAppFactory* app, ICSObjectMaintainer* maintainer)
        : m_observer(app->getNotificationCenterFactory()->getShared()->addObserver(
              CSNotificationName::CSMaintainFormUpdateMessageLog, maintainer, [this](std::string, void*, void* info) {
                  std::lock_guard<std::mutex> lock(m_mutex);
                  m_pieces.emplace_back(static_cast<const char*>(info));
              })) {}
    std::vector<std::string> pieces() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_pieces;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_pieces;
    std::unique_ptr<ICSObserver> m_observer;
};

bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// A small model tree without a server behind it: a database, a schema and one table and one materialized view
// whose names hold a double quote and a blank.
struct OfflineTree {
    OfflineTree() {
        server = new CMServer_PGSQL;
        server->name = "offline";
        context.getLocalProject()->addObject(server);
        database = new CMCatalog_PGSQL;
        database->name = "Sales \"EU";
        server->addCatalog(database);
        schema = new CMSchema_PGSQL;
        schema->name = "my \"s";
        database->addSchema(schema);
        table = new CMTableNormal_PGSQL;
        table->name = "Order \"Lines";
        schema->addTable(table);
        view = new CMMaterializedView_PGSQL;
        view->name = "Order \"Lines";
        schema->addMaterializedView(view);
    }
    CSAppFactory app;
    CMContext context;
    CMServer_PGSQL* server;
    CMCatalog_PGSQL* database;
    CMSchema_PGSQL* schema;
    CMTable_PGSQL* table;
    CMMaterializedView_PGSQL* view;
};

struct StatementCase {
    std::int32_t code;
    const char* target;  // "database", "table" or "view"
    const char* statement;
    const char* logLine;
};

class MaintenanceStatementTest : public ::testing::TestWithParam<StatementCase> {};

TEST_P(MaintenanceStatementTest, BuildsTheStatementAndLogLineOfTheAction) {
    const StatementCase& c = GetParam();
    OfflineTree tree;
    CSObjectMaintainerRDBMS_PGSQL maintainer(&tree.app, &tree.context);
    CMBase* object = std::string(c.target) == "database" ? static_cast<CMBase*>(tree.database)
                     : std::string(c.target) == "table"  ? static_cast<CMBase*>(tree.table)
                                                         : static_cast<CMBase*>(tree.view);
    std::vector<CSMaintainStatement> items;
    maintainer.buildStatements({object}, c.code, items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].statement, c.statement);
    EXPECT_EQ(items[0].logLine, c.logLine);
}

INSTANTIATE_TEST_SUITE_P(
    EveryAction, MaintenanceStatementTest,
    ::testing::Values(
        StatementCase{0, "database", "ANALYZE VERBOSE", "ANALYZE \"Sales \"EU\""},
        StatementCase{2, "database", "VACUUM VERBOSE ANALYZE", "VACUUM ANALYZE \"Sales \"EU\""},
        StatementCase{6, "database", "VACUUM FREEZE VERBOSE ANALYZE", "VACUUM FREEZE ANALYZE \"Sales \"EU\""},
        StatementCase{7, "database", "REINDEX DATABASE \"Sales \"\"EU\"", "REINDEX DATABASE \"Sales \"EU\""},
        StatementCase{8, "database", "ALTER DATABASE \"Sales \"\"EU\" WITH ALLOW_CONNECTIONS = TRUE",
                      "ALLOW DATABASE \"Sales \"EU\" CONNECTION"},
        StatementCase{9, "database", "ALTER DATABASE \"Sales \"\"EU\" WITH ALLOW_CONNECTIONS = FALSE",
                      "DISALLOW DATABASE \"Sales \"EU\" CONNECTION"},
        StatementCase{19, "table", "ANALYZE VERBOSE \"my \"\"s\".\"Order \"\"Lines\"",
                      "ANALYZE TABLE \"my \"s.Order \"Lines\""},
        StatementCase{29, "table", "VACUUM VERBOSE ANALYZE \"my \"\"s\".\"Order \"\"Lines\"",
                      "VACUUM ANALYZE TABLE \"my \"s.Order \"Lines\""},
        StatementCase{31, "table", "VACUUM FULL VERBOSE ANALYZE \"my \"\"s\".\"Order \"\"Lines\"",
                      "VACUUM FULL ANALYZE TABLE \"my \"s.Order \"Lines\""},
        StatementCase{34, "table", "REINDEX TABLE \"my \"\"s\".\"Order \"\"Lines\"",
                      "REINDEX TABLE \"my \"s.Order \"Lines\""},
        StatementCase{73, "view", "VACUUM FREEZE VERBOSE \"my \"\"s\".\"Order \"\"Lines\"",
                      "VACUUM FREEZE MATERIALIZED VIEW \"my \"s.Order \"Lines\""},
        StatementCase{75, "view", "REINDEX TABLE \"my \"\"s\".\"Order \"\"Lines\"",
                      "REINDEX MATERIALIZED VIEW \"my \"s.Order \"Lines\""},
        StatementCase{84, "view", "REFRESH MATERIALIZED VIEW \"my \"\"s\".\"Order \"\"Lines\" WITH NO DATA",
                      "REFRESH MATERIALIZED VIEW \"my \"s.Order \"Lines\""},
        StatementCase{85, "view", "REFRESH MATERIALIZED VIEW \"my \"\"s\".\"Order \"\"Lines\" WITH DATA",
                      "REFRESH MATERIALIZED VIEW \"my \"s.Order \"Lines\""},
        StatementCase{86, "view",
                      "REFRESH MATERIALIZED VIEW CONCURRENTLY \"my \"\"s\".\"Order \"\"Lines\" WITH DATA",
                      "REFRESH MATERIALIZED VIEW CONCURRENTLY \"my \"s.Order \"Lines\""},
        StatementCase{108, "database", "CREATE EXTENSION pldbgapi", "CREATE EXTENSION pldbgapi"},
        StatementCase{109, "database", "CREATE EXTENSION postgres_fdw", "CREATE EXTENSION postgres_fdw"}));

TEST(MaintenanceStatementsTest, EveryObjectGetsItsOwnItemSchemaAndSession) {
    OfflineTree tree;
    CSObjectMaintainerRDBMS_PGSQL maintainer(&tree.app, &tree.context);
    auto* second = new CMCatalog_PGSQL;
    second->name = "second";
    tree.server->addCatalog(second);
    auto* third = new CMCatalog_PGSQL;
    third->name = "third";
    tree.server->addCatalog(third);

    // Databases: one item per database, each run on its own database; allowing connections runs on the server.
    std::vector<CSMaintainStatement> items;
    maintainer.buildStatements({tree.database, second, third}, 7, items);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1].statement, "REINDEX DATABASE \"second\"");
    EXPECT_EQ(items[2].logLine, "REINDEX DATABASE \"third\"");
    EXPECT_EQ(items[0].sessionObject, tree.database);
    EXPECT_EQ(items[2].sessionObject, third);
    items.clear();
    maintainer.buildStatements({tree.database, second}, 8, items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].sessionObject, tree.server);
    EXPECT_EQ(items[1].sessionObject, tree.server);
    EXPECT_EQ(items[1].statement, "ALTER DATABASE \"second\" WITH ALLOW_CONNECTIONS = TRUE");

    // Tables of two schemas: each named with its own schema, both on a session of their database.
    auto* other = new CMSchema_PGSQL;
    other->name = "public";
    tree.database->addSchema(other);
    auto* orders = new CMTableNormal_PGSQL;
    orders->name = "orders";
    other->addTable(orders);
    items.clear();
    maintainer.buildStatements({orders, tree.table}, 28, items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].statement, "VACUUM VERBOSE \"public\".\"orders\"");
    EXPECT_EQ(items[1].statement, "VACUUM VERBOSE \"my \"\"s\".\"Order \"\"Lines\"");
    EXPECT_EQ(items[0].sessionObject, tree.database);
    EXPECT_EQ(items[1].sessionObject, tree.database);

    // Row counting and codes the maintainer does not know build nothing.
    for (std::int32_t code : {35, 48, 20, 100, 200}) {
        items.clear();
        maintainer.buildStatements({tree.table}, code, items);
        EXPECT_TRUE(items.empty()) << code;
    }
}

TEST(MaintainFormTest, FreshFormAndItsFactory) {
    OfflineTree tree;
    CSMaintainFormFactory forms(&tree.app);
    std::unique_ptr<ICSMaintainForm> form(forms.create(&tree.context, 2));
    ASSERT_NE(form->getMaintainer(), nullptr);
    EXPECT_NE(dynamic_cast<CSObjectMaintainerRDBMS_PGSQL*>(form->getMaintainer()), nullptr);
    std::unique_ptr<ICSPropertyAccessor> accessor(
        tree.app.getPropertyAccessorFactory()->createPropertyAccessor(form->getModel()));
    ASSERT_NE(accessor, nullptr);
    accessor->beginRead();
    EXPECT_EQ(accessor->getCount(CMMaintainForm::PropObjects), 0);
    EXPECT_EQ(accessor->getInt(CMMaintainForm::PropAction, -1), 48);
    EXPECT_EQ(accessor->getObject(CMMaintainForm::PropResult, -1), nullptr);
    EXPECT_THROW(accessor->getObject(CMMaintainForm::PropObjects, 0), std::out_of_range);
    accessor->endLock();
    EXPECT_FALSE(form->isRelatedTo(tree.table));
    EXPECT_FALSE(form->isRelatedTo(nullptr));
    EXPECT_EQ(form->getObject(), nullptr);

    // Adding an object neither takes it over nor re-stamps its lock.
    accessor->beginWrite();
    accessor->insertObject(CMMaintainForm::PropObjects, tree.table, -1);
    accessor->endLock();
    EXPECT_EQ(tree.table->getLockOwner(), tree.table);

    // An empty maintenance list is refused with an error, not run.
    std::unique_ptr<ICSMaintainForm> empty(forms.create(&tree.context, 2));
    EXPECT_NE(empty->execute(), 0);
    CSObjectMaintainerRDBMS_PGSQL maintainer(&tree.app, &tree.context);
    CMSQLResult* result = nullptr;
    EXPECT_NE(maintainer.execute({}, 0, &result), 0);
    EXPECT_EQ(result, nullptr);

    // Form kinds 41 to 46 serve the database kinds 1, 6, 2, 5, 3 and 4; only PostgreSQL has a maintainer.
    EXPECT_EQ(CSMaintainFormFactory::databaseKindOfFormKind(43), 2);
    EXPECT_EQ(CSMaintainFormFactory::databaseKindOfFormKind(42), 6);
    EXPECT_EQ(CSMaintainFormFactory::databaseKindOfFormKind(46), 4);
    EXPECT_EQ(CSMaintainFormFactory::databaseKindOfFormKind(40), 0);
    for (std::int32_t kind : {1, 3, 5, 6}) {
        std::unique_ptr<ICSMaintainForm> other(forms.create(&tree.context, kind));
        EXPECT_EQ(other->getMaintainer(), nullptr) << kind;
        EXPECT_NE(other->execute(), 0) << kind;
    }
}

// Runs on the sandbox with a scratch schema, and databases made per run.
class MaintainerTest : public PgTest {
protected:
    void SetUp() override {
        PgTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sandbox = std::make_unique<SandboxServer>(&app, &context, schema());
        maintainer.reset(app.getObjectMaintainerFactory()->create(&context, 2));
        ASSERT_NE(maintainer, nullptr);
        log = std::make_unique<LogRecorder>(&app, maintainer.get());
    }
    void TearDown() override {
        log.reset();
        maintainer.reset();
        sandbox.reset();
        if (conn() != nullptr) {
            for (const std::string& name : databases) runStatement(conn(), "DROP DATABASE IF EXISTS " + name);
            for (const std::string& name : schemas) runStatement(conn(), "DROP SCHEMA IF EXISTS " + name + " CASCADE");
        }
        PgTest::TearDown();
    }
    std::string quoted(const std::string& name) {
        char* text = PQescapeIdentifier(conn(), name.c_str(), name.size());
        std::string result = text != nullptr ? text : "";
        PQfreemem(text);
        return result;
    }
    std::string qualified(const std::string& name) { return quoted(schema()) + "." + quoted(name); }
    // A new database on the sandbox with its model under the sandbox server.
    CMCatalog_PGSQL* newDatabase() {
        static std::atomic<int> counter{0};
        const std::string name = "mnt_" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
        databases.push_back(quoted(name));
        EXPECT_EQ(runStatement(conn(), "CREATE DATABASE " + databases.back()), "");
        auto* catalog = new CMCatalog_PGSQL;
        catalog->name = name;
        catalog->oldName = name;
        sandbox->server->addCatalog(catalog);
        return catalog;
    }
    std::int32_t fetch(std::int32_t kind, CMBase* container) {
        std::unique_ptr<ICSObjectFetcher> fetcher(app.getObjectFetcherFactory()->createFetcher(kind, &context));
        return fetcher != nullptr ? fetcher->fetchObjects(container, 0, 1) : -1;
    }
    CMBase* member(CMObject* holder, std::int32_t listId, const std::string& name) {
        std::unique_ptr<ICSPropertyAccessor> accessor(app.getPropertyAccessorFactory()->createPropertyAccessor(holder));
        accessor->beginRead();
        CMBase* found = nullptr;
        for (std::int32_t i = 0; i < accessor->getCount(listId) && found == nullptr; ++i) {
            auto* element = dynamic_cast<CMBase*>(accessor->getObject(listId, i));
            if (element != nullptr && element->name == name) found = element;
        }
        accessor->endLock();
        return found;
    }
    CMBase* table(const std::string& name) { return member(sandbox->schema, CMSchema_PGSQL::PropTables, name); }
    std::string errorText(std::int32_t code) {
        std::string title;
        std::string message;
        app.getErrorCenterFactory()->getShared()->getError(code, title, message);
        return message;
    }
    std::string valueIn(const std::string& database, const std::string& sql) {
        std::string info = connInfo() + " dbname=" + database;
        PGconn* other = PQconnectdb(info.c_str());
        std::string value;
        if (PQstatus(other) == CONNECTION_OK) {
            PGresult* result = PQexec(other, sql.c_str());
            if (PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) > 0) value = PQgetvalue(result, 0, 0);
            PQclear(result);
        }
        PQfinish(other);
        return value;
    }

    CSAppFactory app;
    CMContext context;
    std::unique_ptr<SandboxServer> sandbox;
    std::unique_ptr<ICSObjectMaintainer> maintainer;
    std::unique_ptr<LogRecorder> log;
    std::vector<std::string> databases;
    std::vector<std::string> schemas;
};

TEST_F(MaintainerTest, VacuumLogsEachLineItsNoticesAndOutcomeInOrderAndAnswersTheFailure) {
    exec("CREATE TABLE " + qualified("t1") + " (id int)");
    exec("CREATE TABLE " + qualified("T 2") + " (id int)");
    ASSERT_EQ(fetch(ObjectType::CMTable_PGSQL, sandbox->schema), 0);
    CMBase* first = table("t1");
    CMBase* third = table("T 2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(third, nullptr);
    // A table the model still lists but the server no longer has.
    auto* missing = new CMTableNormal_PGSQL;
    missing->name = "gone";
    sandbox->schema->addTable(missing);
    // A table of a second schema is named with its own schema.
    const std::string otherSchema = schema() + "_b";
    schemas.push_back(quoted(otherSchema));
    exec("CREATE SCHEMA " + schemas.back());
    exec("CREATE TABLE " + schemas.back() + ".t4 (id int)");
    auto* other = new CMSchema_PGSQL;
    other->name = otherSchema;
    sandbox->catalog->addSchema(other);
    ASSERT_EQ(fetch(ObjectType::CMTable_PGSQL, other), 0);
    CMBase* fourth = member(other, CMSchema_PGSQL::PropTables, "t4");
    ASSERT_NE(fourth, nullptr);
    // Made behind the model's back: the run's refresh brings it in.
    exec("CREATE TABLE " + qualified("late") + " (id int)");

    CMSQLResult* result = nullptr;
    const std::int32_t code = maintainer->execute({first, missing, third, fourth}, 28, &result);
    std::unique_ptr<CMSQLResult> owned(result);
    EXPECT_NE(code, 0);
    EXPECT_NE(errorText(code).find("gone"), std::string::npos) << errorText(code);

    const std::vector<std::string> pieces = log->pieces();
    const std::string s = schema();
    std::vector<std::size_t> lines;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (startsWith(pieces[i], "VACUUM TABLE ")) lines.push_back(i);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(pieces[lines[0]], "VACUUM TABLE \"" + s + ".t1\"\n");
    EXPECT_EQ(pieces[lines[1]], "VACUUM TABLE \"" + s + ".gone\"\n");
    EXPECT_EQ(pieces[lines[2]], "VACUUM TABLE \"" + s + ".T 2\"\n");
    EXPECT_EQ(pieces[lines[3]], "VACUUM TABLE \"" + otherSchema + ".t4\"\n");
    // First item: its notices, then "OK".
    ASSERT_GT(lines[1] - lines[0], 2u);
    EXPECT_NE(pieces[lines[0] + 1].find("vacuuming"), std::string::npos) << pieces[lines[0] + 1];
    EXPECT_EQ(pieces[lines[1] - 1], "OK\n");
    // Second item: the server's message.
    EXPECT_TRUE(startsWith(pieces[lines[1] + 1], "ERROR : ")) << pieces[lines[1] + 1];
    EXPECT_NE(pieces[lines[1] + 1].find("gone"), std::string::npos);
    // The items after the failure still run.
    EXPECT_NE(pieces[lines[2] + 1].find("vacuuming"), std::string::npos);
    EXPECT_EQ(pieces[lines[3] - 1], "OK\n");
    EXPECT_NE(pieces[lines[3] + 1].find(otherSchema + ".t4"), std::string::npos) << pieces[lines[3] + 1];
    EXPECT_EQ(pieces.back(), "OK\n");

    // The schema's table list was fetched again.
    EXPECT_NE(table("late"), nullptr);
}

TEST_F(MaintainerTest, ThreeDatabasesRunThreeItemsEachInItsOwnDatabase) {
    CMCatalog_PGSQL* one = newDatabase();
    CMCatalog_PGSQL* two = newDatabase();
    CMCatalog_PGSQL* three = newDatabase();
    CMSQLResult* result = nullptr;
    // REINDEX DATABASE works only in the database the session is connected to.
    EXPECT_EQ(maintainer->execute({one, two, three}, 7, &result), 0);
    delete result;
    // The log lines and outcomes, without the notices between them.
    std::vector<std::string> pieces;
    for (const std::string& piece : log->pieces())
        if (startsWith(piece, "REINDEX DATABASE ") || piece == "OK\n" || startsWith(piece, "ERROR : "))
            pieces.push_back(piece);
    const std::vector<std::string> expected = {
        "REINDEX DATABASE \"" + one->name + "\"\n",   "OK\n", "REINDEX DATABASE \"" + two->name + "\"\n", "OK\n",
        "REINDEX DATABASE \"" + three->name + "\"\n", "OK\n"};
    EXPECT_EQ(pieces, expected);

    // Connections are switched from the server's session, for every selected database.
    result = nullptr;
    EXPECT_EQ(maintainer->execute({two, three}, 9, &result), 0);
    delete result;
    EXPECT_EQ(valueIn(sandbox->catalog->name,
                      "SELECT count(*) FROM pg_database WHERE NOT datallowconn AND datname IN ('" + two->name +
                          "', '" + three->name + "')"),
              "2");
    result = nullptr;
    EXPECT_EQ(maintainer->execute({two, three}, 8, &result), 0);
    delete result;
    EXPECT_EQ(valueIn(sandbox->catalog->name,
                      "SELECT count(*) FROM pg_database WHERE datallowconn AND datname = '" + three->name + "'"),
              "1");
}

TEST_F(MaintainerTest, RefreshesWithAndWithoutDataAndConcurrentlyOnlyWithAUniqueIndex) {
    exec("CREATE TABLE " + qualified("base") + " (id int)");
    exec("INSERT INTO " + qualified("base") + " VALUES (1), (2)");
    exec("CREATE MATERIALIZED VIEW " + qualified("plain") + " AS SELECT id FROM " + qualified("base"));
    exec("CREATE MATERIALIZED VIEW " + qualified("keyed") + " AS SELECT id FROM " + qualified("base"));
    exec("CREATE UNIQUE INDEX ON " + qualified("keyed") + " (id)");
    ASSERT_EQ(fetch(ObjectType::CMMaterializedView_PGSQL, sandbox->schema), 0);
    CMBase* plain = member(sandbox->schema, CMSchema_PGSQL::PropMaterializedViews, "plain");
    CMBase* keyed = member(sandbox->schema, CMSchema_PGSQL::PropMaterializedViews, "keyed");
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(keyed, nullptr);
    const std::string populated = "SELECT relispopulated FROM pg_class WHERE oid = '" + qualified("plain") +
                                  "'::regclass";

    CMSQLResult* result = nullptr;
    EXPECT_EQ(maintainer->execute({plain}, 84, &result), 0);
    delete result;
    EXPECT_EQ(PQgetvalue(exec(populated).get(), 0, 0), std::string("f"));
    result = nullptr;
    EXPECT_EQ(maintainer->execute({plain}, 85, &result), 0);
    delete result;
    EXPECT_EQ(PQgetvalue(exec(populated).get(), 0, 0), std::string("t"));

    result = nullptr;
    const std::int32_t code = maintainer->execute({plain, keyed}, 86, &result);
    delete result;
    EXPECT_NE(code, 0);
    const std::vector<std::string> pieces = log->pieces();
    ASSERT_GE(pieces.size(), 4u);
    const std::string s = schema();
    const std::size_t n = pieces.size();
    EXPECT_EQ(pieces[n - 4], "REFRESH MATERIALIZED VIEW CONCURRENTLY \"" + s + ".plain\"\n");
    EXPECT_TRUE(startsWith(pieces[n - 3], "ERROR : ")) << pieces[n - 3];
    EXPECT_EQ(pieces[n - 2], "REFRESH MATERIALIZED VIEW CONCURRENTLY \"" + s + ".keyed\"\n");
    EXPECT_EQ(pieces[n - 1], "OK\n");
}

TEST_F(MaintainerTest, InstallsBothExtensionsAndFetchesTheDatabasesAgain) {
    CMCatalog_PGSQL* database = newDatabase();
    // Made behind the model's back: the refresh after the install lists it.
    CMCatalog_PGSQL* unlisted = newDatabase();
    const std::string unlistedName = unlisted->name;
    sandbox->server->removeCatalog(unlisted);
    delete unlisted;

    CMSQLResult* result = nullptr;
    EXPECT_EQ(maintainer->execute({database}, 108, &result), 0);
    delete result;
    result = nullptr;
    EXPECT_EQ(maintainer->execute({database}, 109, &result), 0);
    delete result;
    const std::vector<std::string> expected = {"CREATE EXTENSION pldbgapi\n", "OK\n", "CREATE EXTENSION postgres_fdw\n",
                                               "OK\n"};
    EXPECT_EQ(log->pieces(), expected);
    EXPECT_EQ(valueIn(database->name, "SELECT string_agg(extname, ',' ORDER BY extname) FROM pg_extension "
                                      "WHERE extname IN ('pldbgapi', 'postgres_fdw')"),
              "pldbgapi,postgres_fdw");
    EXPECT_NE(member(sandbox->server, CMServer_PGSQL::PropCatalogs, unlistedName), nullptr);
}

TEST_F(MaintainerTest, ASessionThatCannotBeAcquiredAnswersItsCodeWithNothingLogged) {
    CMServer_PGSQL* server = sandbox->server;
    server->getSettings()->setPort(1);
    CMSQLResult* result = nullptr;
    const std::int32_t code = maintainer->execute({sandbox->catalog}, 0, &result);
    EXPECT_NE(code, 0);
    EXPECT_EQ(result, nullptr);
    EXPECT_TRUE(log->pieces().empty());
    server->getSettings()->setPort(sandboxLogin().port);
}

// A maintainer of a kind that counts rows: one counting statement per object, a failing one and one whose result
// has no count field among them.
class RowCountingMaintainer final : public CSObjectMaintainerRDBMS {
public:
    RowCountingMaintainer(ICSAppFactory* app, CMContext* context, std::string schema)
        : CSObjectMaintainerRDBMS(app, context), m_schema(std::move(schema)) {}
    void buildStatements(const std::vector<CMBase*>&, std::int32_t, std::vector<CSMaintainStatement>&) override {}
    std::int32_t afterExecute(CMBase*) override { return 0; }
    void buildRowCountStatements(const std::vector<CMBase*>& objects, std::vector<std::string>& names,
                                 std::vector<std::string>& statements) override {
        collectObjectNames(objects, names);
        for (const std::string& name : names) {
            if (name == "plain") {
                statements.push_back("SELECT 1 AS other");
            } else {
                statements.push_back("SELECT count(*) AS \"ROWS_COUNT\" FROM \"" + m_schema + "\".\"" + name + "\"");
            }
        }
    }

private:
    std::string m_schema;
};

TEST_F(MaintainerTest, RowCountsArriveOnePerObjectAndAFailureCarriesItsMessage) {
    exec("CREATE TABLE " + qualified("three") + " (id int)");
    exec("INSERT INTO " + qualified("three") + " VALUES (1), (2), (3)");
    CMTableNormal_PGSQL three;
    three.name = "three";
    CMTableNormal_PGSQL missing;
    missing.name = "missing";
    CMTableNormal_PGSQL plain;
    plain.name = "plain";
    sandbox->schema->addTable(&three);
    RowCountingMaintainer counter(&app, &context, schema());
    std::vector<std::pair<std::string, std::string>> counts;
    std::unique_ptr<ICSObserver> observer(app.getNotificationCenterFactory()->getShared()->addObserver(
        CSNotificationName::CSMaintainFormUpdateRowCount, static_cast<ICSObjectMaintainer*>(&counter),
        [&](std::string, void*, void* info) {
            auto* payload = static_cast<CSMaintainRowCount*>(info);
            counts.emplace_back(payload->name, payload->count);
        }));
    // Sessions are taken for the first object's database.
    counter.fetchRowsCount({&three, &missing, &plain}, 35);
    sandbox->schema->removeTable(&three);
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[0], std::make_pair(std::string("three"), std::string("3")));
    EXPECT_EQ(counts[1].first, "missing");
    EXPECT_NE(counts[1].second.find("does not exist"), std::string::npos) << counts[1].second;

    // The PostgreSQL maintainer counts nothing, and an action without statements takes no session.
    exec("CREATE TABLE " + qualified("t1") + " (id int)");
    ASSERT_EQ(fetch(ObjectType::CMTable_PGSQL, sandbox->schema), 0);
    maintainer->fetchRowsCount({table("t1")}, 35);
    CMSQLResult* result = nullptr;
    EXPECT_EQ(maintainer->execute({table("t1")}, 35, &result), 0);
    EXPECT_EQ(result, nullptr);
    EXPECT_TRUE(log->pieces().empty());
}

TEST_F(MaintainerTest, TheFormStoresTheResultOfASuccessfulRunOnlyAndKeepsItsModel) {
    exec("CREATE TABLE " + qualified("t1") + " (id int)");
    ASSERT_EQ(fetch(ObjectType::CMTable_PGSQL, sandbox->schema), 0);
    CMBase* t1 = table("t1");
    ASSERT_NE(t1, nullptr);
    CSMaintainFormFactory forms(&app);
    std::unique_ptr<ICSMaintainForm> form(forms.create(&context, 2));
    LogRecorder formLog(&app, form->getMaintainer());
    CMForm* model = form->getModel();
    std::unique_ptr<ICSPropertyAccessor> accessor(app.getPropertyAccessorFactory()->createPropertyAccessor(model));
    accessor->beginWrite();
    accessor->insertObject(CMMaintainForm::PropObjects, t1, -1);
    accessor->setInt(CMMaintainForm::PropAction, 19, -1);
    accessor->endLock();

    EXPECT_EQ(form->execute(), 0);
    EXPECT_EQ(form->getModel(), model);
    CMSQLResult* stored = static_cast<CMMaintainForm*>(model)->getResult();
    EXPECT_NE(stored, nullptr);
    const std::vector<std::string> pieces = formLog.pieces();
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ(pieces.front(), "ANALYZE TABLE \"" + schema() + ".t1\"\n");
    EXPECT_EQ(pieces.back(), "OK\n");

    // A failing run answers its code and leaves the stored result as it was.
    exec("DROP TABLE " + qualified("t1"));
    EXPECT_NE(form->execute(), 0);
    EXPECT_EQ(static_cast<CMMaintainForm*>(model)->getResult(), stored);
}

}  // namespace
}  // namespace corelline::test
