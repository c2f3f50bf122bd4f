// The server savers on the sandbox: which saver serves which kind, the exact save state of every way a run can end,
// the table designer's create, alter, preview and generation failure, the function saver's trial creation, and a
// save blocked behind a lock and then cancelled or with its backend terminated.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <atomic>
#include <functional>
#include <mutex>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/accessors/ICSSQLService.h"
#include "engine/datasets/ICSObjectConnAction.h"
#include "engine/designforms/save/CSFunctionSaveInRemote_PGSQL.h"
#include "engine/designforms/save/CSObjectSaveInRemote.h"
#include "engine/designforms/save/CSTableSaveInRemote_PGSQL.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMDesignForm.h"
#include "engine/model/CMFunction_PGSQL.h"
#include "engine/model/CMIndex_PGSQL.h"
#include "engine/model/CMPrimaryKey_PGSQL.h"
#include "engine/model/CMRule_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/model/CMTrigger_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/session/CSObjectSave.h"
#include "engine/sqltext/CMSQLs.h"
#include "tests/support/FixedSQLService.h"
#include "tests/support/PgFixture.h"
#include "tests/support/SandboxServer.h"
#include "tests/support/SqlApply.h"

namespace corelline::test {
namespace {

TEST(ObjectSaveFactoryTest, EachKindGetsItsSaver) {
    CSAppFactory app;
    CMContext context;
    using Check = std::function<bool(ICSObjectSave*)>;
    struct Case {
        std::int32_t type;
        const char* expected;
        Check check;
    };
    const std::vector<Case> cases = {
        {418, "connection saver", [](ICSObjectSave* s) { return dynamic_cast<CSServerSaveInContext_PGSQL*>(s) != nullptr; }},
        {377, "query file saver", [](ICSObjectSave* s) { return dynamic_cast<CSObjectSaveInFile*>(s) != nullptr; }},
        {415, "none for a MySQL server", [](ICSObjectSave* s) { return s == nullptr; }},
        {401, "none for a batch-job form yet", [](ICSObjectSave* s) { return s == nullptr; }},
        {420, "none for an SQL Server server", [](ICSObjectSave* s) { return s == nullptr; }},
        {139, "function saver", [](ICSObjectSave* s) { return dynamic_cast<CSFunctionSaveInRemote_PGSQL*>(s) != nullptr; }},
        {477, "table saver", [](ICSObjectSave* s) { return dynamic_cast<CSTableSaveInRemote_PGSQL*>(s) != nullptr; }},
        {479, "table saver", [](ICSObjectSave* s) { return dynamic_cast<CSTableSaveInRemote_PGSQL*>(s) != nullptr; }},
        {544, "view saver", [](ICSObjectSave* s) { return dynamic_cast<CSViewSaveInRemote_PGSQL*>(s) != nullptr; }},
        {21, "database saver", [](ICSObjectSave* s) { return dynamic_cast<CSCatalogSaveInRemote_PGSQL*>(s) != nullptr; }},
        {406, "holder saver",
         [](ICSObjectSave* s) {
             return dynamic_cast<CSHolderSaveInRemote*>(s) != nullptr &&
                    dynamic_cast<CSCatalogSaveInRemote_PGSQL*>(s) == nullptr;
         }},
        {412, "PostgreSQL saver",
         [](ICSObjectSave* s) {
             return dynamic_cast<CSObjectSaveInRemote_PGSQL*>(s) != nullptr &&
                    dynamic_cast<CSTableSaveInRemote_PGSQL*>(s) == nullptr;
         }},
        {999, "generic saver",
         [](ICSObjectSave* s) {
             return dynamic_cast<CSObjectSaveInRemote*>(s) != nullptr &&
                    dynamic_cast<CSObjectSaveInRemote_PGSQL*>(s) == nullptr &&
                    dynamic_cast<CSHolderSaveInRemote*>(s) == nullptr &&
                    dynamic_cast<CSFunctionSaveInRemote_PGSQL*>(s) == nullptr;
         }},
    };
    for (const Case& c : cases) {
        std::unique_ptr<ICSObjectSave> saver(app.getObjectSaveFactory()->createObjectSave(c.type, &context));
        EXPECT_TRUE(c.check(saver.get())) << c.type << ": " << c.expected;
    }
    // The server-saver entry never answers null.
    std::unique_ptr<ICSObjectSaveInRemote> remote(app.getObjectSaveFactory()->createObjectSaveInRemote(415, &context));
    EXPECT_NE(remote, nullptr);
}

// A design-form model over the sandbox: its baseline and editing objects sit under the test's schema as a
// preparation leaves them (parent link set, not listed by the schema).
class ObjectSaveTest : public PgTest {
protected:
    void SetUp() override {
        PgTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sandbox = std::make_unique<SandboxServer>(&app, &context, schema());
        // The designer opens on a connected server, as the connection tree leaves it.
        ASSERT_EQ(sandbox->connectOnce(), 0);
        ASSERT_GT(sandbox->server->getServerVersionNumber(), 0u);
    }
    void TearDown() override {
        models.clear();
        sandbox.reset();
        PgTest::TearDown();
    }

    template <class T>
    T* under(T* object) {
        object->setParent(sandbox->schema);
        return object;
    }
    CMTable_PGSQL* table(const std::string& name) {
        auto* made = under(new CMTable_PGSQL(ObjectType::CMTableNormal_PGSQL));
        made->name = name;
        return made;
    }
    static CMTableField_PGSQL* addField(CMTable_PGSQL* table, const std::string& name, const std::string& type) {
        auto* field = new CMTableField_PGSQL;
        field->name = name;
        field->typeName = type;
        table->insertField(field, -1);
        return field;
    }
    // Marks every part as read back from the server (its fetched name is its name).
    static void markFetched(CMTable_PGSQL* table) {
        table->oldName = table->name;
        for (std::uint64_t i = 0; i < table->getFields()->count(); ++i) {
            CMTableField_PGSQL* field = table->getFields()->at(i);
            field->oldName = field->name;
        }
        for (std::uint64_t i = 0; i < table->getIndexes()->count(); ++i) {
            CMIndex_PGSQL* index = table->getIndexes()->at(i);
            index->oldName = index->name;
        }
        if (CMPrimaryKey_PGSQL* key = table->getPrimaryKey()) key->oldName = key->name;
    }
    CMDesignForm* model(CMBase* editing, CMBase* baseline, std::int32_t mode) {
        auto made = std::make_unique<CMDesignForm>(ObjectType::CMDesignForm);
        made->ownsCopies = true;
        made->editedObject = editing;
        made->uneditedObject = baseline;
        made->designMode = mode;
        made->preparedServerVersion = static_cast<std::int64_t>(sandbox->server->getServerVersionNumber());
        models.push_back(std::move(made));
        return models.back().get();
    }
    std::vector<std::string> relations() {
        return queryColumn(conn(),
                           "SELECT relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                           "WHERE n.nspname = $1 ORDER BY 1",
                           {schema()});
    }
    // Locks the table in the test's own transaction, saves the model on a thread and waits until the save's statement
    // waits for that lock. Answers the waiting backend's process id; when the save never waits, the lock is released
    // and the thread joined, and the answer is empty.
    std::string saveBlockedBehindLock(const std::string& tableName, CMDesignForm* form, CMContext* saveContext,
                                      std::thread& saving, std::int32_t& state, std::int32_t& code) {
        exec("BEGIN");
        exec("LOCK TABLE " + schema() + "." + tableName + " IN ACCESS EXCLUSIVE MODE");
        saving = std::thread([this, form, saveContext, &state, &code] {
            CSTableSaveInRemote_PGSQL saver(&app, saveContext);
            code = saver.save(form, false, state);
        });
        for (int i = 0; i < 200; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            // Inside the test's transaction the activity view is read once unless its snapshot is cleared.
            exec("SELECT pg_stat_clear_snapshot()");
            const std::vector<std::string> waiting =
                queryColumn(conn(),
                            "SELECT pid::text FROM pg_stat_activity WHERE wait_event_type = 'Lock' "
                            "AND query LIKE 'ALTER TABLE%' || $1 || '%'",
                            {tableName});
            if (!waiting.empty()) return waiting.front();
        }
        exec("ROLLBACK");
        saving.join();
        return {};
    }
    std::string errorText(std::int32_t code) {
        std::string name;
        std::string message;
        app.getErrorCenterFactory()->getShared()->getError(code, name, message);
        return message;
    }

    CSAppFactory app;
    CMContext context;
    std::unique_ptr<SandboxServer> sandbox;
    std::vector<std::unique_ptr<CMDesignForm>> models;
};

// How a run ends decides the state: 0 only when every statement ran, 1 when something took effect before the
// failure, 2 when nothing did. The PostgreSQL saver sends its drop and create lists as one script, which the server
// applies whole or not at all.
TEST_F(ObjectSaveTest, SaveStateSaysExactlyWhatTheServerHolds) {
    struct Case {
        const char* what;
        bool scriptSaver;
        std::vector<std::string> creates;
        std::vector<std::string> alters;
        std::vector<std::string> comments;
        std::int32_t state;
        std::vector<std::string> relationsAfter;
    };
    // Sessions keep the server's search path: every statement names the test's schema.
    const std::string a = schema() + ".a";
    const std::string bad = "CREATE TABLE " + schema() + ".broken (x no_such_type)";
    const std::string createA = "CREATE TABLE " + a + " (x int)";
    const std::vector<Case> cases = {
        {"every statement ran", false, {createA}, {"ALTER TABLE " + a + " ADD y int"},
         {"COMMENT ON TABLE " + a + " IS 'c'"}, 0, {"a"}},
        {"nothing to run", true, {}, {}, {}, 0, {}},
        {"the first statement fails", false, {bad, createA}, {}, {}, 2, {}},
        {"a later create fails", false, {createA, bad}, {}, {}, 1, {"a"}},
        {"an alteration fails after the creates", false, {createA}, {bad}, {}, 1, {"a"}},
        {"the comment fails", false, {createA}, {}, {"COMMENT ON TABLE " + schema() + ".nowhere IS 'c'"}, 1, {"a"}},
        {"the script fails part-way", true, {createA, bad}, {}, {}, 2, {}},
        {"the script ran, an alteration fails", true, {createA}, {bad}, {}, 1, {"a"}},
        {"the first alteration fails after an empty script", true, {}, {bad}, {}, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runStatement(conn(), "DROP TABLE IF EXISTS " + schema() + ".a");
        CMSQLs statements;
        for (const std::string& s : c.creates) statements.addCreateSQL(s);
        for (const std::string& s : c.alters) statements.addAlterSQL(s);
        for (const std::string& s : c.comments) statements.addComment(s);
        FixedSQLService fixed(&app, statements);
        CMDesignForm* form = model(table("a"), table(""), CMDesignForm::DesignNew);
        std::unique_ptr<CSObjectSaveInRemote> saver(c.scriptSaver ? new CSObjectSaveInRemote_PGSQL(&app, &context)
                                                                  : new CSObjectSaveInRemote(&app, &context));
        std::int32_t state = -1;
        const std::int32_t code = saver->save(form, false, state);
        EXPECT_EQ(state, c.state);
        EXPECT_EQ(code == 0, c.state == 0);
        EXPECT_EQ(relations(), c.relationsAfter);
        if (code != 0) {
            EXPECT_NE(errorText(code).find("Failing statement:"), std::string::npos) << errorText(code);
        }
    }
}

TEST_F(ObjectSaveTest, NewTableWithKeyAndIndexIsCreatedThenAlteredNeverRecreated) {
    CMTable_PGSQL* edited = table("orders");
    addField(edited, "id", "int4");
    addField(edited, "customer", "text");
    auto* key = new CMPrimaryKey_PGSQL;
    key->name = "orders_pkey";
    key->addFieldName("id");
    edited->setPrimaryKey(key);
    auto* index = new CMIndex_PGSQL;
    index->name = "orders_by_customer";
    auto* part = new CMIndexField_PGSQL;
    part->name = "customer";
    index->addField(part);
    edited->insertIndex(index, -1);

    CSTableSaveInRemote_PGSQL saver(&app, &context);
    std::int32_t state = -1;
    ASSERT_EQ(saver.save(model(edited, table(""), CMDesignForm::DesignNew), false, state), 0);
    EXPECT_EQ(state, 0);
    EXPECT_EQ(relations(), (std::vector<std::string>{"orders", "orders_by_customer", "orders_pkey"}));
    // The index records the table it was created on.
    EXPECT_EQ(index->tableName, "orders");
    const std::string oid = queryValue(conn(), "SELECT ('" + schema() + ".orders')::regclass::oid::text");

    // The second save of the same table alters it.
    markFetched(edited);
    CMTable_PGSQL* baseline = edited->copy();
    CMTable_PGSQL* again = edited->copy();
    under(baseline);
    under(again);
    addField(again, "note", "text");
    ASSERT_EQ(saver.save(model(again, baseline, CMDesignForm::DesignExisting), false, state), 0);
    EXPECT_EQ(state, 0);
    EXPECT_EQ(queryValue(conn(), "SELECT ('" + schema() + ".orders')::regclass::oid::text"), oid);
    EXPECT_EQ(queryColumn(conn(),
                          "SELECT attname FROM pg_attribute WHERE attrelid = ($1 || '.orders')::regclass "
                          "AND attnum > 0 ORDER BY attnum",
                          {schema()}),
              (std::vector<std::string>{"id", "customer", "note"}));
}

TEST_F(ObjectSaveTest, TableFailuresEndInTheStateOfWhatRan) {
    struct Case {
        const char* what;
        std::function<void(CMTable_PGSQL*)> spoil;
        std::int32_t state;
        std::vector<std::string> relationsAfter;
        const char* failingStatement;
    };
    const std::vector<Case> cases = {
        // CREATE TABLE is the first statement: nothing changes.
        {"a column of an unknown type", [](CMTable_PGSQL* t) { addField(t, "bad", "no_such_type"); }, 2, {}, "CREATE TABLE"},
        // The owner is set by an alteration after the table was created.
        {"an owner that does not exist", [](CMTable_PGSQL* t) { t->owner = "no_such_role_for_saver"; }, 1, {"t"},
         "OWNER TO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runStatement(conn(), "DROP TABLE IF EXISTS " + schema() + ".t");
        CMTable_PGSQL* edited = table("t");
        addField(edited, "id", "int4");
        c.spoil(edited);
        CSTableSaveInRemote_PGSQL saver(&app, &context);
        std::int32_t state = -1;
        const std::int32_t code = saver.save(model(edited, table(""), CMDesignForm::DesignNew), false, state);
        EXPECT_NE(code, 0);
        EXPECT_EQ(state, c.state);
        EXPECT_EQ(relations(), c.relationsAfter);
        const std::string message = errorText(code);
        EXPECT_NE(message.find(c.failingStatement), std::string::npos) << message;
        // The user's name stays in the designer whatever happened.
        EXPECT_EQ(edited->name, "t");
    }
}

// When the table saver creates and with which constraint naming, and that a new name reaches the table's parts
// before any statement is built.
TEST_F(ObjectSaveTest, TableSaverCreatesOnlyForNewOrSavedAsNewTables) {
    struct Case {
        const char* what;
        std::int32_t mode;
        bool forceCreate;
        std::string baselineName;
        bool creates;
        bool namesConstraints;
    };
    const std::vector<Case> cases = {
        {"new", CMDesignForm::DesignNew, false, "", true, true},
        {"new, saved as new without a former name", CMDesignForm::DesignNew, true, "", true, true},
        {"duplicate", CMDesignForm::DesignDuplicate, false, "orders", false, true},
        {"duplicate saved as new", CMDesignForm::DesignDuplicate, true, "orders", true, false},
        {"existing", CMDesignForm::DesignExisting, false, "orders", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixedSQLService fixed(&app, CMSQLs{});
        CMTable_PGSQL* edited = table("renamed");
        auto* index = new CMIndex_PGSQL;
        index->tableName = "orders";
        edited->insertIndex(index, -1);
        auto* trigger = new CMTrigger_PGSQL;
        trigger->tableName = "orders";
        edited->insertTrigger(trigger, -1);
        auto* rule = new CMRule_PGSQL;
        rule->tableName = "orders";
        edited->insertRule(rule, -1);
        CSTableSaveInRemote_PGSQL saver(&app, &context);
        std::string name = "renamed";
        std::string text;
        ASSERT_EQ(saver.obtainSQLPreview(model(edited, table(c.baselineName), c.mode), c.forceCreate, name, text), 0);
        const std::vector<FixedSQLService::Request> requests = fixed.requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(!requests[0].objects.empty(), c.creates);
        EXPECT_EQ(requests[0].param.nameConstraints, c.namesConstraints);
        EXPECT_EQ(index->tableName, "renamed");
        EXPECT_EQ(trigger->tableName, "renamed");
        EXPECT_EQ(rule->tableName, "renamed");
    }
}

// A SQL service that writes a statement and then refuses, as the real one does for a change it cannot carry out.
class RefusingSQLService {
public:
    explicit RefusingSQLService(ICSAppFactory* app) : app_(app) {
        app_->getSQLServiceFactory()->setServiceMaker(
            [this](std::unique_ptr<CMSQLGenParam>, std::int32_t) -> ICSSQLService* { return new Service(app_); });
    }
    ~RefusingSQLService() { CSSQLService::install(app_); }

private:
    class Service final : public ICSSQLService {
    public:
        explicit Service(ICSAppFactory* app) : app_(app) {}
        std::int32_t obtainCreateSQLs(ICSPropertyAccessor*, CMSQLs& sqls) override { return refuse(sqls); }
        std::int32_t obtainAlterSQLs(ICSPropertyAccessor*, ICSPropertyAccessor*, CMSQLs& sqls) override {
            return refuse(sqls);
        }
        std::int32_t obtainDropSQL(ICSPropertyAccessor*, CMSQLs&) override { return 0; }
        std::int32_t obtainRenameSQL(ICSPropertyAccessor*, CMSQLs&) override { return 0; }
        std::int32_t obtainDropSQLs(const std::vector<CMBase*>&, CMSQLs&) override { return 0; }
        std::int32_t obtainDDLType(ICSPropertyAccessor*, ICSPropertyAccessor*) override { return 0; }

    private:
        std::int32_t refuse(CMSQLs& sqls) {
            sqls.addCreateSQL("CREATE TABLE half_built (x int)");
            return app_->getErrorCenterFactory()->getShared()->addError("", "The change cannot be carried out.");
        }
        ICSAppFactory* app_;
    };
    ICSAppFactory* app_;
};

TEST_F(ObjectSaveTest, GenerationFailureSendsNothing) {
    RefusingSQLService refusing(&app);
    for (std::int32_t mode : {CMDesignForm::DesignNew, CMDesignForm::DesignExisting}) {
        SCOPED_TRACE(mode);
        CSTableSaveInRemote_PGSQL saver(&app, &context);
        std::int32_t state = -1;
        const std::int32_t code = saver.save(model(table("half_built"), table("half_built"), mode), false, state);
        EXPECT_NE(code, 0);
        EXPECT_EQ(errorText(code), "The change cannot be carried out.");
        EXPECT_EQ(state, 2);
        EXPECT_EQ(relations(), std::vector<std::string>{});
    }
}

TEST_F(ObjectSaveTest, PreviewRunsNothingAndNamesAnUnnamedTableUntitled) {
    CMTable_PGSQL* edited = table("");
    addField(edited, "id", "int4");
    CMDesignForm* form = model(edited, table(""), CMDesignForm::DesignNew);
    const std::vector<std::string> before = relations();
    for (bool tableSaver : {true, false}) {
        SCOPED_TRACE(tableSaver);
        std::unique_ptr<ICSObjectSaveInRemote> saver(
            tableSaver ? static_cast<ICSObjectSaveInRemote*>(new CSTableSaveInRemote_PGSQL(&app, &context))
                       : new CSObjectSaveInRemote_PGSQL(&app, &context));
        std::string name;
        std::string text;
        ASSERT_EQ(saver->obtainSQLPreview(form, false, name, text), 0);
        EXPECT_EQ(name, "Untitled");
        EXPECT_NE(text.find("CREATE TABLE"), std::string::npos) << text;
        EXPECT_NE(text.find("\"Untitled\""), std::string::npos) << text;
        EXPECT_NE(text.find(';'), std::string::npos) << text;
        EXPECT_EQ(edited->name, "");
    }
    EXPECT_EQ(relations(), before);
}

// A byte relay on loopback in front of the sandbox whose connections the test can cut at any moment, as a network
// that drops a connection mid-statement does.
class TcpRelay {
public:
    explicit TcpRelay(int targetPort) : m_target(targetPort) {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_listener, 8) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_acceptor = std::thread([this] { accept(); });
    }
    ~TcpRelay() {
        m_stopping = true;
        cut();
        if (m_acceptor.joinable()) m_acceptor.join();
        for (std::thread& pump : m_pumps) pump.join();
        for (int fd : m_sockets) ::close(fd);
        ::close(m_listener);
    }
    int port() const { return m_port; }
    // Every relayed connection ends at once, in both directions.
    void cut() {
        std::lock_guard guard(m_lock);
        for (int fd : m_sockets) ::shutdown(fd, SHUT_RDWR);
    }

private:
    void accept() {
        while (!m_stopping) {
            pollfd waiting{m_listener, POLLIN, 0};
            if (::poll(&waiting, 1, 50) <= 0) continue;
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client < 0) continue;
            const int upstream = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in target{};
            target.sin_family = AF_INET;
            target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            target.sin_port = htons(static_cast<std::uint16_t>(m_target));
            ::connect(upstream, reinterpret_cast<sockaddr*>(&target), sizeof target);
            std::lock_guard guard(m_lock);
            m_sockets.push_back(client);
            m_sockets.push_back(upstream);
            m_pumps.emplace_back([client, upstream] { pump(client, upstream); });
        }
    }
    static void pump(int a, int b) {
        char buffer[16384];
        for (;;) {
            pollfd ends[2] = {{a, POLLIN, 0}, {b, POLLIN, 0}};
            if (::poll(ends, 2, 1000) < 0) return;
            for (int i = 0; i < 2; ++i) {
                if (ends[i].revents == 0) continue;
                const ssize_t got = ::recv(ends[i].fd, buffer, sizeof buffer, 0);
                if (got <= 0 || ::send(ends[1 - i].fd, buffer, static_cast<std::size_t>(got), MSG_NOSIGNAL) != got) {
                    ::shutdown(a, SHUT_RDWR);
                    ::shutdown(b, SHUT_RDWR);
                    return;
                }
            }
        }
    }

    int m_target;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::mutex m_lock;
    std::vector<int> m_sockets;
    std::vector<std::thread> m_pumps;
    std::thread m_acceptor;
};

// The connection is lost while the server holds the statement: whether it ran is not known, so the state is 1 and
// the designer reads the server again. The server does carry it out once the lock is free.
TEST_F(ObjectSaveTest, ConnectionLostMidStatementLeavesTheOutcomeUnknown) {
    exec("CREATE TABLE " + schema() + ".far (id int4)");
    TcpRelay relay(sandboxLogin().port);
    ASSERT_GT(relay.port(), 0);
    CMContext farContext;
    SandboxServer far(&app, &farContext, schema());
    far.server->getSettings()->setPort(relay.port());

    auto farTable = [&far](const std::string& name) {
        auto* made = new CMTable_PGSQL(ObjectType::CMTableNormal_PGSQL);
        made->setParent(far.schema);
        made->name = name;
        return made;
    };
    CMTable_PGSQL* stored = farTable("far");
    addField(stored, "id", "int4");
    markFetched(stored);
    CMTable_PGSQL* edited = stored->copy();
    edited->setParent(far.schema);
    addField(edited, "extra", "text");
    CMDesignForm* form = model(edited, stored, CMDesignForm::DesignExisting);

    std::int32_t state = -1;
    std::int32_t code = 0;
    std::thread saving;
    ASSERT_FALSE(saveBlockedBehindLock("far", form, &farContext, saving, state, code).empty())
        << "the save never waited for the lock: " << code << " " << errorText(code);
    relay.cut();
    saving.join();
    EXPECT_NE(code, 0);
    EXPECT_EQ(state, 1);
    EXPECT_NE(errorText(code).find("ALTER TABLE"), std::string::npos) << errorText(code);
    exec("ROLLBACK");

    // The server finishes the statement the client no longer waits for.
    std::vector<std::string> columns;
    for (int i = 0; i < 200 && columns.size() < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        columns = queryColumn(conn(),
                              "SELECT attname FROM pg_attribute WHERE attrelid = ($1 || '.far')::regclass "
                              "AND attnum > 0 AND NOT attisdropped ORDER BY attnum",
                              {schema()});
    }
    EXPECT_EQ(columns, (std::vector<std::string>{"id", "extra"}));
}

// An existing function f() of the test's schema, designed as one definition text.
class FunctionSaveTest : public ObjectSaveTest {
public:
    // For the cases' set-up steps.
    void run(const std::string& sql) { exec(sql); }
    std::string schemaName() const { return schema(); }

protected:
    void SetUp() override {
        ObjectSaveTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("CREATE FUNCTION " + schema() + ".f() RETURNS int LANGUAGE sql AS 'SELECT 1'");
    }
    std::string definition(const std::string& result, const std::string& body, const std::string& language = "sql") {
        return "CREATE OR REPLACE FUNCTION " + schema() + ".f() RETURNS " + result + " LANGUAGE " + language +
               " AS $$" + body + "$$";
    }
    CMFunction_PGSQL* function(const std::string& text) {
        auto* made = under(new CMFunction_PGSQL);
        made->name = "f";
        made->oldName = "f";
        made->fullDefinition = text;
        return made;
    }
    // Saves the edited definition over the one the server holds.
    std::int32_t saveDefinition(const std::string& text, std::int32_t& state) {
        CSFunctionSaveInRemote_PGSQL saver(&app, &context);
        return saver.save(model(function(text), function(definition("int", "SELECT 1")), CMDesignForm::DesignExisting),
                          false, state);
    }
    std::string resultType() {
        return queryValue(conn(),
                          "SELECT pg_get_function_result(p.oid) FROM pg_proc p JOIN pg_namespace n "
                          "ON n.oid = p.pronamespace WHERE n.nspname = $1 AND p.proname = 'f'",
                          {schema()});
    }
    std::vector<std::string> trialRoutines() {
        return queryColumn(conn(), "SELECT proname FROM pg_proc WHERE proname LIKE '\\_divurur\\_temp%'");
    }
};

TEST_F(FunctionSaveTest, ResultTypeChangeIsGuardedByATrialThatLeavesNothingBehind) {
    struct Case {
        const char* what;
        std::function<void(FunctionSaveTest&)> arrange;
        std::string language;
        std::string body;
        std::int32_t state;
        std::string resultAfter;
    };
    const std::vector<Case> cases = {
        // The server rejects the new body: the old routine stays, and so does no other.
        {"a definition the server rejects", [](FunctionSaveTest&) {}, "plpgsql", "BEGIN RETURN 'x' END", 2,
         "integer"},
        // The trial accepts it, the drop fails: nothing changed.
        {"a view depends on the routine",
         [](FunctionSaveTest& t) {
             t.run("CREATE VIEW " + t.schemaName() + ".v AS SELECT " + t.schemaName() + ".f() AS x");
         },
         "sql", "SELECT 'x'::text", 2, "integer"},
        {"an accepted definition", [](FunctionSaveTest& t) { t.run("DROP VIEW IF EXISTS " + t.schemaName() + ".v"); },
         "sql", "SELECT 'x'::text", 0, "text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange(*this);
        std::int32_t state = -1;
        const std::int32_t code = saveDefinition(definition("text", c.body, c.language), state);
        EXPECT_EQ(code == 0, c.state == 0) << errorText(code);
        EXPECT_EQ(state, c.state);
        EXPECT_EQ(resultType(), c.resultAfter);
        EXPECT_EQ(trialRoutines(), std::vector<std::string>{});
    }
}

TEST_F(FunctionSaveTest, TwoSessionsTryDefinitionsAtOnce) {
    exec("CREATE FUNCTION " + schema() + ".g() RETURNS int LANGUAGE sql AS 'SELECT 1'");
    // Each thread saves through its own engine and session; both replace a routine of the same schema at once.
    auto saveIn = [this](const std::string& routine, std::int32_t& state, std::int32_t& code) {
        CSAppFactory ownApp;
        CMContext ownContext;
        SandboxServer own(&ownApp, &ownContext, schema());
        auto make = [&](const std::string& result, const std::string& body) {
            auto* made = new CMFunction_PGSQL;
            made->setParent(own.schema);
            made->name = routine;
            made->oldName = routine;
            made->fullDefinition = "CREATE OR REPLACE FUNCTION " + schema() + "." + routine + "() RETURNS " + result +
                                   " LANGUAGE sql AS $$" + body + "$$";
            return made;
        };
        CMDesignForm form(ObjectType::CMDesignForm);
        form.ownsCopies = true;
        form.editedObject = make("text", "SELECT 'x'::text");
        form.uneditedObject = make("int", "SELECT 1");
        form.designMode = CMDesignForm::DesignExisting;
        form.preparedServerVersion = 150000;
        CSFunctionSaveInRemote_PGSQL saver(&ownApp, &ownContext);
        code = saver.save(&form, false, state);
        ownApp.getConnPoolCenterFactory()->getPoolCenter(2, &ownContext)->closePool(own.server);
    };
    std::int32_t states[2] = {-1, -1};
    std::int32_t codes[2] = {-1, -1};
    std::thread first([&] { saveIn("f", states[0], codes[0]); });
    std::thread second([&] { saveIn("g", states[1], codes[1]); });
    first.join();
    second.join();
    EXPECT_EQ(codes[0], 0);
    EXPECT_EQ(codes[1], 0);
    EXPECT_EQ(states[0], 0);
    EXPECT_EQ(states[1], 0);
    EXPECT_EQ(trialRoutines(), std::vector<std::string>{});
}

TEST(FunctionTrialTextTest, OnlyTheLastOccurrenceBeforeTheHeaderIsReplaced) {
    struct Case {
        std::string definition;
        std::string name;
        std::size_t nameEnd;
        std::string expected;
    };
    const std::string header = "CREATE FUNCTION f() RETURNS int AS 'SELECT 1'";
    const std::vector<Case> cases = {
        {header, "f", 17, "CREATE FUNCTION T() RETURNS int AS 'SELECT 1'"},
        {"-- f is the one\n" + header, "f", 16 + 17, "-- f is the one\nCREATE FUNCTION T() RETURNS int AS 'SELECT 1'"},
        // No name: the trial name goes in at the offset.
        {"CREATE FUNCTION () x", "", 16, "CREATE FUNCTION T() x"},
        // A name that is not found leaves the text as it is.
        {header, "zz", 17, header},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CSFunctionSaveInRemote_PGSQL::trialDefinition(c.definition, c.name, c.nameEnd, "T"), c.expected)
            << c.definition;
    }
    const std::string a = CSFunctionSaveInRemote_PGSQL::uniqueTrialName();
    const std::string b = CSFunctionSaveInRemote_PGSQL::uniqueTrialName();
    EXPECT_NE(a, b);
    EXPECT_EQ(a.rfind(CSFunctionSaveInRemote_PGSQL::kTrialNameStem, 0), 0u);
    EXPECT_LE(a.size(), 63u);
}

TEST_F(FunctionSaveTest, PreviewFollowsTheNameInTheDefinition) {
    struct Case {
        const char* what;
        std::string written;
        bool forceCreate;
        std::string previewName;
    };
    const std::vector<Case> cases = {
        {"only the case changed", "F", false, "f"},
        {"a letter changed", "h", false, "h"},
        {"saved as new", "f", true, "Untitled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = "CREATE OR REPLACE FUNCTION " + c.written + "() RETURNS int LANGUAGE sql AS 'SELECT 2'";
        CMFunction_PGSQL* edited = function(text);
        CSFunctionSaveInRemote_PGSQL saver(&app, &context);
        std::string name = "f";
        std::string preview;
        ASSERT_EQ(saver.obtainSQLPreview(model(edited, function(definition("int", "SELECT 1")),
                                               CMDesignForm::DesignExisting),
                                         c.forceCreate, name, preview),
                  0);
        EXPECT_EQ(name, c.previewName);
        EXPECT_EQ(edited->name, "f");
    }
    EXPECT_EQ(resultType(), "integer");
}

// A save waiting for a lock the test holds, then cancelled or with its backend terminated: nothing applied,
// state 2, the server's reason and the statement in the error.
TEST_F(ObjectSaveTest, BlockedSaveCancelledOrTerminatedAppliesNothing) {
    struct Case {
        const char* what;
        const char* stop;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"cancelled", "pg_cancel_backend", "canceling statement"},
        {"terminated", "pg_terminate_backend", "terminating connection"},
    };
    exec("CREATE TABLE " + schema() + ".locked (id int4)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMTable_PGSQL* stored = table("locked");
        addField(stored, "id", "int4");
        markFetched(stored);
        CMTable_PGSQL* edited = under(stored->copy());
        addField(edited, "extra", "text");
        CMDesignForm* form = model(edited, stored, CMDesignForm::DesignExisting);

        std::int32_t state = -1;
        std::int32_t code = 0;
        std::thread saving;
        const std::string pid = saveBlockedBehindLock("locked", form, &context, saving, state, code);
        ASSERT_FALSE(pid.empty()) << "the save never waited for the lock: " << code << " " << errorText(code);
        queryValue(conn(), std::string("SELECT ") + c.stop + "(" + pid + ")");
        saving.join();
        exec("ROLLBACK");
        EXPECT_NE(code, 0);
        EXPECT_EQ(state, 2);
        const std::string message = errorText(code);
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        EXPECT_NE(message.find("ALTER TABLE"), std::string::npos) << message;
        EXPECT_EQ(queryColumn(conn(),
                              "SELECT attname FROM pg_attribute WHERE attrelid = ($1 || '.locked')::regclass "
                              "AND attnum > 0 ORDER BY attnum",
                              {schema()}),
                  std::vector<std::string>{"id"});
    }
}

}  // namespace
}  // namespace corelline::test
