// The server-monitor statements: the process list at each version step, the status rows, the settings, the cancel
// of a process only by a decimal id, and set_config with literals; the statements of a current server run on the
// sandbox, a second connection's sleep cancelled.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/model/CMServer_PGSQL.h"
#include "engine/runtime/DatabaseTypes.h"
#include "engine/sqlgen/CSServerMonitorSQLGenerator.h"
#include "engine/sqlgen/tests/GeneratorTests.h"
#include "tests/support/PgFixture.h"
#include "tests/support/SqlApply.h"

namespace corelline::test {
namespace {

std::unique_ptr<ICSServerMonitorSQLGenerator> monitor() {
    return std::unique_ptr<ICSServerMonitorSQLGenerator>(
        app()->getServerMonitorSQLGeneratorFactory()->createServerMonitorSQLGenerator(DatabaseType::PostgreSQL));
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(ServerMonitorGeneratorTest, TheFactoryServesPostgreSQLOnly) {
    auto* factory = app()->getServerMonitorSQLGeneratorFactory();
    EXPECT_EQ(factory->createServerMonitorSQLGenerator(1), nullptr);
    EXPECT_NE(monitor(), nullptr);
}

TEST(ServerMonitorGeneratorTest, TheProcessListFollowsTheServerVersion) {
    struct Case {
        std::uint64_t version;
        bool pid;          // a.pid and query rather than a.procpid and current_query
        bool host;         // client address and port
        bool time;         // query start
        bool virtualXact;  // l.virtualtransaction rather than textin(xidout(...))
    };
    const Case cases[] = {
        {70399, false, false, false, false}, {70400, false, false, true, false}, {80099, false, false, true, false},
        {80100, false, true, true, false},   {80299, false, true, true, false},  {80300, false, true, true, true},
        {90199, false, true, true, true},    {90200, true, true, true, true},    {150000, true, true, true, true},
    };
    for (const Case& c : cases) {
        const std::string sql = CSServerMonitorSQLGenerator_PGSQL::processListSQL(c.version);
        EXPECT_EQ(has(sql, "SELECT a.pid AS \"Id\""), c.pid) << c.version;
        EXPECT_EQ(has(sql, "SELECT a.procpid AS \"Id\""), !c.pid) << c.version;
        EXPECT_EQ(has(sql, "ORDER BY a.pid ASC") && has(sql, " query AS \"Command\""), c.pid) << c.version;
        EXPECT_EQ(has(sql, "current_query AS \"Command\""), !c.pid) << c.version;
        EXPECT_EQ(has(sql, "a.client_addr AS \"Host\", a.client_port AS \"Port\", "), c.host) << c.version;
        EXPECT_EQ(has(sql, "query_start AS \"Time\", "), c.time) << c.version;
        EXPECT_EQ(has(sql, "|| l.virtualtransaction END"), c.virtualXact) << c.version;
        EXPECT_EQ(has(sql, "|| textin(xidout(l.transaction)) END"), !c.virtualXact) << c.version;
    }
    CMServer_PGSQL server;
    server.serverVersion = 150000;
    EXPECT_EQ(monitor()->obtainProcessListSQL(&server),
              "SELECT a.pid AS \"Id\", a.usename AS \"User\", a.client_addr AS \"Host\", a.client_port AS \"Port\", "
              "datname AS \"db\", query AS \"Command\", l.mode AS \"State\", query_start AS \"Time\", CASE WHEN "
              "c.relname IS NOT NULL THEN 'Locked Object: ' || c.relname ELSE 'Locked Transaction: ' || "
              "l.virtualtransaction END AS \"Info\" FROM pg_stat_activity a LEFT JOIN pg_locks l ON a.pid = l.pid "
              "LEFT JOIN pg_class c ON l.relation = c.oid ORDER BY a.pid ASC, c.relname ASC");
}

TEST(ServerMonitorGeneratorTest, OnlyADecimalProcessIdIsCancelledAndSettingsGoAsLiterals) {
    auto generator = monitor();
    EXPECT_EQ(generator->obtainCancelProcessSQL(nullptr, "12345"), "SELECT pg_cancel_backend(12345)");
    for (const char* refused : {"", "1); DROP TABLE t; --", "-1", "12a", " 12", "99999999999", "2147483648"}) {
        EXPECT_EQ(generator->obtainCancelProcessSQL(nullptr, refused), "") << refused;
    }
    EXPECT_EQ(generator->obtainSetVariableSQL(nullptr, "search_path", "public, pg_temp"),
              "SELECT set_config('search_path', 'public, pg_temp', false)");
    EXPECT_EQ(generator->obtainSetVariableSQL(nullptr, "work_mem'; DROP TABLE t; --", "a\\b'c"),
              "SELECT set_config('work_mem''; DROP TABLE t; --', E'a\\\\b''c', false)");
    EXPECT_EQ(generator->obtainVariablesSQL(), "SHOW ALL");
}

class ServerMonitorApplyTest : public PgTest {};

TEST_F(ServerMonitorApplyTest, TheStatementsOfACurrentServerRunAndASleepingProcessIsCancelled) {
    auto generator = monitor();
    CMServer_PGSQL server;
    server.serverVersion = PQserverVersion(conn());
    PgResult processes(PQexec(conn(), generator->obtainProcessListSQL(&server).c_str()));
    ASSERT_EQ(PQresultStatus(processes.get()), PGRES_TUPLES_OK) << PQresultErrorMessage(processes.get());
    std::vector<std::string> columns;
    for (int i = 0; i < PQnfields(processes.get()); ++i) {
        columns.push_back(PQfname(processes.get(), i));
    }
    EXPECT_EQ(columns, (std::vector<std::string>{"Id", "User", "Host", "Port", "db", "Command", "State", "Time",
                                                 "Info"}));
    EXPECT_EQ(queryColumn(conn(), "SELECT db FROM (" + generator->obtainStatusSQL() + ") s"),
              (std::vector<std::string>{"db_numbackends", "db_xact_commit", "db_xact_rollback", "db_blocks_fetched",
                                        "db_blocks_hit"}));
    EXPECT_NE(queryValue(conn(), "SELECT count(*) FROM (" + generator->obtainStatusSQL() + ") s WHERE status >= 0"),
              "0");
    PgResult settings(PQexec(conn(), generator->obtainVariablesSQL().c_str()));
    ASSERT_EQ(PQresultStatus(settings.get()), PGRES_TUPLES_OK);
    EXPECT_GT(PQntuples(settings.get()), 100);

    // Values as SHOW ALL prints them: a list stays a list; quotes, semicolons and backslashes stay data.
    struct Setting {
        std::string name;
        std::string value;
    };
    for (const Setting& s : {Setting{"work_mem", "8MB"}, Setting{"search_path", "public, pg_temp"},
                             Setting{"application_name", "it's; \\ here"}}) {
        EXPECT_EQ(runStatement(conn(), generator->obtainSetVariableSQL(nullptr, s.name, s.value)), "") << s.name;
        EXPECT_EQ(queryValue(conn(), "SELECT current_setting($1)", {s.name}), s.value);
    }
    // The search path set above points at public; the table goes into this test's schema so it leaves with it.
    exec("CREATE TABLE " + schema() + ".kept (a int)");
    EXPECT_NE(runStatement(conn(), generator->obtainSetVariableSQL(
                                       nullptr, "work_mem'; DROP TABLE " + schema() + ".kept; --", "1")),
              "");
    EXPECT_EQ(queryValue(conn(), "SELECT count(*) FROM pg_tables WHERE schemaname = $1 AND tablename = 'kept'",
                         {schema()}),
              "1");

    PGconn* sleeper = PQconnectdb(connInfo().c_str());
    ASSERT_EQ(PQstatus(sleeper), CONNECTION_OK);
    ASSERT_EQ(PQsendQuery(sleeper, "SELECT pg_sleep(60)"), 1);
    const std::string pid = std::to_string(PQbackendPID(sleeper));
    // Cancelling a backend that has not started the query yet is lost; wait until it is running.
    for (int i = 0; i < 200 && queryValue(conn(), "SELECT state FROM pg_stat_activity WHERE pid = " + pid) != "active";
         ++i) {
        usleep(10000);
    }
    EXPECT_EQ(queryValue(conn(), generator->obtainCancelProcessSQL(nullptr, pid)), "t");
    PGresult* result = PQgetResult(sleeper);
    EXPECT_EQ(PQresultStatus(result), PGRES_FATAL_ERROR);
    EXPECT_TRUE(has(PQresultErrorMessage(result), "canceling statement due to user request"));
    PQclear(result);
    while ((result = PQgetResult(sleeper)) != nullptr) {
        PQclear(result);
    }
    PQfinish(sleeper);
}

}  // namespace
}  // namespace corelline::test
