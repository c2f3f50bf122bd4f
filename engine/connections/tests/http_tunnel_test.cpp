// The HTTP tunnel end to end: the tunnel script under PHP's web server reaching the sandbox, statements and session
// statements, values and paged rows through the dataset service, script errors; crafted replies that break the
// protocol; the tests' forward proxy with basic authentication; and the warning for passwords sent in the clear.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/connections/CSConnRDBMSHTTP.h"
#include "engine/connections/CSHTTPTunnel.h"
#include "engine/connections/tests/ConnTestSupport.h"
#include "engine/datasets/ICSDataset.h"
#include "engine/model/CMConnSessionConfig.h"
#include "engine/model/CMDataset.h"
#include "engine/model/CMDatasetRow.h"
#include "engine/model/CMHTTPTunnel.h"
#include "engine/model/CMSQLResultHTTP.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSObjectFactory.h"
#include "engine/runtime/ICSSecurityCenter.h"
#include "tests/support/ForwardProxy.h"
#include "tests/support/PgFixture.h"
#include "tests/support/PhpServer.h"
#include "tests/support/TempDir.h"

namespace corelline::test {
namespace {

// Fixture scripts answering with crafted replies; each prints its bytes exactly.
const char* const kCraftedScripts[][2] = {
    {"short.php", "<?php echo \"\\x00\\x00\\x04\\x57\\x00\";"},
    {"error500.php", "<?php http_response_code(500); echo '<html><body>Internal Server Error</body></html>';"},
    {"html200.php", "<?php echo '<html><body>Not the tunnel at all, but a page</body></html>';"},
    {"version200.php", "<?php echo pack('NnN', 1111, 200, 0) . str_repeat(\"\\0\", 6);"},
    // One result set for a session statement that does not announce the query's result after it.
    {"unannounced.php",
     "<?php echo pack('NnN', 1111, 201, 0) . str_repeat(\"\\0\", 6) . pack('NNNNN', 0, 0, 0, 0, 0) "
     ". str_repeat(\"\\0\", 12) . chr(3) . 'SET' . chr(0);"},
    {"connecterror.php", "<?php echo pack('NnN', 1111, 201, 3) . str_repeat(\"\\0\", 6) . chr(15) . 'No such server.';"},
};

class HttpTunnelTest : public PgTest {
protected:
    void SetUp() override {
        PgTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        login_ = sandboxLogin();
        const std::string root = folder_.file("www");
        std::filesystem::create_directories(root);
        std::filesystem::copy_file(std::string(CORELLINE_SOURCE_DIR) + "/engine/connections/tunnel/ktunnel_pgsql.php",
                                   root + "/ktunnel_pgsql.php");
        for (const auto& script : kCraftedScripts) std::ofstream(root + "/" + script[0]) << script[1];
        php_ = std::make_unique<PhpServer>(root);
        ASSERT_TRUE(php_->start());
    }

    // A tunnelled session to the sandbox through the script (or another script of the fixture folder).
    std::unique_ptr<CMConnSessionHTTP> session(const std::string& script = "ktunnel_pgsql.php") {
        auto made = std::make_unique<CMConnSessionHTTP>(factory_.getObjectFactory()->createHTTPSession(nullptr));
        auto* settings = sandboxSettings(&factory_, login_);
        settings->useHttpTunnel = true;
        settings->getHttpTunnel()->url = php_->url(script);
        made->setServerSettings(settings);
        made->databaseName = login_.database;
        return made;
    }
    CMServerSettings_PGSQL* settingsOf(CMConnSessionHTTP& session) {
        return static_cast<CMServerSettings_PGSQL*>(session.getServerSettings());
    }
    std::unique_ptr<ICSConnRDBMS> connection(CMConnSessionHTTP& session, CMConnSessionConfig* config = nullptr) {
        return std::unique_ptr<ICSConnRDBMS>(factory_.getConnFactory()->createConnRDBMS(2, &session, config, nullptr));
    }
    std::string encrypt(const std::string& text) {
        return factory_.getSecurityCenterFactory()->getShared()->encryptText(text);
    }
    std::pair<std::string, std::string> take(std::int32_t code) {
        std::string kind;
        std::string message;
        factory_.getErrorCenterFactory()->getShared()->takeError(code, kind, message);
        return {kind, message};
    }
    // Every row of the result through the dataset service, in pages of `page` rows; the page sizes read.
    std::vector<std::int64_t> readAll(CMSQLResult* result, std::int64_t page) {
        std::unique_ptr<ICSDataset> rows(factory_.getDatasetFactory()->createDataset(2, result->dataset, result->session->getServerSettings()));
        std::vector<std::int64_t> pages;
        EXPECT_EQ(rows->fetchFields(result), 0);
        while (!static_cast<CMSQLResultHTTP*>(result)->complete) {
            std::int64_t fetched = 0;
            EXPECT_EQ(rows->fetchRows(result, page, fetched), 0);
            if (fetched == 0) break;
            pages.push_back(fetched);
        }
        return pages;
    }

    SandboxLogin login_;
    TempDir folder_;
    std::unique_ptr<PhpServer> php_;
    CSAppFactory factory_;
};

TEST_F(HttpTunnelTest, ConnectsRunsStatementsWithEventsAndReadsValues) {
    auto tunnelled = session();
    auto* config = new CMConnSessionConfig;
    config->addEventType(kExtraInfoTunnelText);
    std::vector<std::string> events;
    config->extraInfoCallback = [&](CMConnSessionExtraInfoKey, const std::string& text, const std::string&, void*) {
        events.push_back(text);
    };
    auto conn = connection(*tunnelled, config);
    ASSERT_NE(conn, nullptr);
    ASSERT_EQ(conn->connect(), 0);
    EXPECT_TRUE(tunnelled->isConnected());
    EXPECT_GE(tunnelled->serverVersion, 150000);
    EXPECT_EQ(std::to_string(tunnelled->serverVersion), tunnelled->serverVersionText);

    CMSQLResult* result = nullptr;
    ASSERT_EQ(conn->execute("SET client_min_messages TO notice; SELECT NULL::text AS n, ''::text AS e, "
                            "repeat('x', 300) AS long; DO $$ BEGIN END $$",
                            &result),
              0);
    int results = 0;
    while (result != nullptr) {
        ++results;
        if (results == 2) {
            EXPECT_EQ(readAll(result, 0), std::vector<std::int64_t>{1});
            ASSERT_EQ(result->dataset->getFields().count(), 3u);
            EXPECT_EQ(result->dataset->fieldAt(2)->name, "long");
            CMDatasetRow* row = result->dataset->rowAt(0);
            EXPECT_TRUE(row->value(0).isNull());
            EXPECT_FALSE(row->value(1).isNull());
            EXPECT_EQ(row->value(1).length(), 0u);
            EXPECT_EQ(row->value(2).bytes(), std::string(300, 'x'));
        }
        CMSQLResult* next = nullptr;
        ASSERT_EQ(conn->nextResult(result, &next), 0);
        delete result;
        result = next;
    }
    EXPECT_EQ(results, 3);
    EXPECT_EQ(events, (std::vector<std::string>{"SET", "", "DO"}));
    // Transactions and keep-alive send nothing.
    EXPECT_EQ(conn->beginTransaction(), 0);
    EXPECT_EQ(conn->rollback(), 0);
    EXPECT_EQ(conn->cancel(), 0);
}

TEST_F(HttpTunnelTest, SessionStatementsGoFirstAndRowsComeInPages) {
    for (const bool base64 : {false, true}) {
        SCOPED_TRACE(base64 ? "Base64" : "plain");
        auto tunnelled = session();
        settingsOf(*tunnelled)->getHttpTunnel()->encodeBase64 = base64;
        auto* config = new CMConnSessionConfig;
        config->addStatement("SET application_name TO 'through the tunnel'");
        config->addStatement("SET search_path TO pg_catalog");
        auto conn = connection(*tunnelled, config);
        ASSERT_EQ(conn->connect(), 0);
        CMSQLResult* result = nullptr;
        ASSERT_EQ(conn->executeQuery("SELECT current_setting('application_name') AS name, "
                                     "current_setting('search_path') AS path",
                                     &result),
                  0);
        ASSERT_NE(result, nullptr);
        readAll(result, 0);
        EXPECT_EQ(result->dataset->rowAt(0)->value(0).bytes(), "through the tunnel");
        EXPECT_EQ(result->dataset->rowAt(0)->value(1).bytes(), "pg_catalog");
        conn->freeResult(result);

        ASSERT_EQ(conn->executeQuery("SELECT g FROM generate_series(1, 250) g", &result), 0);
        EXPECT_EQ(readAll(result, 100), (std::vector<std::int64_t>{100, 100, 50}));
        EXPECT_EQ(result->dataset->getRows().count(), 250u);
        EXPECT_EQ(result->dataset->rowAt(249)->value(0).bytes(), "250");
        conn->freeResult(result);
    }
}

TEST_F(HttpTunnelTest, ScriptErrorsBecomeErrorsOfTheirNumber) {
    auto tunnelled = session();
    settingsOf(*tunnelled)->setPassword(encrypt("not the password"));
    auto conn = connection(*tunnelled);
    const std::int32_t refused = conn->connect();
    ASSERT_NE(refused, 0);
    auto [kind, message] = take(refused);
    EXPECT_EQ(kind, "3");
    EXPECT_NE(message.find("password authentication failed"), std::string::npos) << message;
    EXPECT_EQ(message.find("not the password"), std::string::npos) << "the password is never echoed";
    EXPECT_FALSE(tunnelled->isConnected());

    auto good = session();
    auto* config = new CMConnSessionConfig;
    config->addStatement("SET no_such_setting TO 1");
    auto failing = connection(*good, config);
    const std::int32_t statement = failing->executeAndDiscard("SELECT 1");
    ASSERT_NE(statement, 0);
    EXPECT_NE(take(statement).second.find("no_such_setting"), std::string::npos)
        << "a failed session statement is reported";

    auto plain = connection(*good);
    const std::int32_t syntax = plain->executeAndDiscard("SELEC 1");
    ASSERT_NE(syntax, 0);
    auto [syntaxKind, syntaxMessage] = take(syntax);
    EXPECT_EQ(syntaxKind, "4");
    EXPECT_EQ(syntaxMessage.rfind("4 - ", 0), 0u) << syntaxMessage;
}

struct CraftedCase {
    const char* script;
    bool base64;
    bool sessionStatement;
    const char* message;
};

TEST_F(HttpTunnelTest, BrokenRepliesGiveTheirProtocolErrorsAndNoResult) {
    const CraftedCase cases[] = {
        {"short.php", false, false, "703 Received buffer is not complete"},
        {"error500.php", false, false, "700 Invalid response: 500"},
        {"html200.php", false, false, "700 Invalid content received"},
        {"version200.php", true, false,
         "\"704 Encode outgoing query with base64\" is not supported with your HTTP tunnel script."},
        {"unannounced.php", false, true, "154 Incorrect number of result set"},
    };
    for (const CraftedCase& crafted : cases) {
        SCOPED_TRACE(crafted.script);
        auto tunnelled = session(crafted.script);
        settingsOf(*tunnelled)->getHttpTunnel()->encodeBase64 = crafted.base64;
        CMConnSessionConfig config;
        if (crafted.sessionStatement) config.addStatement("SET application_name TO 'x'");
        CSHTTPTunnel_PGSQL tunnel(&factory_, tunnelled.get(), &config);
        COBuffer* results = nullptr;
        std::int32_t number = 0;
        std::string message;
        const std::int32_t code = tunnel.executeQuery("SELECT 1", login_.database, results, number, message);
        ASSERT_NE(code, 0);
        EXPECT_EQ(results, nullptr);
        auto [kind, text] = take(code);
        EXPECT_EQ(kind, "CCErrorHTTP");
        EXPECT_EQ(text, crafted.message);
    }
    auto tunnelled = session("connecterror.php");
    CSHTTPTunnel_PGSQL tunnel(&factory_, tunnelled.get(), nullptr);
    std::int32_t number = 0;
    std::string message;
    EXPECT_EQ(tunnel.connect(login_.database, number, message), 0);
    EXPECT_EQ(number, 3);
    EXPECT_EQ(message, "No such server.");
}

TEST_F(HttpTunnelTest, RequestsGoThroughTheAuthenticatingProxy) {
    ForwardProxy proxy("proxy user", "proxy secret");
    const auto throughProxy = [&](const std::string& password) {
        auto tunnelled = session();
        CMHTTPTunnel* settings = settingsOf(*tunnelled)->getHttpTunnel();
        settings->useProxy = true;
        settings->proxyHost = "127.0.0.1";
        settings->proxyPort = proxy.port();
        settings->proxyUserName = "proxy user";
        settings->proxyPassword = encrypt(password);
        return tunnelled;
    };
    auto tunnelled = throughProxy("proxy secret");
    auto conn = connection(*tunnelled);
    ASSERT_EQ(conn->connect(), 0);
    EXPECT_EQ(conn->executeAndDiscard("SELECT 1"), 0);
    EXPECT_EQ(proxy.forwarded(), 2);

    auto refusedSession = throughProxy("wrong");
    const std::int32_t refused = connection(*refusedSession)->connect();
    ASSERT_NE(refused, 0);
    EXPECT_EQ(take(refused).second, "703 Received buffer is not complete") << "an empty refusal is a short reply";
    EXPECT_EQ(proxy.refused(), 1);
}

TEST(HttpTunnelPasswordTest, PlainHttpToAnotherHostSendsThePasswordInTheClear) {
    const std::pair<const char*, bool> cases[] = {
        {"http://db.example.com/ktunnel_pgsql.php", true},
        {"HTTP://user@example.com:8080/t.php", true},
        {"https://db.example.com/ktunnel_pgsql.php", false},
        {"http://127.0.0.1:8080/ktunnel_pgsql.php", false},
        {"http://localhost/ktunnel_pgsql.php", false},
        {"http://[::1]:80/ktunnel_pgsql.php", false},
    };
    for (const auto& [url, clear] : cases) EXPECT_EQ(CSHTTPTunnel::sendsPasswordInClear(url), clear) << url;
}

}  // namespace
}  // namespace corelline::test
