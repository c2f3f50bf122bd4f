// The object connection actions against the sandbox: sessions for servers and databases, no session for objects
// without a server, the server version learnt once per session and the ISO date style set only when needed.
#include "engine/connections/CSObjectConnAction.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/connections/CSConnPoolCenter.h"
#include "engine/connections/tests/ConnTestSupport.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSSecurityCenter.h"
#include "tests/support/PgFixture.h"
#include "tests/support/ServerLogin.h"

namespace corelline::test {
namespace {

class ObjectConnActionTest : public PgTest {
protected:
    void SetUp() override {
        PgTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        role_ = std::make_unique<TestRole>(conn(), "known-pw-1");
        const SandboxLogin login = sandboxLogin();
        server_ = new CMServer_PGSQL;
        server_->name = "sandbox";
        CMServerSettings_PGSQL* settings = server_->getSettings();
        settings->setHost(login.host);
        settings->setPort(login.port);
        settings->setUserName(role_->name);
        settings->setDefaultDatabase(login.database);
        settings->setPassword(app_.getSecurityCenterFactory()->getShared()->encryptText("known-pw-1"));
        context_.getLocalProject()->addObject(server_);
        action_.reset(app_.getObjectConnActionFactory()->create(2, &context_));
    }
    void TearDown() override {
        if (server_ != nullptr) {
            ICSConnPoolCenter* pool = app_.getConnPoolCenterFactory()->getPoolCenter(2, &context_);
            for (CMConnSession* session : pool->sessionsOf(server_)) {
                std::unique_ptr<ICSConnRDBMS> connection(app_.getConnFactory()->createConnRDBMSNoConfig(2, session, nullptr));
                connection->disconnect();
                pool->removeSession(server_, session);
            }
            pool->closePool(server_);
        }
        role_.reset();
        PgTest::TearDown();
    }

    CSAppFactory app_;
    CMContext context_;
    CMServer_PGSQL* server_ = nullptr;  // owned by the context's project
    std::unique_ptr<TestRole> role_;
    std::unique_ptr<ICSObjectConnAction> action_;
};

TEST_F(ObjectConnActionTest, ObjectsWithoutAServerAndOdbcSourcesGetNoSession) {
    CMConnSession* session = reinterpret_cast<CMConnSession*>(1);
    EXPECT_EQ(action_->acquireSession(&context_, &session), 0);
    EXPECT_EQ(session, nullptr);
    EXPECT_EQ(action_->releaseSession(&context_, nullptr, false), 0);

    std::unique_ptr<ICSObjectConnAction> odbc(app_.getObjectConnActionFactory()->create(7, &context_));
    ASSERT_NE(odbc, nullptr);
    session = nullptr;
    EXPECT_EQ(odbc->acquireSession(server_, &session), 0);
    EXPECT_EQ(session, nullptr);
    EXPECT_EQ(app_.getObjectConnActionFactory()->create(1, &context_), nullptr);
    EXPECT_FALSE(action_->isHTTPSession(nullptr));
}

TEST_F(ObjectConnActionTest, ADatabaseGetsASessionOnItselfAndTheVersionIsLearntOncePerSession) {
    auto* catalog = new CMCatalog_PGSQL;
    catalog->name = "postgres";
    server_->addCatalog(catalog);
    // The server stays open between the acquires (as while the user has it open), so its pool keeps the session.
    server_->incrementActiveSessions();
    CMConnSession* session = nullptr;
    ASSERT_EQ(action_->acquireSession(catalog, &session), 0);
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(queryColumn(&app_, session, "SELECT current_database()"), std::vector<std::string>{"postgres"});
    const std::string version = queryColumn(&app_, session, "SHOW server_version_num").at(0);
    EXPECT_EQ(std::to_string(session->serverVersion), version);
    EXPECT_EQ(server_->getServerVersionNumber(), std::stoull(version));
    EXPECT_EQ(action_->releaseSession(catalog, session, false), 0);

    // A session that does not know its version asks the server; one that knows it is left alone.
    session->serverVersion = 0;
    server_->setServerVersionNumber(0);
    CMConnSession* again = nullptr;
    ASSERT_EQ(action_->acquireSession(catalog, &again), 0);
    ASSERT_EQ(again, session);
    EXPECT_EQ(std::to_string(again->serverVersion), version);
    EXPECT_EQ(server_->serverVersionText, version);
    action_->releaseSession(catalog, again, false);

    again->serverVersion = 7;
    ASSERT_EQ(action_->acquireSession(catalog, &again), 0);
    EXPECT_EQ(again->serverVersion, 7) << "the version of a session is asked for only once";
    action_->releaseSession(catalog, again, false);
}

struct DateStyleCase {
    const char* serverSetting;
    const char* sessionDateStyle;
};

void PrintTo(const DateStyleCase& c, std::ostream* os) { *os << '"' << c.serverSetting << '"'; }

class DateStyleTest : public ObjectConnActionTest, public ::testing::WithParamInterface<DateStyleCase> {};

TEST_P(DateStyleTest, IsoIsSetOnlyWhenTheServerSettingIsAnother) {
    // The role's own sessions start in the Postgres style, so only a SET makes them ISO.
    role_->run("ALTER ROLE " + role_->name + " SET datestyle = 'Postgres, MDY'");
    server_->dateStyle = GetParam().serverSetting;
    CMConnSession* session = nullptr;
    ASSERT_EQ(action_->acquireSession(server_, &session), 0);
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(queryColumn(&app_, session, "SHOW DateStyle"), std::vector<std::string>{GetParam().sessionDateStyle});
    action_->releaseSession(server_, session, true);
}

INSTANTIATE_TEST_SUITE_P(Settings, DateStyleTest,
                         ::testing::Values(DateStyleCase{"ISO, MDY", "Postgres, MDY"},
                                           DateStyleCase{"iso, dmy", "Postgres, MDY"},
                                           DateStyleCase{"", "Postgres, MDY"},
                                           DateStyleCase{"Postgres, MDY", "ISO, MDY"},
                                           DateStyleCase{"SQL,DMY", "ISO, MDY"}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(ObjectConnActionTest, AWrongPasswordGivesTheDriversMessageAndNoSession) {
    server_->getSettings()->setPassword(app_.getSecurityCenterFactory()->getShared()->encryptText("wrong"));
    CMConnSession* session = nullptr;
    const std::int32_t code = action_->acquireSession(server_, &session);
    ASSERT_GT(code, 0);
    EXPECT_EQ(session, nullptr);
    EXPECT_NE(takeMessage(&app_, code).find("password authentication failed"), std::string::npos);
    action_->releaseSession(server_, session, false);
    EXPECT_EQ(server_->activeSessionCountRef()->load(), 0);
}

}  // namespace
}  // namespace corelline::test
