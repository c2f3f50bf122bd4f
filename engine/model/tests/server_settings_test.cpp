// Connection settings records: typed member access of the entries and pairs, their copies, and the base answers
// of connection settings that replace nothing.
#include <gtest/gtest.h>

#include <memory>

#include "engine/model/CMKeyValuePair.h"
#include "engine/model/CMServerSettings.h"

namespace corelline::test {
namespace {

TEST(SettingsRecords, TypedReferencesByIdIgnoringTheIndex) {
    CMKeyValuePair pair;
    CMServerSettingsMemberEntry member;
    CMServerSettingsCustomDbEntry database;
    EXPECT_EQ(pair.getStringRef(0, 0), &pair.key);
    EXPECT_EQ(pair.getStringRef(1, 7), &pair.value);
    EXPECT_EQ(pair.getStringRef(2, 0), nullptr);
    EXPECT_EQ(pair.getBoolRef(0, 0), nullptr);
    EXPECT_EQ(*member.getUIntRef(1, -1), 27017u);
    EXPECT_EQ(member.getIntRef(1, -1), nullptr);
    EXPECT_EQ(member.getStringRef(0, 3), &member.hostName);
    EXPECT_EQ(member.getStringRef(1, 0), nullptr);
    EXPECT_EQ(database.getStringRef(0, 0), &database.name);
    EXPECT_EQ(database.getBoolRef(1, 0), &database.autoOpen);
    EXPECT_EQ(database.getBoolRef(0, 0), nullptr);
    EXPECT_EQ(database.getObjectRef(0, 0), nullptr);
}

TEST(SettingsRecords, CopiesCarryTheMembers) {
    CMServerSettingsCustomDbEntry database;
    database.name = "sales";
    database.autoOpen = true;
    std::unique_ptr<ICOCopy> viaInterface(static_cast<const ICOCopy&>(database).copy());
    auto* databaseCopy = dynamic_cast<CMServerSettingsCustomDbEntry*>(viaInterface.get());
    ASSERT_NE(databaseCopy, nullptr);
    EXPECT_EQ(databaseCopy->name, "sales");
    EXPECT_TRUE(databaseCopy->autoOpen);
    EXPECT_EQ(databaseCopy->getObjectType(), 432);

    CMServerSettingsMemberEntry member;
    member.hostName = "replica-2";
    member.port = 27018;
    std::unique_ptr<CMServerSettingsMemberEntry> memberCopy(member.copy());
    EXPECT_EQ(memberCopy->hostName, "replica-2");
    EXPECT_EQ(memberCopy->port, 27018u);
    EXPECT_EQ(memberCopy->getObjectType(), 431);

    CMKeyValuePair pair(999);  // a pair keeps the code it was made with
    pair.key = "fillfactor";
    pair.value = "70";
    std::unique_ptr<CMKeyValuePair> pairCopy(pair.copy());
    EXPECT_EQ(pairCopy->getObjectType(), 999);
    EXPECT_EQ(pairCopy->key, "fillfactor");
    EXPECT_EQ(pairCopy->value, "70");
    EXPECT_EQ(CMKeyValuePair().getObjectType(), 255);
}

// Settings of a kind that replaces none of the base's operations.
class BareSettings : public CMServerSettings {
public:
    BareSettings() : CMServerSettings(9) {}
    std::int32_t getServerType() const override { return 0; }
    BareSettings* clone() const override { return nullptr; }
    void clearSavePassword() override {}
};

TEST(SettingsRecords, BaseAnswersAndIgnoresWrites) {
    BareSettings settings;
    settings.setHost("db.example");
    settings.setPort(6543);
    settings.setPassword("secret");
    settings.setSavePath("/tmp/x");
    settings.setSavePassword(true);
    EXPECT_EQ(settings.getHost(), "");
    EXPECT_EQ(settings.getPort(), 0);
    EXPECT_EQ(settings.getPassword(), "");
    EXPECT_EQ(settings.getUserName(), "");
    EXPECT_EQ(settings.getSavePath(), "");
    EXPECT_FALSE(settings.isSavePassword());
    EXPECT_FALSE(settings.isAutoConnect() || settings.isKeepAlive() || settings.isUseCustomDbList());
    EXPECT_EQ(settings.getKeepAliveInterval(), 0);
    EXPECT_EQ(settings.getCustomDbList(), nullptr);
    ASSERT_NE(settings.getSavePathRecord(), nullptr);
    EXPECT_EQ(settings.getSessionLimit(), 0u);
}

}  // namespace
}  // namespace corelline::test
