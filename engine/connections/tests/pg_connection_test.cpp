// The libpq driver over the relational connection base, against the sandbox server: result loops, failures in the
// middle of a text, COPY, single-row mode, notices, history, lost connections, cancel and stop, connection strings
// and SSL verification.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/connections/CSConnRDBMS_PGSQL.h"
#include "engine/connections/ICSHistoryLogCenter.h"
#include "engine/connections/tests/ConnTestSupport.h"
#include "engine/model/CMSQLResult.h"
#include "engine/model/CMConnSessionConfig.h"
#include "engine/model/CMSSL.h"
#include "engine/runtime/CSAppFactory.h"
#include "tests/support/PgFixture.h"

namespace corelline::test {
namespace {

class PgConnectionTest : public PgTest {
protected:
    void SetUp() override {
        PgTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        login_ = sandboxLogin();
        session_ = std::make_unique<TestSession>(&factory_, sandboxSettings(&factory_, login_), login_.database);
    }
    void TearDown() override {
        if (session_) makeConnection()->disconnect();
        session_.reset();
        PgTest::TearDown();
    }

    std::unique_ptr<CSConnRDBMS_PGSQL> makeConnection(CMConnSessionConfig* config = nullptr, bool singleRow = false) {
        return std::make_unique<CSConnRDBMS_PGSQL>(&factory_, &session_->session, config, nullptr, singleRow);
    }
    CMServerSettings_PGSQL* settings() {
        return static_cast<CMServerSettings_PGSQL*>(session_->session.getServerSettings());
    }
    std::string message(std::int32_t code) { return takeMessage(&factory_, code); }
    // The first column of the first row of a one-row query run through the driver.
    std::string scalar(CSConnRDBMS_PGSQL& connection, const std::string& sql) {
        CMSQLResult* result = nullptr;
        EXPECT_EQ(connection.executeQuery(sql, &result), 0) << sql;
        if (result == nullptr) return "<no result>";
        std::string value = PQgetvalue(static_cast<PGresult*>(result->nativeResult), 0, 0);
        connection.freeResult(result);
        return value;
    }
    void terminateBackend() {
        exec("SELECT pg_terminate_backend(" + std::to_string(session_->session.backendProcessId) + ")");
        const std::string pid = std::to_string(session_->session.backendProcessId);
        ASSERT_TRUE(eventually([&] {
            return PQntuples(exec("SELECT 1 FROM pg_stat_activity WHERE pid = " + pid).get()) == 0;
        }));
    }

    CSAppFactory factory_;
    SandboxLogin login_;
    std::unique_ptr<TestSession> session_;
};

// Results of one text in order, each with its command status event.
struct Collected {
    std::vector<std::string> statuses;
    std::vector<std::string> notices;
};

CMConnSessionConfig* collectingConfig(Collected& collected, std::initializer_list<CMConnSessionExtraInfoKey> keys) {
    auto* config = new CMConnSessionConfig;
    for (auto key : keys) config->addEventType(key);
    config->extraInfoCallback = [&collected](CMConnSessionExtraInfoKey key, const std::string& text,
                                             const std::string& detail, void*) {
        if (key == kExtraInfoCommandStatus) {
            EXPECT_EQ(text, detail);
            collected.statuses.push_back(text);
        }
        if (key == kExtraInfoNotice) collected.notices.push_back(text);
    };
    return config;
}

TEST_F(PgConnectionTest, ThreeStatementsGiveThreeResultsWithStatusEventsAndAffectedRows) {
    exec("CREATE TABLE " + schema() + ".t (a int)");
    Collected collected;
    auto connection = makeConnection(collectingConfig(collected, {kExtraInfoCommandStatus}));
    const std::string t = schema() + ".t";
    CMSQLResult* result = nullptr;
    ASSERT_EQ(connection->execute("INSERT INTO " + t + " VALUES (1), (2), (3); UPDATE " + t +
                                      " SET a = a + 1 WHERE a > 1; SELECT a FROM " + t + " ORDER BY a",
                                  &result),
              0);
    std::vector<std::uint64_t> affected;
    std::vector<bool> hasRows;
    while (result != nullptr) {
        affected.push_back(result->affectedRows);
        hasRows.push_back(result->dataset != nullptr);
        CMSQLResult* next = nullptr;
        ASSERT_EQ(connection->nextResult(result, &next), 0);
        delete result;
        result = next;
    }
    EXPECT_EQ(affected, (std::vector<std::uint64_t>{3, 2, 3}));
    EXPECT_EQ(hasRows, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(collected.statuses, (std::vector<std::string>{"INSERT 0 3", "UPDATE 2", "SELECT 3"}));
}

// Callers free a result after reading past its statement's last result, or after a failure: the statement lock
// was let go then, and freeing must not let it go again (it would drop a hold the thread took outside).
TEST_F(PgConnectionTest, FreeingAResultWhoseStatementEndedLeavesTheStatementLockAlone) {
    auto connection = makeConnection();
    ICSSyncLock* lock = session_->session.statementLock;
    ASSERT_NE(lock, nullptr);
    auto heldElsewhere = [lock] {
        bool taken = false;
        std::thread([&] {
            auto* mutex = static_cast<std::recursive_mutex*>(lock->nativeHandle());
            if (mutex->try_lock()) {
                taken = true;
                mutex->unlock();
            }
        }).join();
        return !taken;
    };
    const struct {
        const char* sql;
        bool fails;
    } cases[] = {{"SELECT 1", false}, {"SELECT 1; SELECT 2", false}, {"SELECT 1; SELECT 1/0", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        lock->lock();  // a hold of this thread's own around the statement
        CMSQLResult* result = nullptr;
        ASSERT_EQ(connection->execute(c.sql, &result), 0);
        std::int32_t code = 0;
        while (result != nullptr && code == 0) {
            CMSQLResult* next = nullptr;
            code = connection->nextResult(result, &next);
            if (next == nullptr) break;
            delete result;
            result = next;
        }
        EXPECT_EQ(code != 0, c.fails);
        if (code != 0) takeMessage(&factory_, code);
        connection->freeResult(result);
        EXPECT_TRUE(heldElsewhere()) << "the thread's own hold was let go";
        lock->unlock();
        EXPECT_FALSE(heldElsewhere());
    }
    // A result dropped before its statement ended still lets the lock go, once.
    CMSQLResult* open = nullptr;
    ASSERT_EQ(connection->execute("SELECT 1; SELECT 2", &open), 0);
    EXPECT_TRUE(heldElsewhere());
    connection->freeResult(open);
    EXPECT_FALSE(heldElsewhere());
}

TEST_F(PgConnectionTest, StatementFailingMidTextReturnsItsErrorDrainsTheRestAndLeavesTheConnectionUsable) {
    auto connection = makeConnection();
    CMSQLResult* first = nullptr;
    ASSERT_EQ(connection->execute("SELECT 1; SELECT 1/0; SELECT 3", &first), 0);
    ASSERT_NE(first, nullptr);
    CMSQLResult* second = nullptr;
    const std::int32_t code = connection->nextResult(first, &second);
    delete first;
    ASSERT_NE(code, 0);
    EXPECT_EQ(second, nullptr);
    EXPECT_NE(message(code).find("division by zero"), std::string::npos);
    EXPECT_EQ(scalar(*connection, "SELECT 42"), "42");

    const std::int32_t discarded = connection->executeAndDiscard("SELECT 1; SELECT 1/0; SELECT 3");
    ASSERT_NE(discarded, 0);
    EXPECT_NE(message(discarded).find("division by zero"), std::string::npos);
    EXPECT_EQ(scalar(*connection, "SELECT 43"), "43");
}

class PgCopyTest : public PgConnectionTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PgCopyTest, CopyIsRefusedWithItsMessageAndTheConnectionStaysUsable) {
    auto connection = makeConnection();
    const std::int32_t code = connection->executeAndDiscard(GetParam());
    ASSERT_NE(code, 0);
    EXPECT_EQ(message(code), "Cannot query the result. COPY statement is not supported.");
    EXPECT_EQ(scalar(*connection, "SELECT 7"), "7");
}

INSTANTIATE_TEST_SUITE_P(FirstAndSecond, PgCopyTest,
                         ::testing::Values("COPY (SELECT 1) TO STDOUT; SELECT 2",
                                           "SELECT 1; COPY (SELECT generate_series(1, 5000)) TO STDOUT; SELECT 3"));

TEST_F(PgConnectionTest, SingleRowModeHandsOutEveryRowAsItsOwnResult) {
    auto connection = makeConnection(nullptr, true);
    CMSQLResult* result = nullptr;
    ASSERT_EQ(connection->execute("SELECT generate_series(1, 10000)", &result), 0);
    int singleRows = 0;
    int results = 0;
    long long sum = 0;
    while (result != nullptr) {
        ++results;
        auto* native = static_cast<PGresult*>(result->nativeResult);
        EXPECT_NE(result->dataset, nullptr);
        if (PQresultStatus(native) == PGRES_SINGLE_TUPLE) {
            ++singleRows;
            sum += std::atoll(PQgetvalue(native, 0, 0));
        }
        CMSQLResult* next = nullptr;
        ASSERT_EQ(connection->nextResult(result, &next), 0);
        delete result;
        result = next;
    }
    EXPECT_EQ(singleRows, 10000);
    EXPECT_EQ(results, 10001);  // the closing result carries no row
    EXPECT_EQ(sum, 10000LL * 10001 / 2);
}

TEST_F(PgConnectionTest, NoticesReachOnlyAnOwnerThatRegisteredTheirKey) {
    const std::string notice = "DO $$BEGIN RAISE NOTICE 'hello there'; END$$";
    Collected registered;
    ASSERT_EQ(makeConnection(collectingConfig(registered, {kExtraInfoNotice}))->executeAndDiscard(notice), 0);
    ASSERT_EQ(registered.notices.size(), 1u);
    EXPECT_NE(registered.notices[0].find("hello there"), std::string::npos);

    Collected other;
    ASSERT_EQ(makeConnection(collectingConfig(other, {kExtraInfoCommandStatus}))->executeAndDiscard(notice), 0);
    EXPECT_TRUE(other.notices.empty());
    EXPECT_FALSE(other.statuses.empty());
}

TEST_F(PgConnectionTest, NoNoticeReachesADeletedConnectionObject) {
    auto collected = std::make_unique<Collected>();
    auto connection = makeConnection(collectingConfig(*collected, {kExtraInfoNotice}));
    ASSERT_EQ(connection->executeAndDiscard("SELECT 1"), 0);
    connection.reset();
    collected.reset();
    // A notice on the still open session after its last connection object is gone (under ASan a call into the
    // deleted handler would fail the test).
    PGresult* raw = PQexec(session_->session.nativeConnection, "DO $$BEGIN RAISE NOTICE 'orphan'; END$$");
    EXPECT_EQ(PQresultStatus(raw), PGRES_COMMAND_OK);
    PQclear(raw);
}

TEST_F(PgConnectionTest, HistoryIsWrittenUnlessTheConfigurationSwitchesItOff) {
    ICSHistoryLogCenter* history = factory_.getHistoryLogCenterFactory()->sharedCenter(nullptr);
    ASSERT_NE(history, nullptr);
    std::uint64_t start = 0;
    history->readLines(0, nullptr, &start);
    STHistoryLogFilter withTime;
    withTime.fields = {6};
    auto* quiet = new CMConnSessionConfig;
    quiet->writeHistory = false;
    ASSERT_EQ(makeConnection(quiet)->executeAndDiscard("SELECT 'quiet'"), 0);
    EXPECT_TRUE(history->readLines(start, &withTime, nullptr).empty());

    ASSERT_EQ(makeConnection()->executeAndDiscard("SELECT 'logged'"), 0);
    const std::int32_t failed = makeConnection()->executeAndDiscard("SELECT 1/0");
    ASSERT_NE(failed, 0);
    message(failed);
    const auto lines = history->readLines(start, &withTime, nullptr);
    ASSERT_EQ(lines.size(), 3u);
    // Each statement is finished once the server answered; the error follows its statement.
    EXPECT_EQ(lines[0].rfind("SELECT 'logged'\nTime: 0.", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("SELECT 1/0\nTime: 0.", 0), 0u) << lines[1];
    EXPECT_NE(lines[2].find("division by zero"), std::string::npos);
    EXPECT_EQ(lines[2].find("Time:"), std::string::npos);
}

TEST_F(PgConnectionTest, LostConnectionIsRepairedOnceAndTheSessionStatementsRunAgain) {
    auto* config = new CMConnSessionConfig;
    config->addStatement("SET search_path TO " + schema());
    auto connection = makeConnection(config);
    EXPECT_EQ(scalar(*connection, "SELECT current_schema()"), schema());
    const auto firstBackend = session_->session.backendProcessId;
    terminateBackend();

    // The statement that meets the drop fails with libpq's message; the next one reconnects.
    const std::int32_t met = connection->executeAndDiscard("SELECT 1");
    ASSERT_NE(met, 0);
    EXPECT_FALSE(message(met).empty());
    EXPECT_EQ(scalar(*connection, "SELECT current_schema()"), schema());
    EXPECT_NE(session_->session.backendProcessId, firstBackend);
}

TEST_F(PgConnectionTest, ConnectionLostInsideATransactionFailsClearlyAndSendsNothingAgain) {
    exec("CREATE TABLE " + schema() + ".t (a int)");
    auto connection = makeConnection();
    ASSERT_EQ(connection->beginTransaction(), 0);
    ASSERT_EQ(connection->executeAndDiscard("INSERT INTO " + schema() + ".t VALUES (1)"), 0);
    terminateBackend();
    const std::int32_t met = connection->executeAndDiscard("INSERT INTO " + schema() + ".t VALUES (2)");
    ASSERT_NE(met, 0);
    message(met);
    ASSERT_TRUE(session_->session.inTransaction.load());
    const std::int32_t refused = connection->executeAndDiscard("INSERT INTO " + schema() + ".t VALUES (3)");
    ASSERT_NE(refused, 0);
    EXPECT_NE(message(refused).find("inside a transaction"), std::string::npos);
    EXPECT_FALSE(session_->session.inTransaction.load());
    // Nothing of the transaction reached the table, and the refused statement was not sent on a new session.
    EXPECT_EQ(scalar(*connection, "SELECT count(*) FROM " + schema() + ".t"), "0");
}

TEST_F(PgConnectionTest, RefusedReconnectReturnsItsCode) {
    const std::string role = schema() + "_r";
    exec("CREATE ROLE " + role + " LOGIN PASSWORD 'pw1'");
    settings()->setUserName(role);
    settings()->setPassword(factory_.getSecurityCenterFactory()->getShared()->encryptText("pw1"));
    {
        auto connection = makeConnection();
        ASSERT_EQ(connection->connect(), 0);
        exec("ALTER ROLE " + role + " NOLOGIN");
        terminateBackend();
        message(connection->executeAndDiscard("SELECT 1"));
        const std::int32_t refused = connection->executeAndDiscard("SELECT 1");
        ASSERT_NE(refused, 0);
        EXPECT_NE(message(refused).find("not permitted to log in"), std::string::npos);
    }
    exec("DROP ROLE " + role);
}

TEST_F(PgConnectionTest, CancelFromAnotherThreadEndsALongStatement) {
    auto connection = makeConnection();
    ASSERT_EQ(connection->connect(), 0);
    const std::string pid = std::to_string(session_->session.backendProcessId);
    std::atomic<std::int32_t> code{-1};
    std::thread worker([&] { code = connection->executeAndDiscard("SELECT pg_sleep(30)"); });
    ASSERT_TRUE(eventually([&] {
        return PQntuples(exec("SELECT 1 FROM pg_stat_activity WHERE pid = " + pid +
                              " AND state = 'active' AND query LIKE '%pg_sleep(30)%'")
                             .get()) == 1;
    }));
    EXPECT_EQ(makeConnection()->cancel(), 0);
    worker.join();
    ASSERT_GT(code.load(), 0);
    EXPECT_NE(message(code).find("canceling statement due to user request"), std::string::npos);
    EXPECT_FALSE(session_->session.cancelRequested.load());
    EXPECT_EQ(scalar(*connection, "SELECT 9"), "9");
}

TEST_F(PgConnectionTest, StoppedSessionSendsNothing) {
    auto connection = makeConnection();
    EXPECT_EQ(scalar(*connection, "SELECT 'before stop'"), "before stop");
    const std::string pid = std::to_string(session_->session.backendProcessId);
    ASSERT_EQ(connection->stop(), 0);
    for (const char* sql : {"SELECT 'after stop'"}) {
        const std::int32_t code = connection->executeAndDiscard(sql);
        ASSERT_NE(code, 0);
        EXPECT_EQ(message(code), "Connection is stopped.");
        CMSQLResult* result = reinterpret_cast<CMSQLResult*>(1);
        const std::int32_t queried = connection->executeQuery(sql, &result);
        EXPECT_EQ(result, nullptr);
        EXPECT_EQ(message(queried), "Connection is stopped.");
    }
    EXPECT_EQ(message(makeConnection()->connect()), "Connection is stopped.");
    auto last = exec("SELECT query FROM pg_stat_activity WHERE pid = " + pid);
    ASSERT_EQ(PQntuples(last.get()), 1);
    EXPECT_EQ(std::string(PQgetvalue(last.get(), 0, 0)), "SELECT 'before stop'");
}

TEST_F(PgConnectionTest, AFailingSessionStatementStopsTheReconnectWithItsMessage) {
    auto* config = new CMConnSessionConfig;
    config->addStatement("SET search_path TO " + schema());
    config->addStatement("SELECT 1/0");
    config->addStatement("CREATE TABLE " + schema() + ".never (a int)");
    auto connection = makeConnection(config);
    const std::int32_t code = connection->executeAndDiscard("SELECT 1");
    ASSERT_NE(code, 0);
    const std::string text = message(code);
    EXPECT_EQ(text.rfind("Reconnect with session query error: ", 0), 0u) << text;
    EXPECT_NE(text.find("division by zero"), std::string::npos);
    EXPECT_EQ(PQntuples(exec("SELECT 1 FROM pg_tables WHERE schemaname = '" + schema() + "' AND tablename = 'never'")
                            .get()),
              0);
}

TEST_F(PgConnectionTest, ClientEncodingIsTheSettingOrUnicode) {
    EXPECT_EQ(makeConnection()->_cancel(), 0) << "nothing to cancel before a connect";
    auto connection = makeConnection();
    EXPECT_EQ(scalar(*connection, "SHOW client_encoding"), "UNICODE");
    connection->disconnect();
    settings()->clientDriverEncoding = "LATIN1";
    EXPECT_EQ(scalar(*connection, "SHOW client_encoding"), "LATIN1");
}

TEST(ConnectionValueEscaping, BackslashesAreDoubledThenQuotesEscaped) {
    EXPECT_EQ(escapeConnectionValue("plain"), "plain");
    EXPECT_EQ(escapeConnectionValue("a'b"), "a\\'b");
    EXPECT_EQ(escapeConnectionValue("a\\b"), "a\\\\b");
    EXPECT_EQ(escapeConnectionValue("it\\'s"), "it\\\\\\'s");
}

// The value libpq parses for the keyword from the text, or "<absent>".
std::string parsedValue(const std::string& connectionString, const std::string& keyword) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(connectionString.c_str(), &error);
    if (options == nullptr) {
        std::string text = error != nullptr ? error : "";
        PQfreemem(error);
        return "<unparsable: " + text + ">";
    }
    std::string value = "<absent>";
    for (PQconninfoOption* option = options; option->keyword != nullptr; ++option)
        if (keyword == option->keyword && option->val != nullptr) value = option->val;
    PQconninfoFree(options);
    return value;
}

TEST_F(PgConnectionTest, EveryValueOfTheConnectionStringRoundTripsThroughLibpq) {
    const std::string awkward = "a b'c\\d";
    settings()->setHost("h" + awkward);
    settings()->setUserName("u" + awkward);
    settings()->setPassword(factory_.getSecurityCenterFactory()->getShared()->encryptText("p" + awkward));
    session_->session.databaseName = "d" + awkward;
    settings()->useSsl = true;
    settings()->getSsl()->mode = "require' host='elsewhere";
    settings()->getSsl()->useAuthentication = true;
    CMBookmarkedPath root;
    root.setPath("/certs/r" + awkward);
    settings()->getSsl()->setRootCertificateFile(root);
    const std::string text = makeConnection()->buildConnectionString();
    EXPECT_EQ(parsedValue(text, "host"), "h" + awkward);
    EXPECT_EQ(parsedValue(text, "user"), "u" + awkward);
    EXPECT_EQ(parsedValue(text, "password"), "p" + awkward);
    EXPECT_EQ(parsedValue(text, "dbname"), "d" + awkward);
    EXPECT_EQ(parsedValue(text, "application_name"), "Divurur");
    // A quote in the SSL mode stays inside the value: no keyword is added, and libpq refuses the mode.
    EXPECT_EQ(parsedValue(text, "sslmode"), "require' host='elsewhere");
    EXPECT_EQ(parsedValue(text, "sslrootcert"), "/certs/r" + awkward);
    EXPECT_EQ(parsedValue(text, "sslkey"), "<absent>");
    EXPECT_EQ(parsedValue(text, "sslcert"), "<absent>");
    EXPECT_EQ(text.find("sslrootcert"), text.rfind("' ") + 2);
    const std::int32_t code = makeConnection()->connect();
    ASSERT_NE(code, 0);
    EXPECT_NE(message(code).find("sslmode"), std::string::npos);
    EXPECT_EQ(session_->session.serverVersion, 0);
}

TEST_F(PgConnectionTest, RoleDatabaseAndPasswordWithQuoteAndBackslashReachTheServerUnchanged) {
    // The schema name's tail keeps the names apart from other tests' (the whole name when it is short).
    const std::string suffix = schema().substr(schema().size() > 8 ? schema().size() - 8 : 0);
    const std::string role = "r'o\\le" + suffix;
    const std::string database = "d'b\\x" + suffix;
    const std::string password = "p'w\\d";
    auto quotedRole = "\"" + role + "\"";
    exec("CREATE ROLE " + quotedRole + " LOGIN PASSWORD 'p''w\\d'");
    exec("CREATE DATABASE \"" + database + "\" OWNER " + quotedRole);
    settings()->setUserName(role);
    settings()->setPassword(factory_.getSecurityCenterFactory()->getShared()->encryptText(password));
    session_->session.databaseName = database;
    {
        auto connection = makeConnection();
        ASSERT_EQ(connection->connect(), 0) << message(connection->connect());
        EXPECT_EQ(scalar(*connection, "SELECT current_user"), role);
        EXPECT_EQ(scalar(*connection, "SELECT current_database()"), database);
        connection->disconnect();
    }
    exec("DROP DATABASE \"" + database + "\"");
    exec("DROP ROLE " + quotedRole);
}

TEST_F(PgConnectionTest, VerifyFullAcceptsTheSandboxCAAndRefusesAnother) {
    const char* sandboxCA = std::getenv("CORELLINE_PG_SSL_CA");
    const char* otherCA = std::getenv("CORELLINE_PG_SSL_OTHER_CA");
    ASSERT_NE(sandboxCA, nullptr) << "the sandbox exports its CA";
    ASSERT_NE(otherCA, nullptr);
    settings()->useSsl = true;
    settings()->getSsl()->mode = "verify-full";
    settings()->getSsl()->useAuthentication = true;
    CMBookmarkedPath root;
    root.setPath(sandboxCA);
    settings()->getSsl()->setRootCertificateFile(root);
    {
        auto connection = makeConnection();
        ASSERT_EQ(connection->connect(), 0);
        EXPECT_EQ(scalar(*connection, "SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()"), "t");
        connection->disconnect();
    }
    root.setPath(otherCA);
    settings()->getSsl()->setRootCertificateFile(root);
    const std::int32_t refused = makeConnection()->connect();
    ASSERT_NE(refused, 0);
    EXPECT_NE(message(refused).find("certificate verify failed"), std::string::npos);
    EXPECT_FALSE(session_->session.isConnected());
}

}  // namespace
}  // namespace corelline::test
