// The PostgreSQL test fixture: connects to the sandbox server that
// scripts/pg-sandbox starts, and gives each test a scratch schema of its own.
#pragma once

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace corelline::test {

// The libpq connection string of the sandbox (CORELLINE_TEST_PG), if set.
std::optional<std::string> sandboxConnInfo();

struct PgResultDeleter {
    void operator()(PGresult* r) const { PQclear(r); }
};
using PgResult = std::unique_ptr<PGresult, PgResultDeleter>;

class PgTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    PGconn* conn() const { return conn_; }
    const std::string& schema() const { return schema_; }
    const std::string& connInfo() const { return connInfo_; }

    // Runs a statement and fails the test unless it succeeds.
    PgResult exec(const std::string& sql);
    // Runs a statement with text parameters (nullopt is SQL NULL).
    PgResult execParams(const std::string& sql, const std::vector<std::optional<std::string>>& params);

private:
    PGconn* conn_ = nullptr;
    std::string schema_;
    std::string connInfo_;
};

}  // namespace corelline::test
