// Keychain identities: the service texts by kind, the accounts that tell items apart, and round trips through the
// store.
#include <gtest/gtest.h>

#include <ostream>
#include <sys/stat.h>

#include "bridge/settings/tests/SettingsEnvironment.h"
#include "platform/keychain/Keychain.h"

namespace corelline::test {
namespace {

struct Identity {
    const char* name;
    std::uint32_t keyType;
    const char* service;
    friend void PrintTo(const Identity& c, std::ostream* out) { *out << c.name; }
};

class KeychainIdentityTest : public ::testing::TestWithParam<Identity> {};

TEST_P(KeychainIdentityTest, ServiceTextOfTheKind) {
    KORKeyChainData data = KORKeyChainData::keyChainDataWithUserID("local", "local", "prod", "PostgreSQL");
    data.keyType = GetParam().keyType;
    EXPECT_EQ(KORKeyChainStore::serviceText(data), GetParam().service);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, KeychainIdentityTest,
    ::testing::Values(
        Identity{"connection", 0, "com.dolva.Divurur.conn {Conn:PostgreSQL; Db:prod; UserID:local; ProjectID:local}"},
        Identity{"ssh", 1, "com.dolva.Divurur.conn.ssh {Conn:PostgreSQL; Db:prod; UserID:local; ProjectID:local}"},
        Identity{"http", 2,
                 "com.dolva.Divurur.conn.httptunnel {Conn:PostgreSQL; Db:prod; UserID:local; ProjectID:local}"},
        Identity{"encrypt", 3,
                 "com.dolva.Divurur.conn.encrypt {Conn:PostgreSQL; Db:prod; UserID:local; ProjectID:local}"},
        Identity{"attached", 4,
                 "com.dolva.Divurur.conn.attach {Conn:PostgreSQL; Db:prod; UserID:local; ProjectID:local}"},
        Identity{"ssl", 5, "com.dolva.Divurur.conn.ssl {Conn:PostgreSQL; Db:prod; UserID:local; ProjectID:local}"},
        Identity{"unknown", 7, "com.dolva.Divurur.conn {Conn:PostgreSQL; Db:prod; UserID:local; ProjectID:local}"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeychainRecord, NewAndMadeRecords) {
    const KORKeyChainData fresh;
    EXPECT_FALSE(fresh.userID.has_value());
    EXPECT_EQ(fresh.keyType, 0u);
    const std::string account = "alice";
    const KORKeyChainData made = KORKeyChainData::keyChainDataWithUserID("5", "7", "c", "PostgreSQL", &account);
    EXPECT_EQ(made.account, "alice");
    EXPECT_EQ(made.password, "");
    const COPlistValue identity = KORKeyChainStore::searchDictionaryWithData(made);
    EXPECT_EQ(identity.member("account")->getString(), "alice");
    EXPECT_EQ(identity.member("generic")->getString().rfind("divurur_ident_", 0), 0u);
    EXPECT_EQ(identity.member("generic")->getString().size(), 14u + 32u);
}

class KeychainStoreTest : public SettingsTest {};

TEST_F(KeychainStoreTest, AccountsTellItemsApartAndFailedSavesAreShownWithoutWaiting) {
    KORKeyChainStore& store = KORKeyChainStore::defaultKeyChainStore();
    KORKeyChainData login = KORKeyChainData::keyChainDataWithUserID("local", "local", "prod", "PostgreSQL");
    login.account = "alice";
    login.password = "p\xc3\xa4ss";
    KORKeyChainData other = login;
    other.account = "";
    other.password = "phrase";
    ASSERT_TRUE(store.storePasswordWithData(login));
    ASSERT_TRUE(store.storePasswordWithData(other));
    KORKeyChainData read = login;
    read.password.clear();
    store.readPasswordIntoData(read);
    EXPECT_EQ(read.password, "p\xc3\xa4ss");
    read.account = "";
    store.readPasswordIntoData(read);
    EXPECT_EQ(read.password, "phrase");
    KORKeyChainData never = KORKeyChainData::keyChainDataWithUserID("local", "local", "none", "PostgreSQL");
    store.readPasswordIntoData(never);
    EXPECT_EQ(never.password, "");

    store.deleteKeychainWithData(login);
    EXPECT_EQ(store.searchMatchingKeychainWithData(login), std::nullopt);

    // A settings folder that cannot be made: the save fails, an alert waits for the main thread, false at once.
    tmp.write("blocker", "x");
    KORKeyChainStore blocked(std::make_unique<CSKeychain>(tmp.file("blocker/Settings"), "id", false));
    EXPECT_FALSE(blocked.updatePasswordWithData(login));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Error");
    EXPECT_EQ(shown[0].text, "Failed to save password\nError code: " + std::to_string(ENOTDIR));
    EXPECT_TRUE(modal.empty());
}

}  // namespace
}  // namespace corelline::test
