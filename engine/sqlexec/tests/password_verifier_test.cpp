// A role's password sent to the sandbox: the statement that reaches the server carries the verifier the executing
// connection made with the server's password_encryption, the server stores a SCRAM verifier, the role logs in with
// the password, and neither the sent text nor any shown text holds the password.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <atomic>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/connections/CSConnPoolCenter.h"
#include "engine/connections/CSObjectConnAction.h"
#include "engine/datasets/CSSQLsExecution.h"
#include "engine/datasets/ICSConnRDBMS.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMRole_PGSQL.h"
#include "engine/model/CMSQLGenParam.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSSecurityCenter.h"
#include "engine/sqlgen/ICSSQLGenerator.h"
#include "engine/sqltext/CMSQLs.h"
#include "tests/support/PgFixture.h"
#include "tests/support/SandboxLogin.h"
#include "tests/support/SandboxServer.h"
#include "tests/support/SqlApply.h"

namespace corelline::test {
namespace {

class PasswordVerifierTest : public PgTest {
protected:
    void SetUp() override {
        PgTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        static std::atomic<int> counter{0};
        roleName = "csv_" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
        sandbox = std::make_unique<SandboxServer>(&app, &context);
        server = sandbox->server;
        action.reset(app.getObjectConnActionFactory()->create(2, &context));
        ASSERT_EQ(action->acquireSession(server, &session), 0);
        connection.reset(app.getConnFactory()->createConnRDBMSNoConfig(2, session, nullptr));
    }
    void TearDown() override {
        if (server != nullptr) {
            connection.reset();
            action->releaseSession(server, session, true);
            sandbox.reset();
            runStatement(conn(), "DROP ROLE IF EXISTS " + roleName);
        }
        PgTest::TearDown();
    }
    CMSQLs roleScript(CMRole_PGSQL& role, const CMRole_PGSQL* stored) {
        CMSQLGenParam param;
        param.serverVersionNumber = 150000;
        param.setServerVersion(150000);
        std::unique_ptr<ICSSQLGenerator> generator(app.getSQLGeneratorFactory()->create(&param, role.getObjectType()));
        CMSQLs sqls;
        using R = CMRole_PGSQL;
        if (stored == nullptr) {
            generator->obtainCreateSQLs(&role, server, {R::PropName, R::PropCanLogin, R::PropPassword}, {}, sqls);
        } else {
            generator->obtainAlterSQLs(&role, const_cast<CMRole_PGSQL*>(stored), {R::PropPassword}, {}, sqls);
        }
        return sqls;
    }
    std::string storedVerifier() {
        const std::vector<std::string> rows =
            queryColumn(conn(), "SELECT rolpassword FROM pg_authid WHERE rolname = $1", {roleName});
        return rows.empty() ? std::string() : rows.front();
    }
    bool logsIn(const std::string& password) {
        const SandboxLogin login = sandboxLogin();
        const char* keys[] = {"host", "port", "dbname", "user", "password", "passfile", nullptr};
        const std::string port = std::to_string(login.port);
        const char* values[] = {login.host.c_str(), port.c_str(), login.database.c_str(), roleName.c_str(),
                                password.c_str(), "/dev/null", nullptr};
        PGconn* attempt = PQconnectdbParams(keys, values, 0);
        const bool ok = PQstatus(attempt) == CONNECTION_OK;
        PQfinish(attempt);
        return ok;
    }

    CSAppFactory app;
    CMContext context;
    std::unique_ptr<SandboxServer> sandbox;
    CMServer_PGSQL* server = nullptr;  // owned by the context's project
    std::unique_ptr<ICSObjectConnAction> action;
    CMConnSession* session = nullptr;
    std::unique_ptr<ICSConnRDBMS> connection;
    std::string roleName;
};

TEST_F(PasswordVerifierTest, CreatedAndChangedPasswordsReachTheServerOnlyAsVerifiers) {
    // Quotes, a backslash and non-ASCII text: the verifier covers the password byte for byte.
    const std::string firstPassword = "pa'ss\\wörd-1";
    const std::string secondPassword = "second \"pw\" 2";
    CMRole_PGSQL role;
    role.name = roleName;
    role.canLogin = true;
    role.setPassword(firstPassword);

    for (const std::string& password : {firstPassword, secondPassword}) {
        CMRole_PGSQL stored;
        stored.name = roleName;
        role.setPassword(password);
        const bool created = password == firstPassword;
        const CMSQLs sqls = roleScript(role, created ? nullptr : &stored);
        ASSERT_TRUE(sqls.hasMaskedSQL());
        EXPECT_EQ(sqls.toDisplayText().find(password), std::string::npos);
        EXPECT_NE(sqls.toDisplayText().find(CMSQLs::kMaskedValue), std::string::npos);

        std::vector<std::string> statements;
        sqls.copyTo(&statements);
        for (const std::string& statement : statements) {
            std::string sendable;
            ASSERT_EQ(obtainSendableStatement(&app, connection.get(), sqls, statement, sendable), 0);
            EXPECT_EQ(sendable.find(password), std::string::npos) << sendable;
            if (sqls.passwordEntry(statement) != nullptr) {
                EXPECT_NE(sendable.find("'SCRAM-SHA-256$"), std::string::npos) << sendable;
            }
        }
        ASSERT_EQ(executeSQLs(&app, connection.get(), sqls), 0) << sqls.toDisplayText();
        EXPECT_EQ(storedVerifier().rfind("SCRAM-SHA-256$", 0), 0u) << storedVerifier();
        EXPECT_TRUE(logsIn(password));
        EXPECT_FALSE(logsIn(created ? secondPassword : firstPassword));
    }
}

TEST_F(PasswordVerifierTest, AConnectionThatMakesNoVerifierSendsNothing) {
    CMRole_PGSQL role;
    role.name = roleName;
    role.canLogin = true;
    role.setPassword("never-sent");
    const CMSQLs sqls = roleScript(role, nullptr);
    // The default of a relational connection: it makes no verifier.
    class NoVerifier : public ICSConnRDBMS {
    public:
        std::int32_t connect() override { return 0; }
        std::int32_t disconnect() override { return 0; }
        std::int32_t useDatabase(const std::string&) override { return 0; }
        std::int32_t cancel() override { return 0; }
        std::int32_t stop() override { return 0; }
        std::int32_t executeAndDiscard(const std::string& sql) override {
            sent.push_back(sql);
            return 0;
        }
        std::int32_t execute(const std::string&, CMSQLResult**) override { return 0; }
        std::int32_t nextResult(CMSQLResult*, CMSQLResult**) override { return 0; }
        void releaseResult(CMSQLResult*) override {}
        std::int32_t executeQuery(const std::string&, CMSQLResult**) override { return 0; }
        void freeResult(CMSQLResult*) override {}
        std::int32_t beginTransaction() override { return 0; }
        std::int32_t commit() override { return 0; }
        std::int32_t rollback() override { return 0; }
        std::vector<std::string> sent;
    } noVerifier;
    EXPECT_NE(executeSQLs(&app, &noVerifier, sqls), 0);
    EXPECT_TRUE(noVerifier.sent.empty());
    EXPECT_TRUE(storedVerifier().empty());
}

}  // namespace
}  // namespace corelline::test
