// The records and factories of the connection layer without a server: session configurations, sessions, the
// PostgreSQL settings with their SSL, SSH and HTTP-tunnel records and their accessor, the connection factory's
// choice of driver, and the object factory's sessions, datasets and HTTP session models.
#include <gtest/gtest.h>

#include <memory>

#include "engine/accessors/CSServerSettingsPropertyAccessor_PGSQL.h"
#include "engine/connections/CSConnRDBMS_PGSQL.h"
#include "engine/connections/ICSSSHTunnelPoolCenter.h"
#include "engine/runtime/ICSSecurityCenter.h"
#include "engine/model/CMDataset.h"
#include "engine/model/CMSSL.h"
#include "engine/model/CMConnSessionConfig.h"
#include "engine/runtime/CMConnSession_PGSQL.h"
#include "engine/model/CMDivururIDInfo.h"
#include "engine/model/CMHTTPSession.h"
#include "engine/model/CMHTTPTunnel.h"
#include "engine/model/CMSSL.h"
#include "engine/model/CMServerSettings_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSObjectFactory.h"
#include "engine/runtime/ObjectTypes.h"

namespace corelline::test {
namespace {

TEST(SessionConfig, StatementsParametersAndEventsKeepTheirRules) {
    CMConnSessionConfig config;
    EXPECT_TRUE(config.writeHistory);
    config.addStatement("SET a");
    config.addStatement("SET b");
    config.addStatement("SET a");
    config.insertStatement("SET first", 0);
    config.removeStatement("SET a");
    EXPECT_EQ(config.statements, (std::vector<std::string>{"SET first", "SET b", "SET a"}));
    config.setParameter("k", "old");
    config.setParameter("k", "new");
    std::string value = "untouched";
    EXPECT_FALSE(config.getParameter("missing", value));
    EXPECT_EQ(value, "untouched");
    ASSERT_TRUE(config.getParameter("k", value));
    EXPECT_EQ(value, "old");
    config.addEventType(6);
    config.addEventType(6);
    EXPECT_EQ(config.eventTypes.size(), 1u);
    std::string password;
    std::string newPassword;
    bool save = false;
    EXPECT_FALSE(config.passwordInputCallback("c", "m", 0, password, newPassword, save));
}

TEST(SessionConfig, ACopyKeepsWorkingCallablesAfterItsSourceIsGone) {
    int calls = 0;
    auto source = std::make_unique<CMConnSessionConfig>();
    source->extraInfoCallback = [&calls](CMConnSessionExtraInfoKey, const std::string&, const std::string&, void*) {
        ++calls;
    };
    source->writeHistory = false;
    CMConnSessionConfig copy(*source);
    source.reset();
    copy.extraInfoCallback(0, "", "", nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(copy.writeHistory);
    EXPECT_EQ(copy.getObjectType(), ObjectType::CMConnSessionConfig);
}

TEST(Sessions, ASecondSettingsObjectReplacesAndDeletesTheFirst) {
    CMConnSession_PGSQL session;
    EXPECT_FALSE(session.isConnected());
    EXPECT_EQ(session.getServerSettings(), nullptr);
    session.setServerSettings(new CMServerSettings_PGSQL);  // deleted by the next call (ASan checks)
    auto* second = new CMServerSettings_PGSQL;
    session.setServerSettings(second);
    EXPECT_EQ(session.getServerSettings(), second);
    CMConnSession_ODBC odbc;
    odbc.setServerSettings(new CMServerSettings_ODBC);
    odbc.setServerSettings(new CMServerSettings_ODBC);
    EXPECT_FALSE(odbc.isConnected());
}

TEST(ServerSettings, NewSettingsHaveTheirDefaultsAndACloneSharesNothing) {
    CMServerSettings_PGSQL settings;
    EXPECT_EQ(settings.getHost(), "localhost");
    EXPECT_EQ(settings.getPort(), 5432);
    EXPECT_EQ(settings.getUserName(), "postgres");
    EXPECT_EQ(settings.getDefaultDatabase(), "postgres");
    EXPECT_FALSE(settings.isKeepAlive());
    EXPECT_EQ(settings.getKeepAliveInterval(), 240);
    EXPECT_EQ(settings.clientEncoding, 65001);
    EXPECT_TRUE(settings.isSavePassword());
    EXPECT_FALSE(settings.getUseHttpTunnel() || settings.getUseSshTunnel() || settings.getUseSsl());
    EXPECT_EQ(settings.getSsl()->mode, "require");
    EXPECT_FALSE(settings.getSsl()->useAuthentication || settings.getSsl()->verifyCA);
    EXPECT_EQ(settings.getSshTunnel()->port, 22);
    EXPECT_EQ(settings.getSshTunnel()->authenticationMethod, 0);
    EXPECT_TRUE(settings.getSshTunnel()->savePassword && settings.getSshTunnel()->savePassphrase);
    EXPECT_EQ(settings.getHttpTunnel()->proxyPort, 8080);
    EXPECT_EQ(settings.getSubObjects().size(), 3u);

    auto source = std::make_unique<CMServerSettings_PGSQL>();
    auto* entry = new CMServerSettingsCustomDbEntry;
    entry->name = "kept";
    source->getCustomDbList()->add(entry);
    source->useSsl = true;
    source->setSessionLimit(3);
    std::unique_ptr<CMServerSettings_PGSQL> clone(source->clone());
    clone->setHost("elsewhere");
    clone->getSsl()->mode = "verify-full";
    EXPECT_EQ(source->getHost(), "localhost");
    EXPECT_EQ(source->getSsl()->mode, "require");
    EXPECT_TRUE(clone->useSsl);
    EXPECT_EQ(clone->getSessionLimit(), 3u);
    source.reset();
    ASSERT_EQ(clone->getCustomDbList()->count(), 1u);
    EXPECT_EQ(clone->getCustomDbList()->at(0)->name, "kept");
}

TEST(ServerSettings, ForwardEndpointsAndForgottenPasswords) {
    CMServerSettings_PGSQL settings;
    settings.setForwardEndpoints({{"127.0.0.1", 50123}});
    EXPECT_EQ(settings.getHost(), "127.0.0.1");
    EXPECT_EQ(settings.getPort(), 50123);
    settings.setForwardEndpoints({});
    EXPECT_EQ(settings.getPort(), 50123);
    settings.setPassword("ABCD");
    settings.clearSavePassword();
    EXPECT_FALSE(settings.isSavePassword());
    EXPECT_EQ(settings.getPassword(), "ABCD");
    settings.forgetSshTunnelPasswords();
    settings.forgetHttpTunnelPasswords();
    settings.getSsl()->saveClientKeyPassPhrase = true;
    settings.forgetSslPasswords();
    EXPECT_FALSE(settings.getSshTunnel()->savePassword || settings.getSshTunnel()->savePassphrase);
    EXPECT_FALSE(settings.getHttpTunnel()->savePassword || settings.getHttpTunnel()->proxySavePassword);
    EXPECT_FALSE(settings.getSsl()->saveClientKeyPassPhrase);
}

TEST(SettingsRecords, CopiesOwnTheirBookmarks) {
    CMConnSSHTunnel tunnel;
    CMBookmarkedPath key;
    const std::uint8_t bytes[] = {1, 2, 3};
    key.setPath("/keys/id");
    key.setBookmark(bytes, 3);
    tunnel.setPrivateKeyFile(key);
    std::unique_ptr<CMConnSSHTunnel> copy(tunnel.copy());
    CMBookmarkedPath other;
    other.setPath("/keys/other");
    copy->setPrivateKeyFile(other);
    EXPECT_EQ(tunnel.privateKeyFile().getBookmarkLength(), 3);
    EXPECT_EQ(tunnel.privateKeyFile().getPath(), "/keys/id");
    CMBookmarkedPath empty;
    key = empty;
    EXPECT_EQ(key.getBookmarkData(), nullptr);
    CMSSL ssl;
    ssl.setRootCertificateFile(tunnel.privateKeyFile());
    std::unique_ptr<CMSSL> sslCopy(ssl.clone());
    EXPECT_EQ(sslCopy->rootCertificateFile().getBookmarkLength(), 3);
    CMHTTPTunnel http;
    http.url = "https://example.invalid/tunnel";
    std::unique_ptr<CMHTTPTunnel> httpCopy(http.copy());
    EXPECT_EQ(httpCopy->url, http.url);
    EXPECT_EQ(httpCopy->getObjectType(), ObjectType::CMHTTPTunnel);
}

TEST(ServerSettingsAccessor, ReadsAndWritesByPropertyId) {
    CSAppFactory factory;
    CMServerSettings_PGSQL settings;
    std::unique_ptr<ICSPropertyAccessor> accessor(factory.getPropertyAccessorFactory()->createPropertyAccessor(&settings));
    ASSERT_NE(dynamic_cast<CSServerSettingsPropertyAccessor_PGSQL*>(accessor.get()), nullptr);
    accessor->beginWrite();
    EXPECT_EQ(accessor->getUInt(2, -1), 5432u);
    EXPECT_EQ(accessor->getString(7, -1), "postgres");
    EXPECT_EQ(accessor->getUInt(9, -1), 240u);
    EXPECT_EQ(accessor->getString(2, -1), "");
    accessor->setString(9, "60", -1);
    EXPECT_EQ(settings.getKeepAliveInterval(), 240);
    accessor->setBool(8, true, -1);
    accessor->setUInt(9, 60, -1);
    accessor->setUInt(21, 4, -1);
    accessor->setBool(18, true, -1);
    EXPECT_TRUE(settings.isKeepAlive());
    EXPECT_EQ(settings.getKeepAliveInterval(), 60);
    EXPECT_EQ(settings.getSessionLimit(), 4u);
    EXPECT_TRUE(settings.useSsl);
    EXPECT_EQ(accessor->getObject(19, 0), settings.getSsl());
    auto* entry = new CMServerSettingsCustomDbEntry;
    accessor->insertObject(11, entry, -1);
    EXPECT_EQ(accessor->getCount(11), 1);
    EXPECT_EQ(accessor->getObject(11, 0), entry);
    EXPECT_THROW(accessor->getObject(11, 1), std::out_of_range);
    accessor->removeAllObjects(11);
    EXPECT_EQ(accessor->getCount(11), 0);
    delete entry;  // the list edits never delete
    const std::uint8_t bookmark[] = {7, 8};
    accessor->setData(20, "/saved", bookmark, 2, -1);
    const std::uint8_t* data = nullptr;
    std::int32_t length = 0;
    EXPECT_EQ(accessor->getData(20, &data, &length, -1), "/saved");
    EXPECT_EQ(length, 2);
    accessor->endLock();
}

TEST(ConnectionFactory, PicksTheDriverBySessionAndKind) {
    CSAppFactory factory;
    ICSConnFactory* connections = factory.getConnFactory();
    CMConnSession_PGSQL session;
    std::unique_ptr<ICSConnRDBMS> plain(connections->createConnRDBMS(2, &session, new CMConnSessionConfig, nullptr));
    ASSERT_NE(dynamic_cast<CSConnRDBMS_PGSQL*>(plain.get()), nullptr);
    EXPECT_FALSE(dynamic_cast<CSConnRDBMS_PGSQL*>(plain.get())->isSingleRowMode());
    std::unique_ptr<ICSConnRDBMS> streaming(connections->createRowStreamingConnNoConfig(2, &session, nullptr));
    EXPECT_TRUE(dynamic_cast<CSConnRDBMS_PGSQL*>(streaming.get())->isSingleRowMode());
    EXPECT_EQ(connections->createConnRDBMS(1, &session, new CMConnSessionConfig, nullptr), nullptr);
    EXPECT_EQ(connections->createConn(8, &session, nullptr, nullptr), nullptr);
    // Through the HTTP tunnel: its driver comes with the tunnel subsystem; until then no connection.
    auto* tunnelled = new CMServerSettings_PGSQL;
    tunnelled->useHttpTunnel = true;
    session.setServerSettings(tunnelled);
    EXPECT_EQ(connections->createConnRDBMS(2, &session, new CMConnSessionConfig, nullptr), nullptr);
    EXPECT_EQ(factory.getSecurityCenterFactory()->getShared(), factory.getSecurityCenterFactory()->getShared());
    EXPECT_EQ(factory.getSSHTunnelPoolCenterFactory()->getCenter(), factory.getSSHTunnelPoolCenterFactory()->getCenter());
}

TEST(ObjectFactory, MakesSessionsConfigurationsDatasetsAndHTTPSessions) {
    CSAppFactory factory;
    ICSObjectFactory* objects = factory.getObjectFactory();
    for (std::int32_t code : {ObjectType::CMConnSessionConfig, ObjectType::CMConnSession_ODBC,
                              ObjectType::CMConnSession_PGSQL}) {
        std::unique_ptr<CMObject> made(objects->createObject(code));
        ASSERT_NE(made, nullptr) << code;
        EXPECT_EQ(made->getObjectType(), code);
    }
    CMServerSettings_PGSQL settings;
    std::unique_ptr<CMDataset> direct(objects->createDataset(2, &settings, 7));
    EXPECT_EQ(direct->getObjectType(), ObjectType::CMDataset_PGSQL);
    EXPECT_EQ(direct->parent, 7);
    settings.useHttpTunnel = true;
    std::unique_ptr<CMDataset> tunnelled(objects->createDataset(2, &settings, 0));
    EXPECT_EQ(tunnelled->getObjectType(), ObjectType::CMDataset_PGSQL_HTTP);
    EXPECT_EQ(objects->createDataset(1, nullptr, 0), nullptr);
    EXPECT_EQ(objects->createDatasetOfType(71), nullptr);
    std::unique_ptr<CMDataset> odbc(objects->createDatasetOfType(70));
    EXPECT_EQ(odbc->getObjectType(), ObjectType::CMDataset_ODBC);
    std::unique_ptr<CMHTTPSessionSharedData> shared(objects->createHTTPSessionSharedData());
    std::unique_ptr<CMHTTPSession> one(objects->createHTTPSession(shared.get()));
    std::unique_ptr<CMHTTPSession> two(objects->createHTTPSession(shared.get()));
    std::unique_ptr<CMHTTPSession> own(objects->createHTTPSession());
    auto urlSession = [](CMHTTPSession* session) { return static_cast<CMHTTPSession_MAC*>(session)->urlSession(); };
    EXPECT_EQ(urlSession(one.get()), urlSession(two.get()));
    EXPECT_NE(urlSession(own.get()), urlSession(one.get()));
}

TEST(CloudAccountRecords, ClonesReferToTheSameHandle) {
    int handle = 0;
    CMDivururCloudAccountInfo account(&handle);
    std::unique_ptr<CMDivururIDInfo> clone(account.clone());
    EXPECT_EQ(clone->getObjectType(), ObjectType::CMDivururCloudAccountInfo);
    EXPECT_EQ(clone->getClientHandle(), &handle);
    CMDivururIDInfo identity(&handle);
    EXPECT_EQ(std::unique_ptr<CMDivururIDInfo>(identity.clone())->getObjectType(), ObjectType::CMDivururIDInfo);
}

}  // namespace
}  // namespace corelline::test
