// The engine callbacks that CCCore installs: private copies of the property lists, saves from many threads,
// keychain identities, the cloud account with its ticket in the keychain, and translations cut to the buffer.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <thread>

#include "bridge/CCCore.h"
#include "bridge/settings/tests/SettingsEnvironment.h"
#include "engine/runtime/CSBridgeCallbacks.h"
#include "platform/plist/PlistFile.h"

namespace corelline::test {
namespace {

class CCCoreTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        CCCore::initializeCallback();
        callbacks = CSBridgeCallbacks::current();
    }
    void TearDown() override {
        CSBridgeCallbacks::install({});
        SettingsTest::TearDown();
    }
    COPlistValue infoFile() {
        COPlistValue value;
        EXPECT_FALSE(readPlistFile(productLine() + "/info.plist", value));
        return value;
    }
    STBridgeCallbacks callbacks;
};

TEST_F(CCCoreTest, EverySlotIsFilledOnce) {
    CSBridgeCallbacks::install({});
    CCCore::initialize();
    CCCore::initialize();
    const STBridgeCallbacks all = CSBridgeCallbacks::current();
    EXPECT_TRUE(all.keyChainLoad && all.keyChainSave && all.readConnectionData && all.writeConnectionData &&
                all.readInfoData && all.writeInfoData && all.cloudDeviceData && all.cloudAccountDataLoad &&
                all.cloudAccountDataSave && all.cloudAccountDataClear && all.cloudAskUserAction && all.cloudAccount &&
                all.cloudLocalize && all.applicationSupportFolder && all.applicationSupportProductLineFolder &&
                all.readScheduleData && all.writeScheduleData && all.sshFolder && all.localize);
    EXPECT_EQ(all.applicationSupportFolder(), common());
    EXPECT_EQ(all.sshFolder(), "");
}

TEST_F(CCCoreTest, LoadsArePrivateCopiesAndUnknownSectionsGiveNothing) {
    COPlistValue first, second;
    ASSERT_TRUE(callbacks.readInfoData("favorites", first));
    ASSERT_TRUE(callbacks.readInfoData("favorites", second));
    first.setMember("0", COPlistValue("changed"));
    EXPECT_EQ(second, COPlistValue::dictionary());
    COPlistValue again;
    callbacks.readInfoData("favorites", again);
    EXPECT_EQ(again, COPlistValue::dictionary());

    COPlistValue none("untouched");
    EXPECT_FALSE(callbacks.readInfoData("Favorites", none));
    EXPECT_EQ(none, COPlistValue("untouched"));
    callbacks.writeInfoData("recents", COPlistValue(COPlistValue::Dictionary{{"0", COPlistValue("r")}}));
    const COPlistValue before = infoFile();
    callbacks.writeInfoData("Favorites", COPlistValue(COPlistValue::Dictionary{{"x", COPlistValue("y")}}));
    EXPECT_EQ(infoFile(), before);  // rewritten, with the same contents

    COPlistValue conn;
    ASSERT_TRUE(callbacks.readConnectionData(conn));
    conn.setMember("0", COPlistValue::dictionary());
    callbacks.writeConnectionData(conn);
    COPlistValue connFile;
    ASSERT_FALSE(readPlistFile(common() + "/conn.plist", connFile));
    EXPECT_EQ(connFile, conn);
    COPlistValue schedules;
    ASSERT_TRUE(callbacks.readScheduleData(schedules));
    schedules.setMember("Jobs", COPlistValue::dictionary());
    callbacks.writeScheduleData(schedules);
    EXPECT_TRUE(std::filesystem::exists(productLine() + "/schedule.plist"));
}

TEST_F(CCCoreTest, EightThreadsSavingDifferentSectionsLoseNothing) {
    const std::vector<std::string> sections = {"appinfo",  "continues", "favorites",    "recents",
                                               "startups", "autosaves", "ksylogindata", "servermonitor"};
    std::vector<std::thread> threads;
    for (const std::string& section : sections) {
        threads.emplace_back([&, section] {
            for (int n = 0; n < 15; ++n) {
                COPlistValue value;
                callbacks.readInfoData(section, value);
                value.setMember("n", COPlistValue(std::int64_t{n}));
                callbacks.writeInfoData(section, value);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    const COPlistValue file = infoFile();
    for (const std::string& section : sections) {
        ASSERT_NE(file.member(section), nullptr) << section;
        EXPECT_EQ(file.member(section)->member("n")->getInteger(), 14) << section;
    }
}

struct KindCase {
    const char* kind;
    std::uint32_t keyType;
};

TEST_F(CCCoreTest, KeychainKindsAndTheLocalSpace) {
    for (const KindCase& c : {KindCase{"conn", 0}, KindCase{"ssl", KORKeyTypeSSL}, KindCase{"ssh", 1},
                              KindCase{"SSH", 0}, KindCase{"httptunnel", 2}, KindCase{"encrypt", 3},
                              KindCase{"attacheddb", 4}, KindCase{"other", 0}}) {
        EXPECT_EQ(CCCore::keyTypeForKind(c.kind), c.keyType) << c.kind;
    }
    // User "0" is the local space whatever the project.
    callbacks.keyChainSave("login \xe2\x82\xac", "conn", "0", "9", "prod", "PostgreSQL", "");
    callbacks.keyChainSave("key phrase", "ssl", "0", "9", "prod", "PostgreSQL", "");
    callbacks.keyChainSave("cloud", "conn", "5", "7", "prod", "PostgreSQL", "");
    std::string password;
    callbacks.keyChainLoad(password, "conn", "0", "anything", "prod", "PostgreSQL", "");
    EXPECT_EQ(password, "login \xe2\x82\xac");  // the key pass phrase never replaces the login password
    KORKeyChainData local = KORKeyChainData::keyChainDataWithUserID("local", "local", "prod", "PostgreSQL");
    local.keyType = KORKeyTypeSSL;
    EXPECT_EQ(KORKeyChainStore::defaultKeyChainStore().searchMatchingKeychainWithData(local),
              std::optional<std::string>("key phrase"));
    password.clear();
    callbacks.keyChainLoad(password, "conn", "5", "7", "prod", "PostgreSQL", "");
    EXPECT_EQ(password, "cloud");
    password = "";
    callbacks.keyChainLoad(password, "ssh", "0", "0", "prod", "PostgreSQL", "");
    EXPECT_EQ(password, "");  // never stored
    struct stat info {};
    ASSERT_EQ(::stat((tmp.file("settings") + "/keychain.plist").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(CCCoreTest, CloudAccountKeepsItsTicketInTheKeychain) {
    std::string id = "";
    callbacks.cloudAccount(id);
    EXPECT_EQ(id, "");
    EXPECT_NE(PlistManager::defaultManager().infoDictionaryForKey("ksylogindata"), nullptr);

    callbacks.cloudAccountDataSave("divurursync",
                                   COPlistValue(COPlistValue::Dictionary{{"id", COPlistValue("42")},
                                                                         {"firstname", COPlistValue("Ada")},
                                                                         {"tgt", COPlistValue("TICKET")}}));
    const COPlistValue file = infoFile();
    EXPECT_EQ(file.member("ksylogindata")->member("id")->getString(), "42");
    EXPECT_EQ(file.member("ksylogindata")->member("tgt"), nullptr);
    EXPECT_EQ(TempDir::read(productLine() + "/info.plist").find("TICKET"), std::string::npos);
    COPlistValue account;
    ASSERT_TRUE(callbacks.cloudAccountDataLoad("divurursync", account));
    EXPECT_EQ(account.member("tgt")->getString(), "TICKET");
    callbacks.cloudAccount(id);
    EXPECT_EQ(id, "42");

    COPlistValue other;
    callbacks.cloudAccountDataLoad("other", other);
    EXPECT_EQ(other, COPlistValue::dictionary());
    callbacks.cloudAccountDataClear("divurursync");
    callbacks.cloudAccountDataLoad("divurursync", account);
    EXPECT_EQ(account.member("tgt"), nullptr);

    COPlistValue device;
    ASSERT_TRUE(callbacks.cloudDeviceData(device));
    EXPECT_EQ(device.member("deviceType")->getString(), "mac_desktop");
}

TEST_F(CCCoreTest, TranslationsAreCutAtACharacterBoundary) {
    std::string longTranslation;
    for (int n = 0; n < 600; ++n) longTranslation += "\xc3\xa9";  // 1200 bytes
    STInterfaceHooks hooks = CSInterfaceHooks::current();
    hooks.localizedString = [&](const std::string& table, const std::string& key) -> std::string {
        if (key == "long" && table == "Localizable_Misc") return longTranslation;
        if (key == "Hello" && table == "Localizable_DivururCloud") return "Bonjour";
        return "";
    };
    hooks.askUserAction = [](int, const std::string& message, const std::vector<int>& actions) {
        return message == "sync?" ? actions.back() : -1;
    };
    CSInterfaceHooks::install(hooks);
    char buffer[kLocalizeBufferSize] = {};
    callbacks.localize("long", buffer);
    EXPECT_EQ(std::string(buffer), longTranslation.substr(0, 1022));
    char cloud[kLocalizeBufferSize] = {};
    callbacks.cloudLocalize("Hello", cloud);
    EXPECT_STREQ(cloud, "Bonjour");
    char untranslated[kLocalizeBufferSize] = {};
    callbacks.localize("No translation", untranslated);
    EXPECT_STREQ(untranslated, "No translation");
    callbacks.localize(nullptr, untranslated);  // nothing to do, nothing written
    EXPECT_EQ(callbacks.cloudAskUserAction(1, "sync?", {3, 4}), 4);
}

}  // namespace
}  // namespace corelline::test
