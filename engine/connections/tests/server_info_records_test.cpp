// PostgreSQL connection records in the real connection property list and the keychain's file store of a temporary
// settings folder: what a saved connection writes, what loads back, which secrets reach the keychain, the records
// that are skipped, and batches of stores with renames and deletes made meanwhile.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bridge/CCCore.h"
#include "bridge/settings/tests/SettingsEnvironment.h"
#include "engine/connections/CSServerInfoReadWrite_PGSQL_MAC.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMHTTPTunnel.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMSSL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSBridgeCallbacks.h"
#include "engine/runtime/ICSSecurityCenter.h"
#include "engine/session/CSSaveLoadContext.h"
#include "platform/plist/PlistFile.h"

namespace corelline::test {
namespace {

class ServerRecordsTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        CCCore::initializeCallback();
        security = CSAppFactory::instance()->getSecurityCenterFactory()->getShared();
    }
    void TearDown() override {
        CSBridgeCallbacks::install({});
        SettingsTest::TearDown();
    }

    std::unique_ptr<ICSServerInfoReadWrite> readWrite() {
        return std::unique_ptr<ICSServerInfoReadWrite>(
            CSAppFactory::instance()->getServerInfoReadWriteFactory()->create(2));
    }
    CMServer_PGSQL* addServer(CMProject* project, const std::string& name) {
        auto* server = new CMServer_PGSQL;
        server->name = name;
        project->addObject(server);
        return server;
    }
    std::string connFile() const { return common() + "/conn.plist"; }
    COPlistValue connData() {
        COPlistValue data;
        readPlistFile(connFile(), data);
        return data;
    }
    void writeConnData(const COPlistValue& data) { CSBridgeCallbacks::current().writeConnectionData(data); }
    // The records of the local project, as the file holds them.
    const COPlistValue* localRecords(const COPlistValue& data) {
        const COPlistValue* level = data.member("0");
        level = level != nullptr ? level->member("0") : nullptr;
        return level != nullptr ? level->member("PostgreSQL") : nullptr;
    }
    std::string keychain(const std::string& kind, const std::string& project, const std::string& name,
                         const std::string& account) {
        std::string password;
        CSBridgeCallbacks::current().keyChainLoad(password, kind, "0", project, name, "PostgreSQL", account);
        return password;
    }
    void storeKeychain(const std::string& password, const std::string& kind, const std::string& project,
                       const std::string& name, const std::string& account) {
        CSBridgeCallbacks::current().keyChainSave(password, kind, "0", project, name, "PostgreSQL", account);
    }
    std::string clear(const std::string& enciphered) { return security->decryptText(enciphered); }
    CMServer_PGSQL* loadedServer(CMProject& project, std::size_t index) {
        return static_cast<CMServer_PGSQL*>(project.getHolders()->at(index));
    }

    ICSSecurityCenter* security = nullptr;
    CMContext context;
};

TEST_F(ServerRecordsTest, EveryGroupRoundTripsAndNoPasswordReachesTheFile) {
    CMServer_PGSQL* server = addServer(context.getLocalProject(), "dev");
    CMServerSettings_PGSQL& settings = *server->getSettings();
    settings.setHost("db1");
    settings.setPort(5432);
    settings.setUserName("alice");
    settings.setPassword(security->encryptText("conn-Secret-1"));
    settings.setKeepAlive(true);
    settings.setKeepAliveInterval(90);
    settings.setAutoConnect(true);
    settings.setDefaultDatabase("sales");
    settings.setSessionLimit(7);
    settings.serviceProvider = 3;
    settings.clientDriverEncoding = "LATIN1";
    settings.clientEncoding = 1252;
    CMBookmarkedPath folder;
    folder.setPath("/settings/dev");
    const std::uint8_t bytes[] = {1, 2, 3};
    folder.setBookmark(bytes, 3);
    settings.setSavePathRecord(folder);
    settings.setUseCustomDbList(true);
    for (auto [name, open] : {std::pair{"b", true}, std::pair{"a", false}}) {
        auto* entry = new CMServerSettingsCustomDbEntry;
        entry->name = name;
        entry->autoOpen = open;
        settings.getCustomDbList()->add(entry);
    }
    settings.useSshTunnel = true;
    CMConnSSHTunnel& ssh = *settings.getSshTunnel();
    ssh.host = "jump";
    ssh.port = 2222;
    ssh.userName = "bob";
    ssh.authenticationMethod = CMConnSSHTunnel::AuthPublicKey;
    ssh.passphrase = security->encryptText("ssh-Phrase-2");
    ssh.savePassphrase = true;
    ssh.privateKey.setPath("/keys/id");
    ssh.compress = true;
    settings.useHttpTunnel = true;
    CMHTTPTunnel& http = *settings.getHttpTunnel();
    http.url = "https://tunnel.example/t.php";
    http.usePasswordAuth = true;
    http.userName = "carol";
    http.password = security->encryptText("http-Word-3");
    http.savePassword = true;
    http.encodeBase64 = true;
    settings.useSsl = true;
    CMSSL& ssl = *settings.getSsl();
    ssl.useAuthentication = true;
    ssl.verifyCA = true;
    ssl.mode = "verify-full";
    ssl.cipher = "HIGH";
    ssl.clientKeyPassPhrase = security->encryptText("ssl-Key-4");
    ssl.saveClientKeyPassPhrase = true;
    ssl.clientKey.setPath("/c/key.pem");
    ssl.caCertificate.setPath("/c/ca.pem");
    server->connectionId = "cid";
    server->syncUserName = false;
    server->text37 = "proxy-alt";
    server->serverVersionText = "15.4";
    server->setServerVersionNumber(150004);

    readWrite()->saveInfo(server, "0");

    const std::string file = TempDir::read(connFile());
    for (const std::string secret : {"conn-Secret-1", "ssh-Phrase-2", "http-Word-3", "ssl-Key-4"}) {
        EXPECT_EQ(file.find(secret), std::string::npos) << secret;
        EXPECT_EQ(file.find(security->encryptText(secret)), std::string::npos) << secret;
    }
    const COPlistValue data = connData();
    const COPlistValue& record = *localRecords(data)->member("dev");
    EXPECT_EQ(*record.member("port"), COPlistValue("5432"));
    EXPECT_EQ(*record.member("serviceprovider"), COPlistValue("3"));
    EXPECT_EQ(*record.member("timeout"), COPlistValue(90));
    EXPECT_EQ(*record.member("autoconnect"), COPlistValue(1));
    EXPECT_EQ(keychain("conn", "0", "dev", "alice"), "conn-Secret-1");
    EXPECT_EQ(keychain("ssh", "", "dev", "bob"), "ssh-Phrase-2");
    EXPECT_EQ(keychain("httptunnel", "", "dev", "carol"), "http-Word-3");
    EXPECT_EQ(keychain("ssl", "", "dev", ""), "ssl-Key-4");

    CMContext reloaded;
    readWrite()->loadInfos(reloaded.getLocalProject(), "0");
    ASSERT_EQ(reloaded.getLocalProject()->getHolders()->count(), 1u);
    CMServer_PGSQL* loaded = loadedServer(*reloaded.getLocalProject(), 0);
    const CMServerSettings_PGSQL& back = *loaded->getSettings();
    EXPECT_EQ(loaded->name, "dev");
    EXPECT_EQ(back.getHost(), "db1");
    EXPECT_EQ(back.getPort(), 5432);
    EXPECT_EQ(back.getUserName(), "alice");
    EXPECT_EQ(clear(back.getPassword()), "conn-Secret-1");
    EXPECT_TRUE(back.isKeepAlive());
    EXPECT_EQ(back.getKeepAliveInterval(), 90);
    EXPECT_TRUE(back.isAutoConnect());
    EXPECT_EQ(back.getDefaultDatabase(), "sales");
    EXPECT_EQ(back.getSessionLimit(), 7u);
    EXPECT_EQ(back.serviceProvider, 3);
    EXPECT_EQ(back.clientDriverEncoding, "LATIN1");
    EXPECT_EQ(back.clientEncoding, 1252);
    EXPECT_EQ(back.getSavePath(), "/settings/dev");
    EXPECT_EQ(const_cast<CMServerSettings_PGSQL&>(back).getSavePathRecord()->getBookmarkLength(), 3);
    ASSERT_EQ(const_cast<CMServerSettings_PGSQL&>(back).getCustomDbList()->count(), 2u);
    EXPECT_EQ(const_cast<CMServerSettings_PGSQL&>(back).getCustomDbList()->at(0)->name, "b");
    EXPECT_TRUE(const_cast<CMServerSettings_PGSQL&>(back).getCustomDbList()->at(0)->autoOpen);
    EXPECT_FALSE(const_cast<CMServerSettings_PGSQL&>(back).getCustomDbList()->at(1)->autoOpen);
    EXPECT_TRUE(back.useSshTunnel);
    EXPECT_EQ(back.getSshTunnel()->host, "jump");
    EXPECT_EQ(back.getSshTunnel()->port, 2222u);
    EXPECT_EQ(back.getSshTunnel()->authenticationMethod, CMConnSSHTunnel::AuthPublicKey);
    EXPECT_EQ(clear(back.getSshTunnel()->passphrase), "ssh-Phrase-2");
    EXPECT_EQ(back.getSshTunnel()->privateKey.getPath(), "/keys/id");
    EXPECT_TRUE(back.getSshTunnel()->compress);
    EXPECT_TRUE(back.useHttpTunnel);
    EXPECT_EQ(back.getHttpTunnel()->url, "https://tunnel.example/t.php");
    EXPECT_EQ(back.getHttpTunnel()->userName, "carol");
    EXPECT_EQ(clear(back.getHttpTunnel()->password), "http-Word-3");
    EXPECT_TRUE(back.getHttpTunnel()->encodeBase64);
    EXPECT_TRUE(back.useSsl);
    EXPECT_TRUE(back.getSsl()->verifyCA);
    EXPECT_EQ(back.getSsl()->mode, "verify-full");
    EXPECT_EQ(back.getSsl()->cipher, "HIGH");
    EXPECT_EQ(clear(back.getSsl()->clientKeyPassPhrase), "ssl-Key-4");
    EXPECT_EQ(back.getSsl()->clientKey.getPath(), "/c/key.pem");
    EXPECT_EQ(back.getSsl()->caCertificate.getPath(), "/c/ca.pem");
    EXPECT_EQ(loaded->connectionId, "cid");
    EXPECT_FALSE(loaded->syncUserName);
    EXPECT_EQ(loaded->text37, "proxy-alt");
    EXPECT_EQ(loaded->serverVersionText, "15.4");
    EXPECT_EQ(loaded->getServerVersionNumber(), 150004u);
}

TEST_F(ServerRecordsTest, SwitchedOffGroupsAndKeepAliveAreNotStored) {
    CMServer_PGSQL* server = addServer(context.getLocalProject(), "dev");
    server->getSettings()->getSshTunnel()->host = "typed-but-off";
    server->getSettings()->getSsl()->saveClientKeyPassPhrase = false;
    server->getSettings()->getSsl()->clientKeyPassPhrase = security->encryptText("lost");
    readWrite()->saveInfo(server, "0");
    const COPlistValue data = connData();
    const COPlistValue& record = *localRecords(data)->member("dev");
    EXPECT_EQ(*record.member("usetunnel"), COPlistValue(false));
    EXPECT_EQ(record.member("ssh_param"), nullptr);
    EXPECT_EQ(record.member("ssl_param"), nullptr);
    EXPECT_EQ(record.member("timeout"), nullptr);

    CMContext reloaded;
    readWrite()->loadInfos(reloaded.getLocalProject(), "0");
    const CMServerSettings_PGSQL& back = *loadedServer(*reloaded.getLocalProject(), 0)->getSettings();
    EXPECT_FALSE(back.isKeepAlive());
    EXPECT_EQ(back.getKeepAliveInterval(), 240);
    EXPECT_EQ(back.getSshTunnel()->host, "");
    EXPECT_EQ(clear(back.getSsl()->clientKeyPassPhrase), "");
}

// One record as the file may hold it, and what the loaded connection shows.
struct AbsentKeysCase {
    const char* description;
    COPlistValue record;
    std::function<void(const CMServer_PGSQL&, const std::string& clearConnPassword,
                       const std::string& clearHttpPassword)>
        check;
};

class AbsentKeysTest : public ServerRecordsTest, public ::testing::WithParamInterface<int> {};

COPlistValue recordOf(std::initializer_list<std::pair<const std::string, COPlistValue>> members) {
    return COPlistValue(COPlistValue::Dictionary(members));
}

const std::vector<AbsentKeysCase>& absentKeysCases() {
    static const std::vector<AbsentKeysCase> cases = {
        {"only host: the defaults, and the conn item is asked for",
         recordOf({{"host", "h"}}),
         [](const CMServer_PGSQL& server, const std::string& conn, const std::string&) {
             const CMServerSettings_PGSQL& settings = *server.getSettings();
             EXPECT_EQ(settings.getPort(), 5432);
             EXPECT_EQ(settings.getUserName(), "postgres");
             EXPECT_EQ(settings.getDefaultDatabase(), "postgres");
             EXPECT_EQ(settings.clientEncoding, 65001);
             EXPECT_FALSE(settings.isKeepAlive());
             EXPECT_TRUE(settings.isSavePassword());
             EXPECT_EQ(conn, "stored-conn");
         }},
        {"save-password off: no conn item",
         recordOf({{"host", "h"}, {"savepassword", false}}),
         [](const CMServer_PGSQL&, const std::string& conn, const std::string&) { EXPECT_EQ(conn, ""); }},
        {"no ssh_param: port 0, password type, save flag off",
         recordOf({{"host", "h"}, {"usetunnel", true}}),
         [](const CMServer_PGSQL& server, const std::string&, const std::string&) {
             const CMConnSSHTunnel& ssh = *server.getSettings()->getSshTunnel();
             EXPECT_TRUE(server.getSettings()->useSshTunnel);
             EXPECT_EQ(ssh.port, 0u);
             EXPECT_EQ(ssh.authenticationMethod, 0);
             EXPECT_FALSE(ssh.savePassword);
             EXPECT_EQ(ssh.password, "");
         }},
        {"http_param with savepassword false still gets the httptunnel item",
         recordOf({{"host", "h"},
                   {"usehttptunnel", true},
                   {"http_param", recordOf({{"username", "web"}, {"savepassword", false}})}}),
         [](const CMServer_PGSQL& server, const std::string&, const std::string& http) {
             EXPECT_FALSE(server.getSettings()->getHttpTunnel()->savePassword);
             EXPECT_EQ(http, "stored-http");
         }},
        {"numbers as text and flags as numbers",
         recordOf({{"host", "h"}, {"port", "6543"}, {"autoconnect", 1}, {"usecustomdblist", COPlistValue(true)}}),
         [](const CMServer_PGSQL& server, const std::string&, const std::string&) {
             EXPECT_EQ(server.getSettings()->getPort(), 6543);
             EXPECT_TRUE(server.getSettings()->isAutoConnect());
             EXPECT_TRUE(server.getSettings()->isUseCustomDbList());
         }},
        {"an old record's pem pass phrase is kept without the ssl item",
         recordOf({{"host", "h"}, {"ssl_param", recordOf({{"pemclientkeypassword", "ABCD"}})}}),
         [](const CMServer_PGSQL& server, const std::string&, const std::string&) {
             EXPECT_EQ(server.getSettings()->getSsl()->clientKeyPassPhrase, "ABCD");
         }},
    };
    return cases;
}

TEST_P(AbsentKeysTest, LoadsWithTheValuesOfANewConnection) {
    const AbsentKeysCase& row = absentKeysCases()[static_cast<std::size_t>(GetParam())];
    SCOPED_TRACE(row.description);
    storeKeychain("stored-conn", "conn", "0", "c", "postgres");
    storeKeychain("stored-http", "httptunnel", "", "c", "web");
    COPlistValue data = COPlistValue::dictionary();
    data.memberDictionary("0").memberDictionary("0").memberDictionary("PostgreSQL").setMember("c", row.record);
    writeConnData(data);
    readWrite()->loadInfos(context.getLocalProject(), "0");
    ASSERT_EQ(context.getLocalProject()->getHolders()->count(), 1u);
    const CMServer_PGSQL& server = *loadedServer(*context.getLocalProject(), 0);
    row.check(server, clear(server.getSettings()->getPassword()),
              clear(server.getSettings()->getHttpTunnel()->password));
}

INSTANTIATE_TEST_SUITE_P(Records, AbsentKeysTest, ::testing::Range(0, static_cast<int>(absentKeysCases().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "case" + std::to_string(info.param);
                         });

TEST_F(ServerRecordsTest, RecordsWithoutHostOrWithWrongTypesAreSkippedAndTheOthersLoad) {
    COPlistValue data = COPlistValue::dictionary();
    COPlistValue& records = data.memberDictionary("0").memberDictionary("0").memberDictionary("PostgreSQL");
    records.setMember("good", recordOf({{"host", "h"}}));
    records.setMember("nohost", recordOf({{"port", "5432"}}));
    records.setMember("hostnumber", recordOf({{"host", 12}}));
    records.setMember("portword", recordOf({{"host", "h"}, {"port", "five"}}));
    records.setMember("portoverflow", recordOf({{"host", "h"}, {"port", COPlistValue(std::int64_t{1} << 40)}}));
    records.setMember("sshlist", recordOf({{"host", "h"}, {"ssh_param", COPlistValue(COPlistValue::Array{})}}));
    records.setMember("notadictionary", COPlistValue("text"));
    writeConnData(data);

    ::testing::internal::CaptureStdout();
    readWrite()->loadInfos(context.getLocalProject(), "0");
    const std::string printed = ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(context.getLocalProject()->getHolders()->count(), 1u);
    EXPECT_EQ(context.getLocalProject()->getHolders()->at(0)->name, "good");
    for (const char* name : {"nohost", "hostnumber", "portword", "portoverflow", "sshlist", "notadictionary"}) {
        EXPECT_NE(printed.find(std::string("Error: Failed to read server info of ") + name + "\n"), std::string::npos)
            << name;
    }
}

TEST_F(ServerRecordsTest, APasswordThatDoesNotDecipherLeavesTheKeychainItemAsItWas) {
    storeKeychain("kept", "conn", "0", "dev", "postgres");
    CMServer_PGSQL* server = addServer(context.getLocalProject(), "dev");
    server->getSettings()->setPassword("0011NOTHEX");
    readWrite()->saveInfo(server, "0");
    EXPECT_EQ(keychain("conn", "0", "dev", "postgres"), "kept");

    // An emptied password is a real change and is stored.
    server->getSettings()->setPassword(security->encryptText(""));
    readWrite()->saveInfo(server, "0");
    EXPECT_EQ(keychain("conn", "0", "dev", "postgres"), "");
}

TEST_F(ServerRecordsTest, WithoutKeychainHooksPasswordsAreEmptyAndNothingIsWritten) {
    storeKeychain("kept", "conn", "0", "dev", "postgres");
    const STBridgeCallbacks full = CSBridgeCallbacks::current();
    CSBridgeCallbacks::setKeyChainCallbacks({}, {});
    CMServer_PGSQL* server = addServer(context.getLocalProject(), "dev");
    server->getSettings()->setPassword(security->encryptText("new"));
    readWrite()->saveInfo(server, "0");
    CMContext reloaded;
    readWrite()->loadInfos(reloaded.getLocalProject(), "0");
    ASSERT_EQ(reloaded.getLocalProject()->getHolders()->count(), 1u);
    EXPECT_EQ(clear(loadedServer(*reloaded.getLocalProject(), 0)->getSettings()->getPassword()), "");
    CSBridgeCallbacks::install(full);
    EXPECT_EQ(keychain("conn", "0", "dev", "postgres"), "kept");
}

TEST_F(ServerRecordsTest, RecordsOfOtherDatabaseTypesSurviveEveryStore) {
    COPlistValue data = COPlistValue::dictionary();
    const COPlistValue other = recordOf({{"host", "mysql-host"}});
    data.memberDictionary("0").memberDictionary("0").memberDictionary("MySQL").setMember("m", other);
    writeConnData(data);
    CMServer_PGSQL* server = addServer(context.getLocalProject(), "dev");
    auto store = readWrite();
    store->saveInfo(server, "0");
    store->saveVersionInfo(server, "0");
    store->renameInfo(server, "0", "dev2");
    server->name = "dev2";
    store->deleteInfo(server, "0");
    const COPlistValue after = connData();
    EXPECT_EQ(*after.member("0")->member("0")->member("MySQL")->member("m"), other);
    CMContext reloaded;
    readWrite()->loadInfos(reloaded.getLocalProject(), "0");
    EXPECT_EQ(reloaded.getLocalProject()->getHolders()->count(), 0u);
}

TEST_F(ServerRecordsTest, RenamesOntoTheSameNameOrOfAMissingRecordLoseNothing) {
    CMServer_PGSQL* a = addServer(context.getLocalProject(), "a");
    CMServer_PGSQL* b = addServer(context.getLocalProject(), "b");
    readWrite()->saveInfo(a, "0");
    readWrite()->saveInfo(b, "0");
    readWrite()->renameInfo(a, "0", "a");
    CMServer_PGSQL* ghost = addServer(context.getLocalProject(), "ghost");
    readWrite()->renameInfo(ghost, "0", "b");
    const COPlistValue data = connData();
    EXPECT_NE(localRecords(data)->member("a"), nullptr);
    EXPECT_NE(localRecords(data)->member("b"), nullptr);
    EXPECT_EQ(localRecords(data)->member("ghost"), nullptr);

    readWrite()->renameInfo(a, "0", "b");
    const COPlistValue renamed = connData();
    EXPECT_EQ(localRecords(renamed)->member("a"), nullptr);
    EXPECT_NE(localRecords(renamed)->member("b"), nullptr);
}

TEST_F(ServerRecordsTest, AVersionStoreOfAConnectionWithoutRecordIsSkippedOnLoad) {
    CMServer_PGSQL* server = addServer(context.getLocalProject(), "v");
    server->serverVersionText = "16.1";
    readWrite()->saveVersionInfo(server, "0");
    const COPlistValue data = connData();
    EXPECT_EQ(localRecords(data)->member("v")->asDictionary()->size(), 2u);
    CMContext reloaded;
    ::testing::internal::CaptureStdout();
    readWrite()->loadInfos(reloaded.getLocalProject(), "0");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Error: Failed to read server info of v\n");
}

TEST_F(ServerRecordsTest, RenamesDeletesAndVersionsMadeDuringABatchAreKeptByItsWrite) {
    CMServer_PGSQL* keep = addServer(context.getLocalProject(), "keep");
    CMServer_PGSQL* old = addServer(context.getLocalProject(), "old");
    CMServer_PGSQL* gone = addServer(context.getLocalProject(), "gone");
    auto first = readWrite();
    for (CMServer* server : {static_cast<CMServer*>(keep), static_cast<CMServer*>(old), static_cast<CMServer*>(gone)}) {
        first->saveInfo(server, "0");
    }
    CMServer_PGSQL* added = addServer(context.getLocalProject(), "added");

    std::unique_ptr<ICSSaveLoadContext> saved(CSAppFactory::instance()->getSaveLoadContextFactory()->create());
    saved->startBatch();
    saved->saveServer(keep);
    saved->saveServer(added);
    saved->renameServer(old, "new");
    old->name = "new";
    saved->removeServer(gone);
    keep->serverVersionText = "15.2";
    saved->saveServerVersion(keep);
    saved->finishBatch();

    const COPlistValue data = connData();
    const COPlistValue& records = *localRecords(data);
    EXPECT_NE(records.member("keep"), nullptr);
    EXPECT_NE(records.member("added"), nullptr);
    EXPECT_NE(records.member("new"), nullptr);
    EXPECT_EQ(records.member("old"), nullptr);
    EXPECT_EQ(records.member("gone"), nullptr);
    EXPECT_EQ(*records.member("keep")->member("ServerVersionStr"), COPlistValue("15.2"));
}

TEST_F(ServerRecordsTest, StoresFromManyThreadsAtOnceAllArrive) {
    // Reads that take a moment widen the gap between each store's read and its write.
    STBridgeCallbacks slow = CSBridgeCallbacks::current();
    auto read = slow.readConnectionData;
    slow.readConnectionData = [read](COPlistValue& data) {
        const bool found = read(data);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return found;
    };
    CSBridgeCallbacks::install(slow);
    std::vector<CMServer_PGSQL*> servers;
    for (int i = 0; i < 8; ++i) servers.push_back(addServer(context.getLocalProject(), "s" + std::to_string(i)));
    std::vector<std::thread> threads;
    for (CMServer_PGSQL* server : servers) {
        threads.emplace_back([this, server] {
            auto store = readWrite();
            for (int round = 0; round < 3; ++round) store->saveInfo(server, "0");
        });
    }
    for (std::thread& thread : threads) thread.join();
    const COPlistValue data = connData();
    EXPECT_EQ(localRecords(data)->asDictionary()->size(), servers.size());
}

}  // namespace
}  // namespace corelline::test
