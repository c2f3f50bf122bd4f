// The property-list files: first run, saves refused while a backup copy waits, the restore at start-up, damaged
// files, crashes after each save step, and two processes saving the same file.
#include <gtest/gtest.h>

#include <ostream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "bridge/settings/tests/SettingsEnvironment.h"
#include "platform/plist/PlistFile.h"

namespace corelline::test {
namespace {

COPlistValue dict(std::initializer_list<std::pair<const std::string, COPlistValue>> entries) {
    return COPlistValue(COPlistValue::Dictionary(entries));
}

COPlistValue readBack(const std::string& path) {
    COPlistValue value;
    EXPECT_FALSE(readPlistFile(path, value)) << path;
    return value;
}

class PlistManagerTest : public SettingsTest {
protected:
    void write(const std::string& path, const COPlistValue& value) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_FALSE(writePlistFile(path, value));
    }
};

TEST_F(PlistManagerTest, FirstRunMakesWhatIsMissingAndTheFirstSaveMakesTheFolders) {
    PlistManager& manager = PlistManager::defaultManager();
    ASSERT_NE(manager.connPlist(), nullptr);
    EXPECT_EQ(*manager.connPlist(), COPlistValue::dictionary());
    COPlistValue* pref = manager.connPrefDictionaryForObject("0", "0", 2, "prod", "db", "public", "t", "view");
    ASSERT_NE(pref, nullptr);
    pref->setMember("width", COPlistValue(std::int64_t{3}));
    ASSERT_FALSE(manager.savePrefPlist());
    ASSERT_FALSE(manager.saveInfoPlist());
    struct stat info {};
    ASSERT_EQ(::stat(common().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(manager.prefPlistPath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_TRUE(std::filesystem::exists(manager.infoPlistPath()));
    const COPlistValue saved = readBack(manager.prefPlistPath());
    const COPlistValue* width = saved.member("connpref")->member("0")->member("0")->member("PostgreSQL")
                                    ->member("prod")->member("db")->member("public")->member("t")->member("viewpref")
                                    ->member("width");
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(width->getInteger(), 3);
    EXPECT_FALSE(std::filesystem::exists(manager.prefPlistPath() + ".bak"));
}

TEST_F(PlistManagerTest, LookupsFollowTheirRules) {
    PlistManager& manager = PlistManager::defaultManager();
    EXPECT_THROW(manager.connPrefDictionaryForObject("0", "0", 2, "c", "", "", "", ""), InvalidParamException);
    // MySQL has no catalog level: the catalog name is ignored.
    manager.connPrefDictionaryForObject("0", "0", 1, "m", "ignored", "s", "o", "query");
    const COPlistValue* mysql = manager.connPrefDictionaryForObject("0", "0", 1, "m", "other", "s", "o", "query");
    EXPECT_EQ(mysql, manager.connPrefDictionaryForObject("0", "0", 1, "m", "", "s", "o", "query"));
    EXPECT_EQ(PlistManager::plistEntryServerTypeKey(0), std::nullopt);
    EXPECT_EQ(PlistManager::plistEntryServerTypeKey(7), std::optional<std::string>("MongoDB"));
    EXPECT_EQ(PlistManager::plistEntryServerTypeKey(8), std::nullopt);
    EXPECT_EQ(manager.infoDictionaryForKey("Favorites"), nullptr);
    EXPECT_NE(manager.infoDictionaryForKey("favorites"), nullptr);
    EXPECT_NE(manager.detailViewPrefDictionaryForKey("mainobjecttab"), nullptr);

    *manager.connPlist() = dict({{"0", COPlistValue::dictionary()},
                                 {"u1", COPlistValue::dictionary()},
                                 {"u2", COPlistValue::dictionary()}});
    manager.clearKSYConnDataInConnPlist();
    EXPECT_EQ(*manager.connPlist(), dict({{"0", COPlistValue::dictionary()}}));
    manager.infoDictionaryForKey("ksylogindata")->setMember("id", COPlistValue("7"));
    manager.clearKSYAccountDataInInfoPlistForLoginType("other");
    manager.clearKSYAccountDataInInfoPlistForLoginType("divurursync");
    EXPECT_EQ(manager.infoDictionaryForKey("ksylogindata")->asDictionary()->size(), 0u);
}

TEST_F(PlistManagerTest, ASaveWhileABackupWaitsIsRefusedAndShown) {
    const std::string pref = common() + "/pref.plist";
    write(pref, dict({{"v", COPlistValue("old")}}));
    write(pref + ".bak", dict({{"v", COPlistValue("older")}}));
    const std::string before = TempDir::read(pref);
    PlistManager manager(common(), productLine());
    manager.infoDictionaryForKey("favorites");
    const STFileError error = manager.savePrefPlist();
    EXPECT_EQ(error.code, EEXIST);
    EXPECT_NE(error.message.find("error when copying backup at <" + pref + "> to <" + pref + ".bak>"),
              std::string::npos);
    EXPECT_EQ(TempDir::read(pref), before);
    ASSERT_EQ(shown.size(), 1u);  // the user is told; nothing is lost silently
    EXPECT_NE(shown[0].text.find("pref.plist"), std::string::npos);
    EXPECT_FALSE(log.empty());
}

struct RestoreCase {
    const char* name;
    bool infoPresent;  // the current info.plist exists beside its backup copy
    int answer;        // 0 "Yes", 1 "No", -1 nobody answered
    const char* infoAfter;
    bool backupKept;
    friend void PrintTo(const RestoreCase& c, std::ostream* out) { *out << c.name; }
};

class RestoreTest : public PlistManagerTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(RestoreTest, OnlyTheInfoBackup) {
    const RestoreCase& c = GetParam();
    const std::string info = productLine() + "/info.plist";
    if (c.infoPresent) write(info, dict({{"favorites", dict({{"v", COPlistValue("current")}})}}));
    write(info + ".bak", dict({{"favorites", dict({{"v", COPlistValue("backup")}})}}));
    answer = c.answer;
    PlistManager manager(common(), productLine());
    manager.tryRestore();
    ASSERT_EQ(modal.size(), 1u);
    EXPECT_EQ(modal[0].title, "Restore Settings?");
    EXPECT_EQ(modal[0].buttons, (std::vector<std::string>{"Yes", "No"}));
    EXPECT_EQ(std::filesystem::exists(info + ".bak"), c.backupKept);
    if (c.infoAfter == nullptr) {
        EXPECT_FALSE(std::filesystem::exists(info));
    } else {
        EXPECT_EQ(readBack(info).member("favorites")->member("v")->getString(), c.infoAfter);
        EXPECT_EQ(manager.infoDictionaryForKey("favorites")->member("v")->getString(), c.infoAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RestoreTest,
                         ::testing::Values(RestoreCase{"yes", true, 0, "backup", false},
                                           RestoreCase{"no", true, 1, "current", false},
                                           RestoreCase{"unanswered", true, -1, "current", true},
                                           // A missing file is no failed removal: the copy is put in place.
                                           RestoreCase{"yesWithoutFile", false, 0, "backup", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlistManagerTest, NoBackupMeansNoQuestion) {
    PlistManager manager(common(), productLine());
    manager.tryRestore();
    EXPECT_TRUE(modal.empty());
    EXPECT_TRUE(shown.empty());
}

TEST_F(PlistManagerTest, ADamagedFileIsReportedAtStartUpAndNeverWritten) {
    const std::string conn = common() + "/conn.plist";
    std::filesystem::create_directories(common());
    tmp.write("data/Halvenstrom Tamberlin/Divurur CC/Common/conn.plist", "bplist00garbage");
    PlistManager manager(common(), productLine());
    EXPECT_EQ(manager.connPlist(), nullptr);
    EXPECT_EQ(manager.saveConnPlist().code, kPlistUnparseable);
    EXPECT_EQ(TempDir::read(conn), "bplist00garbage");
    manager.tryRestore();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find("conn.plist"), std::string::npos);
}

// A crash after each step of a save, then a new start: every file is whole, and while a backup copy is left the
// restore is offered and puts the last whole contents back.
class CrashTest : public PlistManagerTest, public ::testing::WithParamInterface<int> {};

TEST_P(CrashTest, EveryFileIsWholeAfterARestart) {
    const int step = GetParam();
    const std::string conn = common() + "/conn.plist";
    write(conn, dict({{"0", dict({{"v", COPlistValue("before")}})}}));
    const pid_t child = fork();
    if (child == 0) {
        PlistManager manager(common(), productLine());
        manager.setSaveStepHookForTests([step](int done) {
            if (done == step) _exit(0);
        });
        manager.connPlist()->setMember("0", dict({{"v", COPlistValue("after")}}));
        manager.saveConnPlist();
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(WEXITSTATUS(status), 0);

    answer = 0;
    PlistManager restarted(common(), productLine());
    EXPECT_TRUE(restarted.loadFailures().empty());
    restarted.tryRestore();
    EXPECT_EQ(modal.size(), step < 3 ? 1u : 0u);
    EXPECT_FALSE(std::filesystem::exists(conn + ".bak"));
    const std::string value = readBack(conn).member("0")->member("v")->getString();
    EXPECT_EQ(value, step == 1 ? "before" : step == 2 ? "before" : "after");
    EXPECT_EQ(restarted.connPlist()->member("0")->member("v")->getString(), value);
}

INSTANTIATE_TEST_SUITE_P(Steps, CrashTest, ::testing::Values(1, 2, 3));

TEST_F(PlistManagerTest, TwoProcessesSavingTheSameFileNeverTearIt) {
    const std::string info = productLine() + "/info.plist";
    PlistManager manager(common(), productLine());
    std::string big(20000, 'x');
    manager.infoDictionaryForKey("recents")->setMember("v", COPlistValue(big));
    ASSERT_FALSE(manager.saveInfoPlist());
    const pid_t child = fork();
    if (child == 0) {
        PlistManager other(common(), productLine());
        other.infoDictionaryForKey("recents")->setMember("v", COPlistValue(std::string(20000, 'y')));
        for (int i = 0; i < 40; ++i) {
            if (other.saveInfoPlist()) _exit(1);
        }
        _exit(0);
    }
    for (int i = 0; i < 40; ++i) {
        ASSERT_FALSE(manager.saveInfoPlist());
        COPlistValue now;
        ASSERT_FALSE(readPlistFile(info, now));
        const std::string v = now.member("recents")->member("v")->getString();
        EXPECT_TRUE(v == big || v == std::string(20000, 'y'));
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(std::filesystem::exists(info + ".bak"));
}

}  // namespace
}  // namespace corelline::test
