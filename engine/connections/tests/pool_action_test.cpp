// The pool centre, the connection action and the keep-alive loop against the sandbox server: limits and waiting
// borrowers, database preference, port changes, opening and closing servers, failed opens, and the keep-alive
// loop's running, waiting, stopping and ending.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "engine/connections/COConnKeepAliveThreadable.h"
#include "engine/connections/CSConnAction.h"
#include "engine/connections/CSConnPoolCenter.h"
#include "engine/connections/CSConnRDBMS_PGSQL.h"
#include "engine/connections/ICSHistoryLogCenter.h"
#include "engine/connections/ICSSSHTunnelPoolCenter.h"
#include "engine/connections/tests/ConnTestSupport.h"
#include "engine/model/CMSQLResult.h"
#include "engine/model/CMSSL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ICSSyncLock.h"
#include "engine/runtime/CSBridgeCallbacks.h"
#include "tests/support/PgFixture.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/SshdServer.h"
#include "tests/support/TempDir.h"

namespace corelline::test {
namespace {

class PoolTest : public PgTest {
protected:
    void SetUp() override {
        PgTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        login_ = sandboxLogin();
        server_.name = "sandbox";
        CMServerSettings_PGSQL* settings = server_.getSettings();
        std::unique_ptr<CMServerSettings_PGSQL> sandbox(sandboxSettings(&factory_, login_));
        settings->setHost(sandbox->getHost());
        settings->setPort(sandbox->getPort());
        settings->setUserName(sandbox->getUserName());
        settings->setPassword(sandbox->getPassword());
        pool_ = factory_.getConnPoolCenterFactory()->getPoolCenter(2, nullptr);
    }
    void TearDown() override {
        if (pool_ != nullptr) pool_->closePool(&server_);
        factory_.getSSHTunnelPoolCenterFactory()->getCenter()->closeAll();
        forgetTestSshd();
        PgTest::TearDown();
    }

    std::unique_ptr<ICSConnAction> action() {
        return std::unique_ptr<ICSConnAction>(factory_.getConnActionFactory()->newConnAction(nullptr));
    }
    CSSSHTunnelPoolCenter* tunnels() {
        return static_cast<CSSSHTunnelPoolCenter*>(factory_.getSSHTunnelPoolCenterFactory()->getCenter());
    }
    std::unique_ptr<CSConnRDBMS_PGSQL> connectionOver(CMConnSession* session) {
        return std::make_unique<CSConnRDBMS_PGSQL>(&factory_, static_cast<CMConnSession_PGSQL*>(session), nullptr,
                                                   nullptr, false);
    }
    std::int32_t openCount() { return server_.activeSessionCountRef()->load(); }
    // Sends the server's connections through a throw-away sshd on loopback, logging in with its user key.
    void throughSsh() {
        sshd_ = std::make_unique<SshdServer>(folder_.path().string());
        ASSERT_TRUE(sshd_->start()) << sshd_->failure();
        useTestSshd(server_.getSettings(), *sshd_, true);
    }
    std::string message(std::int32_t code) { return takeMessage(&factory_, code); }

    ScopedEnvironment noAgent_{"SSH_AUTH_SOCK", nullptr};
    TempDir folder_;
    std::unique_ptr<SshdServer> sshd_;
    CSAppFactory factory_;
    SandboxLogin login_;
    CMServer_PGSQL server_;
    ICSConnPoolCenter* pool_ = nullptr;
};

TEST_F(PoolTest, AtTheLimitABorrowerWaitsAndGetsTheReleasedSession) {
    server_.getSettings()->setSessionLimit(2);
    CMConnSession* first = pool_->acquireSession(&server_, server_.getSettings());
    CMConnSession* second = pool_->acquireSession(&server_, server_.getSettings());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    std::atomic<CMConnSession*> third{nullptr};
    std::atomic<bool> returned{false};
    std::thread borrower([&] {
        third = pool_->acquireSession(&server_, server_.getSettings());
        returned = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(returned.load());
    pool_->releaseSession(&server_, first);
    borrower.join();
    EXPECT_EQ(third.load(), first);
    EXPECT_EQ(pool_->sessionsOf(&server_).size(), 2u);
}

TEST_F(PoolTest, RemovingAFreeSessionGivesNoExtraPermit) {
    server_.getSettings()->setSessionLimit(2);
    CMConnSession* first = pool_->acquireSession(&server_, server_.getSettings());
    CMConnSession* second = pool_->acquireSession(&server_, server_.getSettings());
    pool_->releaseSession(&server_, first);
    pool_->removeSession(&server_, first);
    CMConnSession* third = pool_->acquireSession(&server_, server_.getSettings());
    ASSERT_NE(third, nullptr);
    std::atomic<bool> returned{false};
    std::thread borrower([&] {
        pool_->acquireSession(&server_, server_.getSettings());
        returned = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(returned.load()) << "two sessions lent already";
    pool_->releaseSession(&server_, second);
    borrower.join();
    EXPECT_TRUE(returned.load());
}

TEST_F(PoolTest, AFreeSessionOnTheAskedDatabaseIsPreferred) {
    CMConnSession* onA = pool_->acquireSession(&server_, server_.getSettings());
    CMConnSession* onB = pool_->acquireSession(&server_, server_.getSettings());
    onA->databaseName = "a";
    onB->databaseName = "b";
    pool_->releaseSession(&server_, onA);
    pool_->releaseSession(&server_, onB);
    EXPECT_EQ(pool_->acquireSessionForDatabase(&server_, server_.getSettings(), "b"), onB);
    pool_->releaseSession(&server_, onB);
    EXPECT_EQ(pool_->acquireSessionForDatabase(&server_, server_.getSettings(), "c"), onA);
}

TEST_F(PoolTest, PortChangeMarksEverySessionUntilThePoolCloses) {
    CMConnSession* lent = pool_->acquireSession(&server_, server_.getSettings());
    CMConnSession* free = pool_->acquireSession(&server_, server_.getSettings());
    pool_->releaseSession(&server_, free);
    ICSNotificationCenter* notifications = factory_.getNotificationCenterFactory()->getShared();
    notifications->postNotification(CSNotificationName::ConnPortShouldChange, &server_, nullptr);
    EXPECT_TRUE(lent->needsReconnect.load());
    EXPECT_TRUE(free->needsReconnect.load());
    pool_->closePool(&server_);
    // No observer is left behind: a later notice touches nothing.
    notifications->postNotification(CSNotificationName::ConnPortShouldChange, &server_, nullptr);
    EXPECT_TRUE(pool_->sessionsOf(&server_).empty());
}

TEST_F(PoolTest, OpeningTwiceAndClosingOnceKeepsThePoolTheSecondCloseEndsIt) {
    auto opener = action();
    CMConnSession* first = nullptr;
    CMConnSession* second = nullptr;
    ASSERT_EQ(opener->openSession(&server_, true, login_.database, &first), 0);
    ASSERT_EQ(opener->openSession(&server_, true, login_.database, &second), 0);
    ASSERT_TRUE(first->isConnected());
    EXPECT_EQ(first->currentDatabase, login_.database);
    EXPECT_EQ(first->serverName, "sandbox");
    EXPECT_EQ(server_.getServerVersionNumber(), static_cast<std::uint64_t>(first->serverVersion));
    EXPECT_GE(server_.getServerVersionNumber(), 150000u);

    opener->closeSession(&server_, first, false);
    EXPECT_EQ(openCount(), 1);
    EXPECT_EQ(pool_->sessionsOf(&server_).size(), 2u);
    const std::string pid = std::to_string(second->backendProcessId);
    opener->closeSession(&server_, second, false);
    EXPECT_EQ(openCount(), 0);
    EXPECT_TRUE(pool_->sessionsOf(&server_).empty());
    EXPECT_TRUE(eventually([&] {
        return PQntuples(exec("SELECT 1 FROM pg_stat_activity WHERE pid = " + pid).get()) == 0;
    }));
}

TEST_F(PoolTest, WrongPasswordLendsNothingKeepsNoTunnelAndCloseBringsTheCounterToZero) {
    server_.getSettings()->setPassword(factory_.getSecurityCenterFactory()->getShared()->encryptText("wrong"));
    throughSsh();
    auto opener = action();
    CMConnSession* session = reinterpret_cast<CMConnSession*>(1);
    const std::int32_t code = opener->openSession(&server_, true, login_.database, &session);
    ASSERT_NE(code, 0);
    EXPECT_NE(message(code).find("password authentication failed"), std::string::npos);
    EXPECT_EQ(session, nullptr);
    EXPECT_EQ(tunnels()->useCount(&server_), 0);
    EXPECT_EQ(openCount(), 1);
    CMConnPool* pool = pool_->lockPool(&server_);
    EXPECT_FALSE(pool_->hasSessions(pool));
    pool_->unlockPool(pool);
    opener->closeSession(&server_, nullptr, false);
    EXPECT_EQ(openCount(), 0);
    opener->closeSession(&server_, nullptr, false);
    EXPECT_EQ(openCount(), 0) << "never below 0";
}

TEST_F(PoolTest, SshSessionGoesToTheLocalEndWhileTheServerKeepsItsAddress) {
    server_.getSettings()->setHost("localhost");
    throughSsh();
    auto opener = action();
    CMConnSession* session = nullptr;
    ASSERT_EQ(opener->openSession(&server_, true, login_.database, &session), 0);
    EXPECT_EQ(session->getServerSettings()->getHost(), "127.0.0.1");
    EXPECT_EQ(session->getServerSettings()->getPort(), tunnels()->localPort(&server_));
    EXPECT_NE(tunnels()->localPort(&server_), server_.getSettings()->getPort());
    EXPECT_EQ(server_.getSettings()->getHost(), "localhost");
    EXPECT_EQ(tunnels()->useCount(&server_), 1);
    EXPECT_EQ(connectionOver(session)->executeAndDiscard("SELECT 1"), 0) << "the session runs through the tunnel";
    opener->closeSession(&server_, session, false);
    EXPECT_EQ(tunnels()->useCount(&server_), 0);
    EXPECT_EQ(tunnels()->localPort(&server_), 0) << "the last close closes the idle tunnel";
}

TEST_F(PoolTest, AStoppedSessionWorksAgainAfterTheNextOpen) {
    auto opener = action();
    CMConnSession* session = nullptr;
    ASSERT_EQ(opener->openSession(&server_, true, login_.database, &session), 0);
    ASSERT_EQ(connectionOver(session)->stop(), 0);
    EXPECT_EQ(message(connectionOver(session)->executeAndDiscard("SELECT 1")), "Connection is stopped.");
    opener->closeSession(&server_, session, false);
    ASSERT_EQ(opener->openSession(&server_, true, login_.database, &session), 0);
    EXPECT_EQ(connectionOver(session)->executeAndDiscard("SELECT 1"), 0);
    opener->closeSession(&server_, session, false);
}

TEST_F(PoolTest, AfterAPortChangeTheNextOpenReconnectsTheSession) {
    auto opener = action();
    CMConnSession* holder = nullptr;
    CMConnSession* session = nullptr;
    ASSERT_EQ(opener->openSession(&server_, true, login_.database, &holder), 0);
    ASSERT_EQ(opener->openSession(&server_, true, login_.database, &session), 0);
    const auto backend = session->backendProcessId;
    opener->closeSession(&server_, session, false);
    factory_.getNotificationCenterFactory()->getShared()->postNotification(CSNotificationName::ConnPortShouldChange,
                                                                           &server_, nullptr);
    CMConnSession* again = nullptr;
    ASSERT_EQ(opener->openSession(&server_, true, login_.database, &again), 0);
    EXPECT_EQ(again, session);
    EXPECT_FALSE(again->needsReconnect.load());
    EXPECT_NE(again->backendProcessId, backend);
    opener->closeSession(&server_, again, false);
    opener->closeSession(&server_, holder, false);
}

TEST_F(PoolTest, OpeningForAnotherDatabaseMovesAFreeSessionThere) {
    auto opener = action();
    CMConnSession* session = nullptr;
    ASSERT_EQ(opener->openSession(&server_, true, login_.database, &session), 0);
    CMConnSession* holder = nullptr;
    ASSERT_EQ(opener->openSession(&server_, true, login_.database, &holder), 0);
    opener->closeSession(&server_, session, false);
    CMConnSession* moved = nullptr;
    ASSERT_EQ(opener->openSession(&server_, true, "postgres", &moved), 0);
    EXPECT_EQ(moved, session);
    {
        CMSQLResult* result = nullptr;
        auto connection = connectionOver(moved);
        ASSERT_EQ(connection->executeQuery("SELECT current_database()", &result), 0);
        EXPECT_STREQ(PQgetvalue(static_cast<PGresult*>(result->nativeResult), 0, 0), "postgres");
        connection->freeResult(result);
    }
    opener->closeSession(&server_, moved, false);
    opener->closeSession(&server_, holder, false);
}

TEST_F(PoolTest, AnHttpTunnelSessionIsRemovedWhenGivenBack) {
    server_.getSettings()->useHttpTunnel = true;
    std::vector<std::int64_t> counts;
    std::unique_ptr<ICSObserver> observer(factory_.getNotificationCenterFactory()->getShared()->addObserver(
        CSNotificationName::CMServerNumberOfSessionsChanged, &server_,
        [&counts](std::string, void*, void* value) { counts.push_back(*static_cast<std::int64_t*>(value)); }));
    CMConnSession* session = pool_->acquireSession(&server_, server_.getSettings());
    ASSERT_NE(dynamic_cast<CMConnSessionHTTP*>(session), nullptr);
    pool_->releaseSession(&server_, session);
    EXPECT_TRUE(pool_->sessionsOf(&server_).empty());
    EXPECT_EQ(counts, (std::vector<std::int64_t>{1, 0}));
}

TEST_F(PoolTest, ConnectingWithKeepAliveOnStartsTheThreadAndDisconnectingStopsIt) {
    server_.getSettings()->setKeepAlive(true);
    server_.getSettings()->setKeepAliveInterval(60);
    auto opener = action();
    CMConnSession* session = nullptr;
    ASSERT_EQ(opener->openSession(&server_, true, login_.database, &session), 0);
    EXPECT_NE(session->keepAliveThread, nullptr);
    ASSERT_EQ(connectionOver(session)->disconnect(), 0);
    EXPECT_EQ(session->keepAliveThread, nullptr);
    opener->closeSession(&server_, session, false);
}

class KeepAliveTest : public PoolTest {
protected:
    void SetUp() override {
        PoolTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        session_ = pool_->acquireSession(&server_, server_.getSettings());
        session_->databaseName = login_.database;
        ASSERT_EQ(connectionOver(session_)->connect(), 0);
        history_ = factory_.getHistoryLogCenterFactory()->sharedCenter(nullptr);
        history_->readLines(0, nullptr, &historyStart_);
    }
    void TearDown() override {
        if (session_ != nullptr) {
            connectionOver(session_)->disconnect();
            pool_->releaseSession(&server_, session_);
        }
        PoolTest::TearDown();
    }
    int keepAlives() {
        int count = 0;
        const STHistoryLogFilter textOnly;
        for (const auto& line : history_->readLines(historyStart_, &textOnly, nullptr))
            count += line == "SELECT 'Keep Alive'";
        return count;
    }

    CMConnSession* session_ = nullptr;
    ICSHistoryLogCenter* history_ = nullptr;
    std::uint64_t historyStart_ = 0;
};

TEST_F(KeepAliveTest, RunsAtItsIntervalAndWaitsForARunningStatement) {
    COConnKeepAliveThreadable body(&factory_, session_, nullptr, 20);
    session_->statementLock->lock();  // a statement of the session is running
    std::thread loop([&] { body.run(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(keepAlives(), 0);
    session_->statementLock->unlock();
    EXPECT_TRUE(eventually([&] { return keepAlives() >= 2; }));
    body.stop();
    loop.join();
}

TEST_F(KeepAliveTest, StopDuringTheWaitEndsTheLoopAtOnce) {
    COConnKeepAliveThreadable body(&factory_, session_, nullptr, 60 * 60 * 1000);
    std::thread loop([&] { body.run(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    body.stop();
    loop.join();
    EXPECT_EQ(keepAlives(), 0);
}

TEST_F(KeepAliveTest, EndsByItselfWhenTheSessionNeedsAReconnect) {
    COConnKeepAliveThreadable body(&factory_, session_, nullptr, 20);
    session_->needsReconnect = true;
    std::thread loop([&] { body.run(); });
    loop.join();
    EXPECT_EQ(keepAlives(), 0);
}

}  // namespace
}  // namespace corelline::test
