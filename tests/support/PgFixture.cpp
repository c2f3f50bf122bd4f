// PostgreSQL test fixture on the sandbox server.
#include "tests/support/PgFixture.h"

#include <atomic>
#include <cstdlib>
#include <unistd.h>

namespace corelline::test {

std::optional<std::string> sandboxConnInfo() {
    const char* v = std::getenv("CORELLINE_TEST_PG");
    if (v == nullptr || *v == '\0') return std::nullopt;
    return std::string(v);
}

namespace {
bool inCI() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && *ci != '\0' && std::string(ci) != "0" && std::string(ci) != "false";
}
}  // namespace

void PgTest::SetUp() {
    auto info = sandboxConnInfo();
    if (!info) {
        if (inCI()) FAIL() << "CORELLINE_TEST_PG is not set: the PostgreSQL sandbox is missing";
        GTEST_SKIP() << "no PostgreSQL sandbox (CORELLINE_TEST_PG unset); run through scripts/test";
    }
    connInfo_ = *info;
    conn_ = PQconnectdb(connInfo_.c_str());
    ASSERT_EQ(PQstatus(conn_), CONNECTION_OK) << "cannot connect to the sandbox: " << PQerrorMessage(conn_);
    PQsetClientEncoding(conn_, "UTF8");

    static std::atomic<int> counter{0};
    schema_ = "t_" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
    exec("CREATE SCHEMA " + schema_);
    exec("SET search_path TO " + schema_);
}

void PgTest::TearDown() {
    if (conn_ != nullptr) {
        if (!schema_.empty() && PQstatus(conn_) == CONNECTION_OK) {
            PgResult r(PQexec(conn_, ("DROP SCHEMA IF EXISTS " + schema_ + " CASCADE").c_str()));
        }
        PQfinish(conn_);
        conn_ = nullptr;
    }
}

PgResult PgTest::exec(const std::string& sql) {
    PgResult r(PQexec(conn_, sql.c_str()));
    auto st = PQresultStatus(r.get());
    EXPECT_TRUE(st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) << sql << ": " << PQerrorMessage(conn_);
    return r;
}

PgResult PgTest::execParams(const std::string& sql, const std::vector<std::optional<std::string>>& params) {
    std::vector<const char*> values;
    values.reserve(params.size());
    for (const auto& p : params) values.push_back(p ? p->c_str() : nullptr);
    PgResult r(PQexecParams(conn_, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(), nullptr,
                            nullptr, 0));
    auto st = PQresultStatus(r.get());
    EXPECT_TRUE(st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) << sql << ": " << PQerrorMessage(conn_);
    return r;
}

}  // namespace corelline::test
