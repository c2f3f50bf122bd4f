// The controller's opening and closing of connections, databases and schemas on the sandbox (event order, a wrong
// password, a cancelled prompt, a stop on a server that never answers, a second open while one runs), and its
// object-list refreshes: the chains by code with the events they post, a fetch already running, a failure that
// still posts the event, and a list kind the database does not have.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bridge/CCDivurur.h"
#include "engine/connections/tests/ConnTestSupport.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/runtime/CMConnSession.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ICSOperationCenter.h"
#include "engine/runtime/ICSSecurityCenter.h"
#include "engine/runtime/SQLite3Library.h"
#include "engine/session/tests/ServerActionSupport.h"
#include "tests/support/PgFixture.h"
#include "tests/support/SandboxServer.h"
#include "tests/support/ServerLogin.h"

namespace corelline::test {
namespace {

constexpr char kPassword[] = "open-pw-7";

// Every event of the given names posted while it lives, as "name" or "name:operation" for the operation events.
class EventLog {
public:
    EventLog(ICSAppFactory* app, void* subject, const std::vector<const char*>& names) {
        ICSNotificationCenter* centre = app->getNotificationCenterFactory()->getShared();
        for (const char* name : names) {
            m_observers.emplace_back(centre->addObserver(name, subject, [this](std::string event, void*, void* info) {
                const bool operationEvent =
                    event == CSNotificationName::CSOperationBegin || event == CSNotificationName::CSOperationEnd;
                std::lock_guard guard(m_lock);
                if (operationEvent) event += std::string(":") + static_cast<const char*>(info);
                if (event == CSNotificationName::CMServerOpenConnectionError) {
                    messages.emplace_back(static_cast<const char*>(info));
                }
                events.push_back(event);
            }));
        }
    }
    std::vector<std::string> snapshot() {
        std::lock_guard guard(m_lock);
        return events;
    }
    std::vector<std::string> events;
    std::vector<std::string> messages;

private:
    std::mutex m_lock;
    std::vector<std::unique_ptr<ICSObserver>> m_observers;
};

class ControllerOpenTest : public PgTest {
protected:
    void SetUp() override {
        PgTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        login_ = sandboxLogin();
        role_ = std::make_unique<TestRole>(conn(), kPassword);
        server_ = new CMServer_PGSQL;
        server_->name = "sandbox";
        CMServerSettings_PGSQL* settings = server_->getSettings();
        settings->setHost(login_.host);
        settings->setPort(login_.port);
        settings->setUserName(role_->name);
        settings->setDefaultDatabase(login_.database);
        settings->setPassword(app_.getSecurityCenterFactory()->getShared()->encryptText(kPassword));
        context_.getLocalProject()->addObject(server_);
        app_.getServerInfoReadWriteFactory()->registerReadWrite(2, &RecordingRecords::make);
    }
    void TearDown() override {
        if (server_ != nullptr) {
            while (server_->activeSessionCountRef()->load() > 0) controller_.disconnectServer(server_);
        }
        role_.reset();
        PgTest::TearDown();
    }
    ICSOperationCenter* operations() { return app_.getOperationCenterFactory()->getShared(); }

    // Destroyed last: a stopped worker may still use the server while the factory waits for it.
    CMContext context_;
    CSAppFactory app_;
    CCDivurur controller_{&app_, &context_};
    SandboxLogin login_;
    CMServer_PGSQL* server_ = nullptr;  // owned by the local project
    std::unique_ptr<TestRole> role_;
};

const std::vector<const char*> kOpenEvents{CSNotificationName::CSOperationBegin,
                                           CSNotificationName::CMServerConnected,
                                           CSNotificationName::ServerObjectListFetched,
                                           CSNotificationName::CSOperationEnd,
                                           CSNotificationName::CMServerOpenConnectionError,
                                           CSNotificationName::UIPopError};

// Only the open's own operation events, in order, with the other events.
std::vector<std::string> withoutSteps(const std::vector<std::string>& events) {
    std::vector<std::string> kept;
    for (const std::string& event : events) {
        if (event.rfind("CSOperation", 0) == 0 && event.find(":OpenConnection") == std::string::npos) continue;
        kept.push_back(event);
    }
    return kept;
}

TEST_F(ControllerOpenTest, AGoodOpenPostsItsEventsInOrderAndCloseEndsTheLastUse) {
    EventLog events(&app_, nullptr, kOpenEvents);
    ASSERT_TRUE(controller_.openConnection(server_, {}));
    EXPECT_EQ(withoutSteps(events.snapshot()),
              (std::vector<std::string>{"CSOperationBegin:OpenConnection", "CMServerConnected",
                                        "ServerObjectListFetched", "ServerObjectListFetched",
                                        "CSOperationEnd:OpenConnection"}));
    EXPECT_EQ(operations()->findOperation(CSOperationName::OpenConnection, server_), -1);
    EXPECT_NE(server_->findCatalog(login_.database), nullptr);

    // A tool uses the server too; the tree's close then leaves the tool's session alone.
    ASSERT_TRUE(controller_.beginUseServer(server_, true, {}));
    EXPECT_EQ(server_->activeSessionCountRef()->load(), 2);
    EXPECT_TRUE(controller_.disconnectServer(server_));
    EXPECT_TRUE(server_->isOpenedRef()->load());
    EXPECT_TRUE(controller_.closeConnection(server_));
    EXPECT_EQ(server_->activeSessionCountRef()->load(), 0);
    EXPECT_FALSE(server_->isOpenedRef()->load());
}

TEST_F(ControllerOpenTest, AForcedCloseAsksWhileATransactionIsOpen) {
    ASSERT_TRUE(controller_.openConnection(server_, {}));
    std::vector<CMConnSession*> sessions =
        app_.getConnPoolCenterFactory()->getPoolCenter(2, &context_)->sessionsOf(server_);
    ASSERT_FALSE(sessions.empty());
    int asked = 0;
    auto refuse = [&](CMObject*) { return ++asked, false; };
    // Without a transaction nobody is asked.
    sessions[0]->inTransaction = true;
    EXPECT_FALSE(controller_.disconnectServer(server_, refuse));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(server_->activeSessionCountRef()->load(), 1) << "a refused close keeps the connection";
    sessions[0]->inTransaction = false;
    EXPECT_TRUE(controller_.disconnectServer(server_, refuse));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(server_->activeSessionCountRef()->load(), 0);
}

TEST_F(ControllerOpenTest, AWrongPasswordPostsTheOpenErrorAndNoPopUp) {
    server_->getSettings()->setPassword(app_.getSecurityCenterFactory()->getShared()->encryptText("wrong"));
    EventLog events(&app_, nullptr, kOpenEvents);
    EXPECT_FALSE(controller_.openConnection(server_, {}));
    const std::vector<std::string> seen = withoutSteps(events.snapshot());
    // The error is posted while the open's operation still runs.
    EXPECT_EQ(seen, (std::vector<std::string>{"CSOperationBegin:OpenConnection", "CMServerOpenConnectionError",
                                              "CSOperationEnd:OpenConnection"}));
    ASSERT_EQ(events.messages.size(), 1u);
    EXPECT_NE(events.messages[0].find("password"), std::string::npos) << events.messages[0];
}

TEST_F(ControllerOpenTest, ACancelledPromptEndsSilently) {
    server_->getSettings()->setSavePassword(false);
    server_->getSettings()->setPassword("");
    EventLog events(&app_, nullptr, kOpenEvents);
    int prompts = 0;
    auto cancel = [&](const std::string&, const std::string&, std::int32_t, std::string&, std::string&, bool&) {
        ++prompts;
        return false;
    };
    EXPECT_FALSE(controller_.openConnection(server_, cancel));
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(withoutSteps(events.snapshot()),
              (std::vector<std::string>{"CSOperationBegin:OpenConnection", "CSOperationEnd:OpenConnection"}));
    // The same for a tool's use.
    EXPECT_FALSE(controller_.beginUseServer(server_, true, cancel));
    EXPECT_EQ(prompts, 2);
    EXPECT_EQ(events.messages.size(), 0u);
}

TEST_F(ControllerOpenTest, AStopOnASilentServerEndsSilentlyAndASecondOpenReturnsAtOnce) {
    auto listener = std::make_unique<SilentListener>();
    server_->getSettings()->setHost("127.0.0.1");
    server_->getSettings()->setPort(listener->port());
    EventLog events(&app_, nullptr, kOpenEvents);
    std::atomic<bool> returned{false};
    bool opened = true;
    std::thread opener([&] {
        opened = controller_.openConnection(server_, {});
        returned = true;
    });
    ASSERT_TRUE(eventually([&] { return listener->accepted() >= 1; }));
    EXPECT_FALSE(returned.load());
    // An open of the same server while this one runs does nothing and answers true.
    EXPECT_TRUE(controller_.openConnection(server_, {}));
    const std::int32_t running = operations()->findOperation(CSOperationName::OpenConnection, server_);
    ASSERT_GE(running, 1);
    operations()->cancelOperation(running);
    opener.join();
    EXPECT_FALSE(opened);
    listener->close();
    EXPECT_EQ(withoutSteps(events.snapshot()),
              (std::vector<std::string>{"CSOperationBegin:OpenConnection", "CSOperationEnd:OpenConnection"}));
    ASSERT_TRUE(eventually([&] { return server_->activeSessionCountRef()->load() <= 1; }));
}

TEST_F(ControllerOpenTest, AnOpenedDatabaseFetchesItsIdentifiersOnlyWithSQLite) {
    ASSERT_TRUE(controller_.openConnection(server_, {}));
    CMCatalog* database = server_->findCatalog(login_.database);
    ASSERT_NE(database, nullptr);
    std::atomic<int> fetched{0};
    std::unique_ptr<ICSObserver> observer(app_.getNotificationCenterFactory()->getShared()->addObserver(
        CSNotificationName::IDCacheFetched, database, [&](std::string, void*, void*) { ++fetched; }));
    if (!isSQLite3LibraryLoaded()) {
        EXPECT_TRUE(controller_.openCatalog(database, true));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_EQ(fetched.load(), 0);
        EXPECT_TRUE(controller_.closeCatalog(database));
    }
    if (!loadSQLite3Library(kSQLite3DefaultLibrary)) GTEST_SKIP() << "no SQLite library on this system";
    EXPECT_TRUE(controller_.openCatalog(database, true));
    EXPECT_TRUE(eventually([&] { return fetched.load() == 1; }));
    EXPECT_TRUE(eventually(
        [&] { return operations()->findOperation(CSOperationName::IDCacheFetch, database) == -1; }));
    // Without the request nothing more is fetched, nor for a PostgreSQL schema (its database holds the cache).
    EXPECT_TRUE(controller_.openCatalog(database, false));
    auto* pgDatabase = dynamic_cast<CMCatalog_PGSQL*>(database);
    ASSERT_NE(pgDatabase, nullptr);
    CMSchema_PGSQL* publicSchema = pgDatabase->findSchema("public");
    ASSERT_NE(publicSchema, nullptr);
    EXPECT_TRUE(controller_.openSchema(publicSchema, true));
    EXPECT_TRUE(controller_.closeSchema(publicSchema));
    EXPECT_TRUE(controller_.closeCatalog(database));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(fetched.load(), 1);
}

// ---- Refreshes on the sandbox.

class ControllerRefreshTest : public PgTest {
protected:
    void SetUp() override {
        PgTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("CREATE TABLE " + schema() + ".orders (id int PRIMARY KEY, placed date)");
        exec("CREATE VIEW " + schema() + ".recent AS SELECT id FROM " + schema() + ".orders");
        exec("CREATE FUNCTION " + schema() + ".one() RETURNS int LANGUAGE sql AS 'SELECT 1'");
        sandbox_ = std::make_unique<SandboxServer>(&app_, &context_, schema());
    }
    void TearDown() override {
        sandbox_.reset();
        PgTest::TearDown();
    }

    struct Listed {
        std::vector<std::pair<void*, std::int32_t>> events;
        std::vector<std::string> errors;
        std::vector<std::unique_ptr<ICSObserver>> observers;
    };
    void listen(Listed& listed, const char* name) {
        listed.observers.emplace_back(app_.getNotificationCenterFactory()->getShared()->addObserver(
            name, nullptr, [&listed](std::string, void* subject, void* info) {
                listed.events.emplace_back(subject, *static_cast<std::int32_t*>(info));
            }));
    }
    void listenErrors(Listed& listed) {
        listed.observers.emplace_back(app_.getNotificationCenterFactory()->getShared()->addObserver(
            CSNotificationName::UIPopError, nullptr,
            [&listed](std::string, void*, void* info) { listed.errors.emplace_back(static_cast<const char*>(info)); }));
    }

    CMContext context_;
    CSAppFactory app_;
    CCDivurur controller_{&app_, &context_};
    std::unique_ptr<SandboxServer> sandbox_;
};

TEST_F(ControllerRefreshTest, EachCodeRefreshesItsListAndPostsTheListKind) {
    struct Row {
        std::int32_t code;
        std::int32_t posted;
    };
    // Table export profiles refresh the tables; backup profiles the backups; each posts its own list's kind.
    for (const Row& row : {Row{369, 476}, Row{476, 476}, Row{362, 15}, Row{544, 544}, Row{371, 544}, Row{139, 139}}) {
        SCOPED_TRACE(row.code);
        Listed listed;
        listen(listed, CSNotificationName::SchemaObjectListFetched);
        listenErrors(listed);
        EXPECT_TRUE(controller_.refreshObjectList(row.code, sandbox_->schema));
        EXPECT_EQ(listed.events, (std::vector<std::pair<void*, std::int32_t>>{{sandbox_->schema, row.posted}}));
        EXPECT_TRUE(listed.errors.empty());
    }
    ASSERT_EQ(sandbox_->schema->getTables()->count(), 1u);
    EXPECT_EQ(sandbox_->schema->getTables()->at(0)->name, "orders");
    EXPECT_EQ(sandbox_->schema->getFunctions()->count(), 1u);
    // The schemas of the database: a plain list (its fetcher announces it itself).
    EXPECT_TRUE(controller_.refreshObjectList(406, sandbox_->catalog));
    // A code no refresh serves, no holder, a holder of the wrong class: false and nothing posted.
    Listed listed;
    listen(listed, CSNotificationName::SchemaObjectListFetched);
    listen(listed, CSNotificationName::CatalogObjectListFetched);
    EXPECT_FALSE(controller_.refreshObjectList(9999, sandbox_->schema));
    EXPECT_FALSE(controller_.refreshObjectList(369, nullptr));
    EXPECT_FALSE(controller_.refreshObjectList(50, sandbox_->server)) << "database users need a database or schema";
    EXPECT_TRUE(listed.events.empty());
}

TEST_F(ControllerRefreshTest, ATableFetchAlreadyRunningIsSkippedAndTheEventStillPosted) {
    ICSOperationCenter* operations = app_.getOperationCenterFactory()->getShared();
    const std::int32_t running = operations->startOperation(CSOperationName::FetchTableList, sandbox_->schema);
    Listed listed;
    listen(listed, CSNotificationName::SchemaObjectListFetched);
    // The begin events come from the fetch threads of the chain.
    std::mutex begunLock;
    std::vector<std::string> begun;
    std::unique_ptr<ICSObserver> observer(app_.getNotificationCenterFactory()->getShared()->addObserver(
        CSNotificationName::CSOperationBegin, sandbox_->schema, [&](std::string, void*, void* info) {
            std::lock_guard<std::mutex> guard(begunLock);
            begun.emplace_back(static_cast<const char*>(info));
        }));
    EXPECT_TRUE(controller_.refreshTables(sandbox_->schema, false));
    EXPECT_EQ(sandbox_->schema->getTables()->count(), 0u) << "the running fetch is not repeated";
    std::unique_lock<std::mutex> begunGuard(begunLock);
    EXPECT_EQ(begun, (std::vector<std::string>{"FetchTableImportProfileList", "FetchTableExportProfileList",
                                               "FetchVirtualGroupList"}));
    begunGuard.unlock();
    EXPECT_EQ(listed.events, (std::vector<std::pair<void*, std::int32_t>>{{sandbox_->schema, 476}}));
    operations->endOperation(running);

    // Two refreshes at once: each posts its event, the list holds the table once, no operation stays behind.
    listed.events.clear();
    std::thread other([&] { EXPECT_TRUE(controller_.refreshTables(sandbox_->schema, false)); });
    EXPECT_TRUE(controller_.refreshTables(sandbox_->schema, false));
    other.join();
    EXPECT_EQ(listed.events.size(), 2u);
    EXPECT_EQ(sandbox_->schema->getTables()->count(), 1u);
    EXPECT_EQ(operations->findOperation(CSOperationName::FetchTableList, sandbox_->schema), -1);
}

TEST_F(ControllerRefreshTest, AFailedFetchIsReportedOnceStopsTheChainAndStillPostsTheEvent) {
    // The server is gone: nothing listens on the port any more.
    auto listener = std::make_unique<SilentListener>();
    const int port = listener->port();
    listener.reset();
    sandbox_->server->getSettings()->setHost("127.0.0.1");
    sandbox_->server->getSettings()->setPort(port);
    Listed listed;
    listen(listed, CSNotificationName::SchemaObjectListFetched);
    listenErrors(listed);
    std::vector<std::string> begun;
    std::unique_ptr<ICSObserver> observer(app_.getNotificationCenterFactory()->getShared()->addObserver(
        CSNotificationName::CSOperationBegin, sandbox_->schema,
        [&](std::string, void*, void* info) { begun.emplace_back(static_cast<const char*>(info)); }));
    EXPECT_FALSE(controller_.refreshObjectList(369, sandbox_->schema));
    EXPECT_EQ(listed.errors.size(), 1u);
    EXPECT_EQ(begun, std::vector<std::string>{"FetchTableList"}) << "no profile or group fetch after the failure";
    EXPECT_EQ(listed.events, (std::vector<std::pair<void*, std::int32_t>>{{sandbox_->schema, 476}}));
    EXPECT_EQ(app_.getOperationCenterFactory()->getShared()->findOperation(CSOperationName::FetchTableList,
                                                                           sandbox_->schema),
              -1);
}

TEST_F(ControllerRefreshTest, DetailFetchesLoadTheTablesPartsWithoutAnEvent) {
    exec("CREATE RULE keep AS ON DELETE TO " + schema() + ".orders DO INSTEAD NOTHING");
    Listed listed;
    listenErrors(listed);
    ASSERT_TRUE(controller_.refreshObjectList(476, sandbox_->schema));
    ASSERT_EQ(sandbox_->schema->getTables()->count(), 1u);
    CMTable_PGSQL* orders = sandbox_->schema->getTables()->at(0);
    EXPECT_TRUE(controller_.refreshTableFields(orders));
    EXPECT_EQ(orders->getFields()->count(), 2u);
    EXPECT_TRUE(controller_.refreshRulesOfHolder(orders, 0));
    EXPECT_EQ(orders->getRules()->count(), 1u);
    EXPECT_TRUE(controller_.refreshTablesOfHolder(sandbox_->schema, 0, true));
    EXPECT_TRUE(controller_.refreshIndexesOfHolder(orders, 0));
    EXPECT_TRUE(listed.errors.empty());
    // A detail fetch of the same holder already running is skipped.
    ICSOperationCenter* operations = app_.getOperationCenterFactory()->getShared();
    const std::int32_t running = operations->startOperation(CSOperationName::FetchTables, sandbox_->schema);
    EXPECT_TRUE(controller_.refreshTablesOfHolder(sandbox_->schema, 0, false));
    operations->endOperation(running);
    // No object: false, nothing reported.
    EXPECT_FALSE(controller_.refreshFieldsOfHolder(nullptr, 0));
    EXPECT_TRUE(listed.errors.empty());
}

// A MySQL server and schema: their index list is not refreshed at all.
class MySQLServer : public CMServer {
public:
    MySQLServer() : CMServer(413) {}
    std::int32_t getServerType() const override { return 1; }
};

class MySQLSchema : public CMSchema {
public:
    MySQLSchema() : CMSchema(402) {}
};

TEST(ControllerRefreshKinds, AnIndexListOfAMySQLSchemaRunsNothing) {
    CSAppFactory app;
    CMContext context;
    CCDivurur controller{&app, &context};
    MySQLServer server;
    MySQLSchema mysqlSchema;
    mysqlSchema.setParent(&server);
    CMSchema* schema = &mysqlSchema;
    std::vector<void*> posted;
    std::unique_ptr<ICSObserver> events(app.getNotificationCenterFactory()->getShared()->addObserver(
        CSNotificationName::SchemaObjectListFetched, nullptr, [&](std::string, void* s, void*) { posted.push_back(s); }));
    std::unique_ptr<ICSObserver> begun(app.getNotificationCenterFactory()->getShared()->addObserver(
        CSNotificationName::CSOperationBegin, nullptr, [&](std::string, void* s, void*) { posted.push_back(s); }));
    EXPECT_FALSE(controller.refreshObjectList(226, schema));
    EXPECT_TRUE(posted.empty());
}

}  // namespace
}  // namespace corelline::test
