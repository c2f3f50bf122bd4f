// The object actions on the sandbox: dropping, emptying and truncating objects, dropping foreign keys, types and
// databases, opening databases and schemas, renaming; every statement runs on the server and the model is checked
// against what the server then holds.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/connections/CSConnPoolCenter.h"
#include "engine/connections/ICSHistoryLogCenter.h"
#include "engine/datasets/ICSConnRDBMS.h"
#include "engine/fetchers/ICSObjectFetcher.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/model/CMVirtualGroup.h"
#include "engine/objects/CSCatalogAction.h"
#include "engine/objects/CSObjectDeleter.h"
#include "engine/objects/CSObjectRenamer.h"
#include "engine/objects/CSSchemaAction.h"
#include "engine/objects/ICSServerAction.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CMConnSession.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ICSOperationCenter.h"
#include "engine/runtime/ICSVirtualGroupService.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/session/CSVirtualGroupService.h"
#include "engine/sqltext/CMSQLs.h"
#include "tests/support/FixedSQLService.h"
#include "tests/support/PgFixture.h"
#include "tests/support/SandboxServer.h"
#include "tests/support/ServerLogin.h"
#include "tests/support/SqlApply.h"

namespace corelline::test {
namespace {

// Polls until the condition holds or five seconds passed; the condition's last answer.
bool eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// The engine notifications of the given names, in order, with their subjects and their information (the operation
// name of the operation events, the object-type code of the list events).
class Recorder {
public:
    struct Event {
        std::string name;
        void* subject;
        std::string information;
    };
    Recorder(ICSAppFactory* app, const std::vector<std::string>& names) {
        ICSNotificationCenter* centre = app->getNotificationCenterFactory()->getShared();
        for (const std::string& name : names) {
            m_observers.emplace_back(centre->addObserver(name, nullptr, [this](std::string event, void* subject,
                                                                                 void* info) {
                std::string text;
                if (event == CSNotificationName::CSOperationBegin || event == CSNotificationName::CSOperationEnd) {
                    text = info != nullptr ? static_cast<const char*>(info) : "";
                } else if (info != nullptr) {
                    text = std::to_string(*static_cast<std::int32_t*>(info));
                }
                std::lock_guard guard(m_lock);
                m_events.push_back({event, subject, text});
            }));
        }
    }
    std::vector<Event> events() {
        std::lock_guard guard(m_lock);
        return m_events;
    }
    // "name" or "name:information" per event about the subject.
    std::vector<std::string> about(void* subject) {
        std::vector<std::string> texts;
        for (const Event& event : events()) {
            if (event.subject == subject) {
                texts.push_back(event.information.empty() ? event.name : event.name + ":" + event.information);
            }
        }
        return texts;
    }

private:
    std::vector<std::unique_ptr<ICSObserver>> m_observers;
    std::mutex m_lock;
    std::vector<Event> m_events;
};

class ObjectActionsTest : public PgTest {
protected:
    void SetUp() override {
        PgTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sandbox = std::make_unique<SandboxServer>(&app, &context, schema());
        // In use as an opened connection is, so that a released session stays pooled.
        sandbox->server->incrementActiveSessions();
        // The server's own facts, as an opened connection has them (its version, its last system OID).
        ASSERT_EQ(fetch(ObjectType::CMServer_PGSQL, sandbox->server, CMFetchDetailLevel::Detail), 0);
        history = app.getHistoryLogCenterFactory()->sharedCenter(nullptr);
        ASSERT_NE(history, nullptr);
        history->readLines(0, nullptr, &historyStart);
    }
    void TearDown() override {
        closeSessions();
        sandbox.reset();
        for (const std::string& name : databases) runStatement(conn(), "DROP DATABASE IF EXISTS " + name);
        PgTest::TearDown();
    }

    // Disconnects every pooled session of the server (its keep-alive ends with it) and takes it out of the pool.
    void closeSessions() {
        if (sandbox == nullptr) return;
        ICSConnPoolCenter* pool = app.getConnPoolCenterFactory()->getPoolCenter(2, &context);
        for (CMConnSession* session : pool->sessionsOf(sandbox->server)) {
            std::unique_ptr<ICSConnRDBMS> connection(app.getConnFactory()->createConnRDBMSNoConfig(2, session, nullptr));
            connection->disconnect();
            pool->removeSession(sandbox->server, session);
        }
    }
    CMSchema_PGSQL* schemaModel() const { return sandbox->schema; }
    std::string qualified(const std::string& name) const { return schema() + "." + name; }

    std::int32_t fetch(std::int32_t kind, CMBase* container, int detail = CMFetchDetailLevel::ListColumns) {
        std::unique_ptr<ICSObjectFetcher> fetcher(app.getObjectFetcherFactory()->createFetcher(kind, &context));
        if (fetcher == nullptr) return -100;
        return fetcher->fetchObjects(container, CMFetchScope::Direct, detail);
    }
    // The element of the holder's list named so, or null.
    CMBase* find(CMBase* holder, std::int32_t listId, const std::string& name) {
        CSPropertyAccessorScope scope(&app, holder, CSPropertyAccessorScope::Lock::Read);
        for (std::int32_t i = 0; i < scope->getCount(listId); ++i) {
            auto* element = dynamic_cast<CMBase*>(scope->getObject(listId, i));
            if (element != nullptr && element->name == name) return element;
        }
        return nullptr;
    }
    CMBase* table(const std::string& name) { return find(schemaModel(), CMSchema_PGSQL::PropTables, name); }
    std::vector<std::string> tablesOnServer() {
        return queryColumn(conn(),
                           "SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                           "WHERE n.nspname = $1 AND c.relkind IN ('r', 'p') ORDER BY 1",
                           {schema()});
    }
    // The statements the engine sent since the last call, without those that set a session up.
    std::vector<std::string> sent() {
        STHistoryLogFilter withTime;
        withTime.fields = {6};
        std::uint64_t total = 0;
        std::vector<std::string> statements;
        for (const std::string& line : history->readLines(historyStart, &withTime, &total)) {
            const std::size_t time = line.rfind("\nTime: ");
            if (time == std::string::npos) continue;
            std::string statement = line.substr(0, time);
            if (statement.rfind("SHOW ", 0) == 0 || statement.rfind("SET ", 0) == 0) continue;
            statements.push_back(statement);
        }
        historyStart = total;
        return statements;
    }
    std::vector<std::string> sentContaining(const std::string& text) {
        std::vector<std::string> found;
        for (const std::string& statement : sent()) {
            if (statement.find(text) != std::string::npos) found.push_back(statement);
        }
        return found;
    }
    std::unique_ptr<ICSObjectDeleter> deleter(std::int32_t code, bool* cascade = nullptr) {
        return std::unique_ptr<ICSObjectDeleter>(app.getObjectDeleterFactory()->create(code, &context, cascade));
    }
    // A new database on the sandbox whose name ends with the suffix; dropped again by TearDown.
    std::string newDatabase(const std::string& suffix = "") {
        static std::atomic<int> counter{0};
        const std::string name = "csd_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + suffix;
        databases.push_back(quotedIdentifier(name));
        EXPECT_EQ(runStatement(conn(), "CREATE DATABASE " + databases.back()), "");
        return name;
    }
    std::string quotedIdentifier(const std::string& name) {
        char* quoted = PQescapeIdentifier(conn(), name.c_str(), name.size());
        std::string text = quoted != nullptr ? quoted : "";
        PQfreemem(quoted);
        return text;
    }
    CMCatalog_PGSQL* addDatabaseModel(const std::string& name) {
        auto* catalog = new CMCatalog_PGSQL;
        catalog->name = name;
        catalog->oldName = name;
        sandbox->server->addCatalog(catalog);
        return catalog;
    }
    ICSOperationCenter* operations() { return app.getOperationCenterFactory()->getShared(); }
    // The message the error centre keeps for a result.
    std::string errorText(std::int32_t code) {
        std::string name;
        std::string message;
        app.getErrorCenterFactory()->getShared()->getError(code, name, message);
        return message;
    }

    CSAppFactory app;
    CMContext context;
    std::unique_ptr<SandboxServer> sandbox;
    ICSHistoryLogCenter* history = nullptr;
    std::uint64_t historyStart = 0;
    std::vector<std::string> databases;
};

// Deleting, emptying, truncating.

struct DropCase {
    const char* label;
    bool dependentView;
    int cascade;  // -1 no option, 0 false, 1 true
    bool dropped;
};

class TableDropTest : public ObjectActionsTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(TableDropTest, TwoTablesGoInOneExecutionAndLeaveTheModelOnlyWhenDropped) {
    const DropCase& c = GetParam();
    exec("CREATE TABLE " + qualified("t1") + " (id int)");
    exec("CREATE TABLE " + qualified("t2") + " (id int)");
    if (c.dependentView) exec("CREATE VIEW " + qualified("v1") + " AS SELECT id FROM " + qualified("t1"));
    ASSERT_EQ(fetch(ObjectType::CMTable_PGSQL, schemaModel()), 0);
    CMBase* t1 = table("t1");
    CMBase* t2 = table("t2");
    ASSERT_NE(t1, nullptr);
    ASSERT_NE(t2, nullptr);
    const std::string listType = std::to_string(t1->getObjectType());
    sent();

    Recorder recorder(&app, {CSNotificationName::SchemaObjectListFetched});
    bool cascadeValue = c.cascade == 1;
    auto action = deleter(t1->getObjectType(), c.cascade < 0 ? nullptr : &cascadeValue);
    COList<CMBase*> list;
    list.add(t1);
    list.add(t2);
    const std::int32_t result = action->deleteObjects(list);

    const std::vector<std::string> drops = sentContaining("DROP TABLE");
    ASSERT_EQ(drops.size(), 1u) << "both tables in one execution";
    EXPECT_NE(drops[0].find("t1"), std::string::npos);
    EXPECT_NE(drops[0].find("t2"), std::string::npos);
    EXPECT_EQ(drops[0].back(), ';');
    EXPECT_EQ(drops[0].find(" CASCADE") != std::string::npos, c.cascade == 1) << drops[0];
    if (c.dropped) {
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(tablesOnServer().empty());
        EXPECT_EQ(table("t1"), nullptr);
        EXPECT_EQ(table("t2"), nullptr);
        EXPECT_EQ(recorder.about(schemaModel()),
                  std::vector<std::string>{"SchemaObjectListFetched:" + listType});
    } else {
        EXPECT_GT(result, 0);
        EXPECT_EQ(tablesOnServer(), (std::vector<std::string>{"t1", "t2"}));
        EXPECT_EQ(table("t1"), t1);
        EXPECT_EQ(table("t2"), t2);
        EXPECT_TRUE(recorder.events().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TableDropTest,
                         ::testing::Values(DropCase{"NoOption", false, -1, true},
                                           DropCase{"CascadeOff", false, 0, true},
                                           DropCase{"DependentViewRefused", true, 0, false},
                                           DropCase{"DependentViewCascaded", true, 1, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ObjectActionsTest, OnlyObjectsOfTheFirstObjectsParentAndKindAreDropped) {
    exec("CREATE TABLE " + qualified("kept_elsewhere") + " (id int)");
    exec("CREATE TABLE " + qualified("gone") + " (id int)");
    exec("CREATE VIEW " + qualified("kept_view") + " AS SELECT 1 AS one");
    ASSERT_EQ(fetch(ObjectType::CMTable_PGSQL, schemaModel()), 0);
    ASSERT_EQ(fetch(ObjectType::CMView_PGSQL, schemaModel()), 0);
    CMBase* view = find(schemaModel(), CMSchema_PGSQL::PropViews, "kept_view");
    ASSERT_NE(view, nullptr);
    // A table of the same name under another schema model: another parent.
    auto* otherSchema = new CMSchema_PGSQL;
    otherSchema->name = schema();
    sandbox->catalog->addSchema(otherSchema);
    ASSERT_EQ(fetch(ObjectType::CMTable_PGSQL, otherSchema), 0);
    CMBase* elsewhere = find(otherSchema, CMSchema_PGSQL::PropTables, "kept_elsewhere");
    ASSERT_NE(elsewhere, nullptr);

    auto action = deleter(ObjectType::CMTableNormal_PGSQL);
    sent();
    EXPECT_EQ(action->deleteObjects(COList<CMBase*>()), 0);
    EXPECT_TRUE(sent().empty()) << "an empty list sends nothing";

    COList<CMBase*> list;
    list.add(table("gone"));
    list.add(view);
    list.add(elsewhere);
    EXPECT_EQ(action->deleteObjects(list), 0);
    EXPECT_EQ(tablesOnServer(), std::vector<std::string>{"kept_elsewhere"});
    EXPECT_NE(find(schemaModel(), CMSchema_PGSQL::PropViews, "kept_view"), nullptr);
    EXPECT_FALSE(queryColumn(conn(), "SELECT viewname FROM pg_views WHERE schemaname = $1", {schema()}).empty());

    // The common deleter has nothing to run for empty and truncate: nothing is sent, nothing changes.
    auto views = deleter(ObjectType::CMView_PGSQL);
    EXPECT_EQ(views->emptyObject(view), 0);
    EXPECT_EQ(views->truncateObject(view), 0);
    EXPECT_TRUE(sentContaining("kept_view").empty());
}

// A deleter whose empty and truncate write one statement per table, as the actions of a kind do.
class RowsDeleter final : public CSObjectDeleter {
public:
    RowsDeleter(ICSAppFactory* app, CMContext* context, std::string schema)
        : CSObjectDeleter(app, context, nullptr), m_schema(std::move(schema)) {}
    std::unique_ptr<CMSQLs> buildEmptySQL(const COList<CMBase*>& tables) override {
        return statements("DELETE FROM ", tables);
    }
    std::unique_ptr<CMSQLs> buildTruncateSQL(const COList<CMBase*>& tables) override {
        return statements("TRUNCATE ", tables);
    }

private:
    std::unique_ptr<CMSQLs> statements(const std::string& keyword, const COList<CMBase*>& tables) {
        auto sqls = std::make_unique<CMSQLs>();
        for (CMBase* table : tables) sqls->addAlterSQL(keyword + m_schema + "." + table->name);
        return sqls;
    }
    std::string m_schema;
};

class RowsTest : public ObjectActionsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RowsTest, EachStatementRunsInOrderUntilTheFirstFailureAndSuccessFetchesTheListAgain) {
    const bool truncate = GetParam();
    exec("CREATE TABLE " + qualified("parent") + " (id int PRIMARY KEY)");
    exec("CREATE TABLE " + qualified("child") + " (id int REFERENCES " + qualified("parent") + ")");
    exec("CREATE TABLE " + qualified("first") + " (id int)");
    exec("CREATE TABLE " + qualified("last") + " (id int)");
    exec("INSERT INTO " + qualified("parent") + " VALUES (1)");
    exec("INSERT INTO " + qualified("child") + " VALUES (1)");
    exec("INSERT INTO " + qualified("first") + " VALUES (1)");
    exec("INSERT INTO " + qualified("last") + " VALUES (1)");
    ASSERT_EQ(fetch(ObjectType::CMTable_PGSQL, schemaModel()), 0);
    RowsDeleter rows(&app, &context, schema());
    auto run = [&](const std::vector<std::string>& names) {
        COList<CMBase*> list;
        for (const std::string& name : names) list.add(table(name));
        return truncate ? rows.truncateObjects(list) : rows.emptyObjects(list);
    };
    auto count = [&](const std::string& name) {
        return queryValue(conn(), "SELECT count(*) FROM " + qualified(name));
    };

    // The parent's rows are referenced (DELETE) and the table is referenced (TRUNCATE): the server refuses.
    EXPECT_GT(run({"first", "parent", "last"}), 0);
    EXPECT_EQ(count("first"), "0") << "the statement before the failure took effect";
    EXPECT_EQ(count("parent"), "1");
    EXPECT_EQ(count("last"), "1") << "nothing runs after the failure";
    EXPECT_NE(table("first"), nullptr);

    // Made behind the model's back: only the fetch after a success brings it in.
    exec("CREATE TABLE " + qualified("later") + " (id int)");
    EXPECT_EQ(table("later"), nullptr);
    EXPECT_EQ(run({"last"}), 0);
    EXPECT_EQ(count("last"), "0");
    EXPECT_NE(table("last"), nullptr) << "emptied tables stay in the model";
    EXPECT_NE(table("later"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Operations, RowsTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Truncate" : "Empty"; });

TEST_F(ObjectActionsTest, AFailingSessionLeavesTheModelAndReturnsTheSessionsError) {
    exec("CREATE TABLE " + qualified("t1") + " (id int)");
    ASSERT_EQ(fetch(ObjectType::CMTable_PGSQL, schemaModel()), 0);
    CMBase* t1 = table("t1");
    ASSERT_NE(t1, nullptr);
    // The pooled sessions go, so that the next session must log in afresh, with a wrong password.
    closeSessions();
    sandbox->server->getSettings()->setPassword(
        app.getSecurityCenterFactory()->getShared()->encryptText("not the password"));

    const std::int32_t result = deleter(t1->getObjectType())->deleteObject(t1);
    EXPECT_GT(result, 0);
    EXPECT_EQ(table("t1"), t1);
    EXPECT_EQ(tablesOnServer(), std::vector<std::string>{"t1"});
}

TEST_F(ObjectActionsTest, ForeignKeysOfTwoTablesAreEachDroppedAndOnlyThoseLeaveTheModel) {
    exec("CREATE TABLE " + qualified("a") + " (id int PRIMARY KEY)");
    exec("CREATE TABLE " + qualified("b") +
         " (x int CONSTRAINT b_x REFERENCES " + qualified("a") + ", y int CONSTRAINT b_y REFERENCES " +
         qualified("a") + ")");
    exec("CREATE TABLE " + qualified("c") + " (z int CONSTRAINT c_z REFERENCES " + qualified("a") + ")");
    ASSERT_EQ(fetch(ObjectType::CMTable_PGSQL, schemaModel()), 0);
    CMBase* b = table("b");
    CMBase* c = table("c");
    ASSERT_EQ(fetch(ObjectType::CMForeignKey_PGSQL, b), 0);
    ASSERT_EQ(fetch(ObjectType::CMForeignKey_PGSQL, c), 0);
    CMBase* bx = find(b, CMTable_PGSQL::PropForeignKeys, "b_x");
    CMBase* cz = find(c, CMTable_PGSQL::PropForeignKeys, "c_z");
    ASSERT_NE(bx, nullptr);
    ASSERT_NE(cz, nullptr);

    auto action = deleter(ObjectType::CMForeignKey_PGSQL);
    ASSERT_NE(dynamic_cast<CSForeignKeyAction*>(action.get()), nullptr);
    COList<CMBase*> list;
    list.add(bx);
    list.add(cz);
    ASSERT_EQ(action->deleteObjects(list), 0);

    EXPECT_EQ(queryColumn(conn(),
                          "SELECT conname FROM pg_constraint WHERE contype = 'f' AND connamespace = $1::regnamespace "
                          "ORDER BY 1",
                          {schema()}),
              std::vector<std::string>{"b_y"});
    EXPECT_EQ(find(b, CMTable_PGSQL::PropForeignKeys, "b_x"), nullptr);
    EXPECT_NE(find(b, CMTable_PGSQL::PropForeignKeys, "b_y"), nullptr);
    EXPECT_EQ(find(c, CMTable_PGSQL::PropForeignKeys, "c_z"), nullptr);

    // A refused alteration (the key is gone on the server already) leaves the key in the model.
    exec("ALTER TABLE " + qualified("b") + " DROP CONSTRAINT b_y");
    CMBase* by = find(b, CMTable_PGSQL::PropForeignKeys, "b_y");
    EXPECT_GT(action->deleteObject(by), 0);
    EXPECT_EQ(find(b, CMTable_PGSQL::PropForeignKeys, "b_y"), by);
}

TEST_F(ObjectActionsTest, DroppingTypesFetchesTheSchemasListAgain) {
    exec("CREATE TYPE " + qualified("mood") + " AS ENUM ('sad', 'ok')");
    ASSERT_EQ(fetch(ObjectType::CMType_PGSQL, schemaModel()), 0);
    CMBase* mood = find(schemaModel(), CMSchema_PGSQL::PropTypes, "mood");
    ASSERT_NE(mood, nullptr);
    // Made behind the model's back: only a fetch of the list brings it in.
    exec("CREATE TYPE " + qualified("later") + " AS ENUM ('x')");

    auto action = deleter(mood->getObjectType());
    ASSERT_NE(dynamic_cast<CSTypeAction_PGSQL*>(action.get()), nullptr);
    ASSERT_EQ(action->deleteObject(mood), 0);
    EXPECT_EQ(find(schemaModel(), CMSchema_PGSQL::PropTypes, "mood"), nullptr);
    EXPECT_NE(find(schemaModel(), CMSchema_PGSQL::PropTypes, "later"), nullptr);
    EXPECT_TRUE(queryColumn(conn(), "SELECT typname FROM pg_type WHERE typname = 'mood' AND typnamespace = $1::regnamespace",
                            {schema()})
                    .empty());
}

// Databases.

TEST_F(ObjectActionsTest, OpeningADatabaseConnectsThenFetchesItsSchemasInOrder) {
    const std::string name = newDatabase();
    CMCatalog_PGSQL* database = addDatabaseModel(name);
    Recorder recorder(&app, {CSNotificationName::CSOperationBegin, CSNotificationName::CSOperationEnd,
                             CSNotificationName::CMCatalogConnected, CSNotificationName::CatalogObjectListFetched});
    std::unique_ptr<ICSCatalogAction> action(app.getCatalogActionFactory()->create(&context));
    const std::int32_t operation = operations()->startOperation(CSOperationName::OpenCatalog, database,
                                                                [&action] { action->interruptWait(); });
    EXPECT_EQ(action->openCatalog(database, operation), 0);
    operations()->endOperation(operation);

    // Among the fetcher's own announcements, the steps' events come in this order.
    const std::vector<std::string> expected{"CSOperationBegin:ConnectCatalog", "CMCatalogConnected:0",
                                            "CSOperationEnd:ConnectCatalog", "CSOperationBegin:FetchCatalogChildList",
                                            "CSOperationEnd:FetchCatalogChildList", "CatalogObjectListFetched:406",
                                            "CSOperationEnd:OpenCatalog"};
    const std::vector<std::string> events = recorder.about(database);
    std::size_t matched = 0;
    for (const std::string& event : events) {
        if (matched < expected.size() && event == expected[matched]) ++matched;
    }
    std::string seen;
    for (const std::string& event : events) seen += event + " ";
    EXPECT_EQ(matched, expected.size()) << seen;
    EXPECT_NE(database->findSchema("public"), nullptr);
}

TEST_F(ObjectActionsTest, AConnectAlreadyRunningOnTheDatabaseIsSkippedAndTheFetchStillRuns) {
    CMCatalog_PGSQL* database = addDatabaseModel(newDatabase());
    const std::int32_t running = operations()->startOperation(CSOperationName::ConnectCatalog, database);
    Recorder recorder(&app, {CSNotificationName::CMCatalogConnected, CSNotificationName::CatalogObjectListFetched});
    std::unique_ptr<ICSCatalogAction> action(app.getCatalogActionFactory()->create(&context));
    const std::int32_t operation = operations()->startOperation(CSOperationName::OpenCatalog, database);
    EXPECT_EQ(action->openCatalog(database, operation), 0);
    operations()->endOperation(operation);
    operations()->endOperation(running);
    for (const std::string& event : recorder.about(database)) EXPECT_EQ(event, "CatalogObjectListFetched:406");
    EXPECT_FALSE(recorder.about(database).empty());
    EXPECT_NE(database->findSchema("public"), nullptr);
}

TEST_F(ObjectActionsTest, AFailedConnectSkipsTheFetch) {
    CMCatalog_PGSQL* database = addDatabaseModel("csd_no_such_database");
    Recorder recorder(&app, {CSNotificationName::CMCatalogConnected, CSNotificationName::CatalogObjectListFetched});
    std::unique_ptr<ICSCatalogAction> action(app.getCatalogActionFactory()->create(&context));
    const std::int32_t operation = operations()->startOperation(CSOperationName::OpenCatalog, database);
    EXPECT_GT(action->openCatalog(database, operation), 0);
    operations()->endOperation(operation);
    EXPECT_TRUE(recorder.events().empty());
}

TEST_F(ObjectActionsTest, CancellingDuringConnectReturnsAtOnceAndDropsTheLateError) {
    SilentListener listener;
    sandbox->server->getSettings()->setHost("127.0.0.1");
    sandbox->server->getSettings()->setPort(listener.port());
    CMCatalog_PGSQL* database = addDatabaseModel("silent");
    Recorder recorder(&app, {CSNotificationName::CMCatalogConnected, CSNotificationName::CatalogObjectListFetched,
                             CSNotificationName::CSOperationBegin});
    auto* action = app.getCatalogActionFactory()->create(&context);
    const std::int32_t operation = operations()->startOperation(CSOperationName::OpenCatalog, database,
                                                                [action] { action->interruptWait(); });
    std::atomic<bool> returned{false};
    std::int32_t result = -1;
    std::thread opener([&] {
        result = action->openCatalog(database, operation);
        returned = true;
    });
    ASSERT_TRUE(eventually([&] { return listener.accepted() >= 1; }));
    EXPECT_FALSE(returned.load());
    operations()->cancelOperation(operation);
    opener.join();
    EXPECT_EQ(result, 0);
    operations()->endOperation(operation);
    // The action goes while its worker still waits for the silent server.
    delete action;

    // The worker's late failure is taken out of the error centre instead of being reported: the number after the
    // probe was handed to it and no longer names an error once the worker gave its session back.
    ICSErrorCenter* errors = app.getErrorCenterFactory()->getShared();
    const std::int32_t before = errors->addError("", "probe");
    listener.close();
    // The worker's failed session leaves the pool just before the worker hands its answer back.
    ICSConnPoolCenter* pool = app.getConnPoolCenterFactory()->getPoolCenter(2, &context);
    ASSERT_TRUE(eventually([&] { return pool->sessionsOf(sandbox->server).empty(); }));
    std::string code;
    std::string message;
    EXPECT_TRUE(eventually([&] { return !errors->getError(before + 1, code, message); })) << message;
    const std::int32_t after = errors->addError("", "probe");
    EXPECT_GT(after, before + 1) << "the worker reported its failure before discarding it";
    errors->removeError(before);
    errors->removeError(after);
    for (const Recorder::Event& event : recorder.events()) {
        EXPECT_NE(event.name, CSNotificationName::CMCatalogConnected);
        EXPECT_NE(event.name, CSNotificationName::CatalogObjectListFetched);
        EXPECT_NE(event.information, CSOperationName::FetchCatalogChildList);
    }
}

TEST_F(ObjectActionsTest, TwoDatabasesOneOpenedAreDroppedOneExecutionEach) {
    const std::string opened = newDatabase();
    const std::string closed = newDatabase(" Ünï\"x.y");
    CMCatalog_PGSQL* first = addDatabaseModel(opened);
    CMCatalog_PGSQL* second = addDatabaseModel(closed);
    {
        std::unique_ptr<ICSCatalogAction> action(app.getCatalogActionFactory()->create(&context));
        const std::int32_t operation = operations()->startOperation(CSOperationName::OpenCatalog, first);
        ASSERT_EQ(action->openCatalog(first, operation), 0);
        operations()->endOperation(operation);
    }
    ICSConnPoolCenter* pool = app.getConnPoolCenterFactory()->getPoolCenter(2, &context);
    bool pooledOnOpened = false;
    for (CMConnSession* session : pool->sessionsOf(sandbox->server)) {
        pooledOnOpened = pooledOnOpened || session->databaseName == opened;
    }
    ASSERT_TRUE(pooledOnOpened) << "opening leaves an idle pooled session on the database";
    sent();

    Recorder recorder(&app, {CSNotificationName::ServerObjectListFetched});
    auto action = deleter(ObjectType::CMCatalog_PGSQL);
    COList<CMBase*> list;
    list.add(first);
    list.add(second);
    ASSERT_EQ(action->deleteObjects(list), 0);

    EXPECT_EQ(sentContaining("DROP DATABASE").size(), 2u);
    EXPECT_TRUE(queryColumn(conn(), "SELECT datname FROM pg_database WHERE datname IN ($1, $2)", {opened, closed})
                    .empty());
    EXPECT_EQ(sandbox->server->findCatalog(opened), nullptr);
    EXPECT_EQ(sandbox->server->findCatalog(closed), nullptr);
    EXPECT_EQ(recorder.about(sandbox->server),
              (std::vector<std::string>{"ServerObjectListFetched:21", "ServerObjectListFetched:21"}));
}

TEST_F(ObjectActionsTest, ARefusedDatabaseDropStopsTheCallAndKeepsTheRest) {
    const std::string name = newDatabase();
    CMCatalog_PGSQL* missing = addDatabaseModel("csd_missing_database");
    CMCatalog_PGSQL* present = addDatabaseModel(name);
    COList<CMBase*> list;
    list.add(missing);
    list.add(present);
    EXPECT_GT(deleter(ObjectType::CMCatalog_PGSQL)->deleteObjects(list), 0);
    EXPECT_EQ(sandbox->server->findCatalog("csd_missing_database"), missing);
    EXPECT_EQ(sandbox->server->findCatalog(name), present);
    EXPECT_EQ(queryColumn(conn(), "SELECT datname FROM pg_database WHERE datname = $1", {name}).size(), 1u);
}

// Schemas.

TEST_F(ObjectActionsTest, OpeningASchemaAnnouncesItOnceAndOnlyForPostgreSQL) {
    EXPECT_EQ(app.getSchemaActionFactory()->create(5), nullptr);
    std::unique_ptr<ICSSchemaAction> action(app.getSchemaActionFactory()->create(2));
    ASSERT_NE(action, nullptr);
    CMSchema_PGSQL* schema = schemaModel();
    Recorder recorder(&app, {CSNotificationName::CSOperationBegin, CSNotificationName::CSOperationEnd,
                             CSNotificationName::CMSchemaConnected});
    EXPECT_EQ(action->openSchema(schema, 0), 0);
    EXPECT_EQ(recorder.about(schema), (std::vector<std::string>{"CSOperationBegin:ConnectSchema",
                                                                "CMSchemaConnected:0", "CSOperationEnd:ConnectSchema"}));

    const std::int32_t running = operations()->startOperation(CSOperationName::ConnectSchema, schema);
    EXPECT_EQ(action->openSchema(schema, 0), 0);
    operations()->endOperation(running);
    EXPECT_EQ(recorder.about(schema).size(), 5u) << "the second open posts nothing of its own";
}

// Renaming.

struct RenameCase {
    const char* label;
    const char* setup;  // with %s for the schema
    std::int32_t fetchKind;
    bool inTable;  // the object lives in table "t"
    std::int32_t listId;
    const char* oldName;
    const char* newName;
    const char* serverQuery;  // names of the kind in the schema, $1 the schema
};

class RenameTest : public ObjectActionsTest, public ::testing::WithParamInterface<RenameCase> {
protected:
    std::string withSchema(const std::string& text) {
        std::string result;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text.compare(i, 2, "%s") == 0) {
                result += schema();
                ++i;
            } else {
                result += text[i];
            }
        }
        return result;
    }
};

TEST_P(RenameTest, TheServerAndTheModelCarryTheNewName) {
    const RenameCase& c = GetParam();
    exec(withSchema(c.setup));
    CMBase* holder = schemaModel();
    if (c.inTable) {
        ASSERT_EQ(fetch(ObjectType::CMTable_PGSQL, schemaModel()), 0);
        holder = table("t");
        ASSERT_NE(holder, nullptr);
    }
    ASSERT_EQ(fetch(c.fetchKind, holder), 0);
    CMBase* object = find(holder, c.listId, c.oldName);
    ASSERT_NE(object, nullptr);
    // Read whole, as the object list does before it renames (a routine's signature comes with its details).
    ASSERT_EQ(fetch(c.fetchKind, object, CMFetchDetailLevel::DetailWithChildren), 0);

    std::unique_ptr<ICSObjectRenamer> renamer(app.getObjectRenamerFactory()->create(object->getObjectType(), &context));
    ASSERT_NE(renamer, nullptr);
    const std::int32_t result = renamer->renameObject(object, c.newName);
    ASSERT_EQ(result, 0) << errorText(result);
    EXPECT_EQ(object->name, c.newName);
    EXPECT_EQ(object->oldName, c.newName);
    EXPECT_EQ(queryColumn(conn(), c.serverQuery, {schema()}), std::vector<std::string>{c.newName});

    // Fetched again, the list holds the object under its new name only.
    ASSERT_EQ(fetch(c.fetchKind, holder), 0);
    EXPECT_NE(find(holder, c.listId, c.newName), nullptr);
    EXPECT_EQ(find(holder, c.listId, c.oldName), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RenameTest,
    ::testing::Values(
        RenameCase{"View", "CREATE VIEW %s.v AS SELECT 1 AS one", ObjectType::CMView_PGSQL, false,
                   CMSchema_PGSQL::PropViews, "v", "w",
                   "SELECT viewname FROM pg_views WHERE schemaname = $1"},
        RenameCase{"Table", "CREATE TABLE %s.orders (id int)", ObjectType::CMTable_PGSQL, false,
                   CMSchema_PGSQL::PropTables, "orders", "Orders 2024",
                   "SELECT relname FROM pg_class WHERE relnamespace = $1::regnamespace AND relkind = 'r'"},
        RenameCase{"Function", "CREATE FUNCTION %s.f(a int) RETURNS int LANGUAGE sql AS 'SELECT a'",
                   ObjectType::CMFunction_PGSQL, false, CMSchema_PGSQL::PropFunctions, "f", "g\"h",
                   "SELECT proname FROM pg_proc WHERE pronamespace = $1::regnamespace"},
        RenameCase{"Index", "CREATE TABLE %s.t (id int); CREATE INDEX i ON %s.t (id)", ObjectType::CMIndex_PGSQL,
                   true, CMTable_PGSQL::PropIndexes, "i", "j",
                   "SELECT relname FROM pg_class WHERE relnamespace = $1::regnamespace AND relkind = 'i'"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ObjectActionsTest, ARefusedRenameLeavesTheModelAndAGroupedObjectKeepsItsGroup) {
    exec("CREATE TABLE " + qualified("a") + " (id int)");
    exec("CREATE TABLE " + qualified("b") + " (id int)");
    ASSERT_EQ(fetch(ObjectType::CMTable_PGSQL, schemaModel()), 0);
    CMBase* a = table("a");
    ASSERT_NE(a, nullptr);
    auto* group = new CMVirtualGroup;
    group->name = "favourites";
    context.getLocalProject()->getVirtualGroups()->add(group);
    group->setParent(context.getLocalProject());
    {
        std::unique_ptr<ICSVirtualGroupService> groups(app.getVirtualGroupServiceFactory()->create());
        COList<CMBase*> members;
        members.add(a);
        groups->addObjects(members, group);
    }
    std::unique_ptr<ICSObjectRenamer> renamer(app.getObjectRenamerFactory()->create(a->getObjectType(), &context));

    EXPECT_GT(renamer->renameObject(a, "b"), 0) << "the name is taken";
    EXPECT_EQ(a->name, "a");
    EXPECT_EQ(a->oldName, "a");
    EXPECT_EQ(a->getVirtualGroup(), group);

    ASSERT_EQ(renamer->renameObject(a, "renamed"), 0);
    EXPECT_EQ(a->name, "renamed");
    EXPECT_EQ(a->getVirtualGroup(), group);
    ASSERT_EQ(group->getMembers()->count(), 1u);
    EXPECT_EQ(group->getMembers()->at(0), a);
}

TEST_F(ObjectActionsTest, ADropOrRenameWithoutAStatementIsRefusedAndLeavesTheModel) {
    exec("CREATE TABLE " + qualified("kept") + " (id int)");
    ASSERT_EQ(fetch(ObjectType::CMTable_PGSQL, schemaModel()), 0);
    CMBase* kept = table("kept");
    ASSERT_NE(kept, nullptr);
    // A service that writes nothing for any object: running the empty text would pass for success.
    FixedSQLService nothing(&app, CMSQLs());
    Recorder recorder(&app, {CSNotificationName::SchemaObjectListFetched});
    EXPECT_GT(deleter(kept->getObjectType())->deleteObject(kept), 0);
    EXPECT_EQ(table("kept"), kept);
    std::unique_ptr<ICSObjectRenamer> renamer(app.getObjectRenamerFactory()->create(kept->getObjectType(), &context));
    EXPECT_GT(renamer->renameObject(kept, "other"), 0);
    EXPECT_EQ(kept->name, "kept");
    EXPECT_EQ(tablesOnServer(), std::vector<std::string>{"kept"});
    EXPECT_TRUE(recorder.events().empty());
}

// Factories.

TEST_F(ObjectActionsTest, FactoriesHandOutTheActionOfEachKindAndNothingForLaterProducts) {
    for (std::int32_t code : {15, 270, 362, 366, 367, 368, 369, 370, 371, 372, 377, 386, 401}) {
        EXPECT_EQ(deleter(code), nullptr) << code;
        EXPECT_EQ(std::unique_ptr<ICSObjectRenamer>(app.getObjectRenamerFactory()->create(code, &context)), nullptr)
            << code;
    }
    // Virtual groups are deleted and renamed by their service.
    EXPECT_NE(dynamic_cast<CSVirtualGroupService*>(deleter(547).get()), nullptr);
    EXPECT_NE(dynamic_cast<CSVirtualGroupService*>(
                  std::unique_ptr<ICSObjectRenamer>(app.getObjectRenamerFactory()->create(547, &context)).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<CSForeignKeyAction*>(deleter(127).get()), nullptr);
    EXPECT_NE(dynamic_cast<CSCatalogAction_PGSQL*>(deleter(21).get()), nullptr);
    for (std::int32_t code : {515, 516, 517, 519, 520, 521}) {
        EXPECT_NE(dynamic_cast<CSTypeAction_PGSQL*>(deleter(code).get()), nullptr) << code;
    }
    EXPECT_EQ(dynamic_cast<CSTypeAction_PGSQL*>(deleter(518).get()), nullptr);
    EXPECT_NE(dynamic_cast<ICSServerAction*>(deleter(418).get()), nullptr);
    EXPECT_NE(dynamic_cast<CSObjectDeleter*>(deleter(544).get()), nullptr);
    for (std::int32_t code : {476, 516, 544}) {
        std::unique_ptr<ICSObjectRenamer> renamer(app.getObjectRenamerFactory()->create(code, &context));
        EXPECT_NE(dynamic_cast<CSObjectRenamer*>(renamer.get()), nullptr) << code;
        EXPECT_EQ(dynamic_cast<CSTypeAction_PGSQL*>(renamer.get()), nullptr) << code;
    }
}

}  // namespace
}  // namespace corelline::test
