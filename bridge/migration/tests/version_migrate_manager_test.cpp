// The settings migration manager: version numbers, the record in info.plist, and what runs for each state of the
// disk.
#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>

#include "bridge/migration/VersionMigrateManager.h"
#include "bridge/migration/VersionMigrateTask_120000.h"
#include "bridge/settings/tests/SettingsEnvironment.h"
#include "platform/plist/PlistFile.h"

namespace corelline::test {
namespace {

TEST(VersionNumber, FromTheShortVersionString) {
    EXPECT_EQ(versionNumberFromString("12.0"), 120000);
    EXPECT_EQ(versionNumberFromString("12.1.3"), 120103);
    EXPECT_EQ(versionNumberFromString("12.0.1"), 120001);
    EXPECT_EQ(versionNumberFromString("12.x.3.9"), 120003);
    EXPECT_EQ(versionNumberFromString(""), 0);
}

// An information source with the versions a case gives and the real tables.
class FixedInfo : public VersionMigrateDefaultInfo {
public:
    FixedInfo(std::int64_t current, std::int64_t app) : current_(current), app_(app) {}
    std::int64_t appVersion() override { return app_; }
    std::int64_t currentSettingsVersion() override { return current_; }

private:
    std::int64_t current_, app_;
};

class MigrateManagerTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        VersionMigrateTask_120000::setLegacyStoreSettings(std::nullopt);
    }
    void TearDown() override {
        VersionMigrateManager::defaultManager().setInfoSource(nullptr);
        SettingsTest::TearDown();
    }
    std::string info() const { return productLine() + "/info.plist"; }
    COPlistValue appInfo() {
        COPlistValue value;
        EXPECT_FALSE(readPlistFile(info(), value));
        return value.member("appinfo") != nullptr ? *value.member("appinfo") : COPlistValue();
    }
    void writeInfo(const COPlistValue& appinfo) {
        std::filesystem::create_directories(productLine());
        ASSERT_FALSE(writePlistFile(info(), COPlistValue(COPlistValue::Dictionary{{"appinfo", appinfo}})));
    }
    void run(std::int64_t current, std::int64_t app = 120000) {
        VersionMigrateManager& manager = VersionMigrateManager::defaultManager();
        manager.setInfoSource(std::make_shared<FixedInfo>(current, app));
        manager.tryMigrate();
    }
    static COPlistValue revisions(std::initializer_list<std::pair<const std::string, COPlistValue>> entries) {
        return COPlistValue(COPlistValue::Dictionary(entries));
    }
    static COPlistValue n(std::int64_t value) { return COPlistValue(value); }
};

TEST_F(MigrateManagerTest, SettingsVersionOnDisk) {
    EXPECT_EQ(VersionMigrateDefaultInfo::detectCurrentSettingsVersion(), -1);  // no company folder
    std::filesystem::create_directories(applicationCompanyFolder());
    EXPECT_EQ(VersionMigrateDefaultInfo::detectCurrentSettingsVersion(), 0);
    std::filesystem::create_directories(productLine());
    EXPECT_EQ(VersionMigrateDefaultInfo::detectCurrentSettingsVersion(), -1);  // no recorded version
    writeInfo(COPlistValue(COPlistValue::Dictionary{{"appversion", n(110000)}}));
    EXPECT_EQ(VersionMigrateDefaultInfo::detectCurrentSettingsVersion(), 110000);
    writeInfo(COPlistValue(COPlistValue::Dictionary{{"appversion", n(110000)}, {"migrateappversion", n(120000)}}));
    EXPECT_EQ(VersionMigrateDefaultInfo::detectCurrentSettingsVersion(), 120000);
    EXPECT_EQ(VersionMigrateDefaultInfo::detectAppVersion(), 120000);
}

TEST_F(MigrateManagerTest, FirstInstallationRecordsTheVersionAndDoesNothingElse) {
    run(-1);
    EXPECT_EQ(appInfo(), COPlistValue(COPlistValue::Dictionary{{"migrateappversion", n(120000)},
                                                               {"migraterevision", COPlistValue::dictionary()}}));
    EXPECT_TRUE(modal.empty());
    EXPECT_FALSE(std::filesystem::exists(common()));  // no task, no folder creation
}

TEST_F(MigrateManagerTest, CancelRunsNoTaskAndIsNotAskedAgain) {
    std::filesystem::create_directories(applicationCompanyFolder());
    answer = 1;  // "Cancel"
    run(0);
    ASSERT_EQ(modal.size(), 1u);
    EXPECT_EQ(modal[0].title, "Import Settings to New Divurur Corelline for PostgreSQL?");
    EXPECT_EQ(modal[0].text, "App Version: 12.0");
    EXPECT_EQ(modal[0].buttons, (std::vector<std::string>{"Import", "Cancel"}));
    EXPECT_FALSE(std::filesystem::exists(common() + "/conn.plist"));
    EXPECT_TRUE(std::filesystem::is_directory(applicationSupportFolder()));
    run(VersionMigrateDefaultInfo::detectCurrentSettingsVersion());
    EXPECT_EQ(modal.size(), 1u);
}

TEST_F(MigrateManagerTest, ImportRunsTheTaskAndRecordsItsRevision) {
    std::filesystem::create_directories(applicationCompanyFolder());
    answer = 0;  // "Import"
    run(0);
    EXPECT_TRUE(std::filesystem::exists(common() + "/conn.plist"));
    EXPECT_EQ(*appInfo().member("migraterevision"), revisions({{"120000", n(3)}}));
    EXPECT_EQ(appInfo().member("migrateappversion")->getInteger(), 120000);
    // The property-list manager is made after the migration, so what it saves at exit holds the new record.
    ASSERT_FALSE(PlistManager::defaultManager().saveInfoPlist());
    EXPECT_EQ(*appInfo().member("migraterevision"), revisions({{"120000", n(3)}}));
    for (const auto& entry : std::filesystem::directory_iterator(common())) {
        EXPECT_EQ(entry.path().filename().string().rfind("conn-", 0), std::string::npos);
    }
}

struct PatchCase {
    const char* name;
    COPlistValue appinfo;
    bool patched;
    COPlistValue revisionsAfter;
    friend void PrintTo(const PatchCase& c, std::ostream* out) { *out << c.name; }
};

class PatchSelectionTest : public MigrateManagerTest, public ::testing::WithParamInterface<PatchCase> {};

TEST_P(PatchSelectionTest, PatchesAreChosenByTheRecordedRevision) {
    const PatchCase& c = GetParam();
    writeInfo(c.appinfo);
    std::filesystem::create_directories(common());
    ASSERT_FALSE(writePlistFile(common() + "/conn.plist", COPlistValue::dictionary()));
    run(120000);
    bool backup = false;
    for (const auto& entry : std::filesystem::directory_iterator(common())) {
        backup = backup || entry.path().filename().string().rfind("conn-", 0) == 0;
    }
    EXPECT_EQ(backup, c.patched);
    EXPECT_EQ(*appInfo().member("migraterevision"), c.revisionsAfter);
    EXPECT_EQ(appInfo().member("appversion"), nullptr);
    EXPECT_EQ(appInfo().member("migrateappversion")->getInteger(), 120000);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PatchSelectionTest,
    ::testing::Values(
        PatchCase{"earlierBuild", COPlistValue(COPlistValue::Dictionary{{"appversion", COPlistValue(std::int64_t{120000})}}),
                  true, COPlistValue(COPlistValue::Dictionary{{"120000", COPlistValue(std::int64_t{1})}})},
        PatchCase{"brokenOffAtZero",
                  COPlistValue(COPlistValue::Dictionary{
                      {"migrateappversion", COPlistValue(std::int64_t{120000})},
                      {"migraterevision", COPlistValue(COPlistValue::Dictionary{{"120000", COPlistValue(std::int64_t{0})}})}}),
                  true, COPlistValue(COPlistValue::Dictionary{{"120000", COPlistValue(std::int64_t{1})}})},
        PatchCase{"alreadyImported",
                  COPlistValue(COPlistValue::Dictionary{
                      {"migrateappversion", COPlistValue(std::int64_t{120000})},
                      {"migraterevision", COPlistValue(COPlistValue::Dictionary{{"120000", COPlistValue(std::int64_t{3})}})}}),
                  false, COPlistValue(COPlistValue::Dictionary{{"120000", COPlistValue(std::int64_t{3})}})},
        PatchCase{"noRevisionForTheVersion",
                  COPlistValue(COPlistValue::Dictionary{{"migrateappversion", COPlistValue(std::int64_t{120000})},
                                                        {"migraterevision", COPlistValue::dictionary()}}),
                  false, COPlistValue::dictionary()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MigrateManagerTest, TaskSelectionAndTheImportQuestion) {
    VersionMigrateManager& manager = VersionMigrateManager::defaultManager();
    manager.setInfoSource(std::make_shared<FixedInfo>(0, 120001));
    EXPECT_EQ(manager.obtainMigrateTaskNamesWithCurrentVersion(0, 120001),
              std::vector<std::string>{"VersionMigrateTask_120000"});
    EXPECT_TRUE(manager.obtainMigrateTaskNamesWithCurrentVersion(120000, 120001).empty());
    EXPECT_TRUE(manager.obtainMigrateTaskNamesWithCurrentVersion(0, 110000).empty());
    EXPECT_TRUE(manager.needAskImportConfirmWithCurrentVersion(0));
    EXPECT_FALSE(manager.needAskImportConfirmWithCurrentVersion(120000));
}

TEST_F(MigrateManagerTest, RecordingNeverLowersAndALeftoverBackupKeepsTheOldRecord) {
    VersionMigrateManager& manager = VersionMigrateManager::defaultManager();
    manager.updateMigrateVersion(120000, 2);
    manager.updateMigrateVersion(110000, 1);
    manager.updateMigrateVersion(120000, 1);
    EXPECT_EQ(appInfo().member("migrateappversion")->getInteger(), 120000);
    EXPECT_EQ(*appInfo().member("migraterevision"), revisions({{"110000", n(1)}, {"120000", n(2)}}));

    const std::string before = TempDir::read(info());
    tmp.write("data/Halvenstrom Tamberlin/Divurur CC/Divurur for PostgreSQL/info.plist.bak", "leftover");
    manager.updateMigrateVersion(130000, 5);
    EXPECT_EQ(TempDir::read(info()), before);
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("error when copying backup at <" + info() + ">"), std::string::npos);
}

}  // namespace
}  // namespace corelline::test
