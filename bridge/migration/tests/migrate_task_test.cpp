// The version-12 import on fixture trees: record conversions, preference paths, file kinds, passwords encrypted
// under a test pass phrase, and the 12.0 revision-1 patch.
#include <gtest/gtest.h>

#include <ostream>

#include <cryptopp/aes.h>
#include <cryptopp/filters.h>
#include <cryptopp/modes.h>
#include <cryptopp/pwdbased.h>
#include <cryptopp/sha.h>

#include <filesystem>

#include "bridge/migration/LegacyPasswordStore.h"
#include "bridge/migration/VersionMigratePatch_120000_r1.h"
#include "bridge/migration/VersionMigrateTask_120000.h"
#include "bridge/settings/tests/SettingsEnvironment.h"
#include "platform/plist/PlistFile.h"

namespace corelline::test {
namespace {

using Dict = COPlistValue::Dictionary;
using Array = COPlistValue::Array;

const STLegacyStoreSettings kTestSettings{"Test-Phrase#15!", "SaltSalt"};

std::string encryptLegacy(const std::string& plain, const STLegacyStoreSettings& settings = kTestSettings) {
    CryptoPP::SecByteBlock key(16);
    CryptoPP::PKCS5_PBKDF2_HMAC<CryptoPP::SHA1>().DeriveKey(
        key, key.size(), 0, reinterpret_cast<const CryptoPP::byte*>(settings.passPhrase.data()),
        settings.passPhrase.size(), reinterpret_cast<const CryptoPP::byte*>(settings.salt.data()), settings.salt.size(),
        1000);
    const CryptoPP::byte iv[16] = {};
    CryptoPP::CBC_Mode<CryptoPP::AES>::Encryption cipher(key, key.size(), iv);
    std::string out;
    CryptoPP::StringSource(plain, true, new CryptoPP::StreamTransformationFilter(cipher, new CryptoPP::StringSink(out)));
    return out;
}

COPlistValue data(const std::string& bytes) { return COPlistValue(COPlistData{bytes}); }
COPlistValue s(const char* text) { return COPlistValue(text); }
COPlistValue n(std::int64_t value) { return COPlistValue(value); }
COPlistValue b(bool value) { return COPlistValue(value); }

const COPlistValue* at(const COPlistValue& root, std::initializer_list<std::string> path) {
    const COPlistValue* level = &root;
    for (const std::string& key : path) {
        level = level->member(key);
        if (level == nullptr) return nullptr;
    }
    return level;
}

TEST(LegacyPasswordStore, DecryptsWithTheDeploymentSettingsOnly) {
    std::string out;
    EXPECT_EQ(decryptLegacyPasswordData(kTestSettings, encryptLegacy("p\xc3\xa4sswort"), out), 0);
    EXPECT_EQ(out, "p\xc3\xa4sswort");
    EXPECT_EQ(decryptLegacyPasswordData(kTestSettings, encryptLegacy(""), out), 0);  // one block of padding
    EXPECT_EQ(out, "");
    EXPECT_EQ(decryptLegacyPasswordData(std::nullopt, encryptLegacy("x"), out), -1);
    EXPECT_NE(decryptLegacyPasswordData(kTestSettings, std::string(15, 'a'), out), 0);
    EXPECT_NE(decryptLegacyPasswordData(kTestSettings, "", out), 0);
    // Another pass phrase: the padding does not come out right (no password).
    std::string other;
    const int status = decryptLegacyPasswordData(STLegacyStoreSettings{"Other-Phrase#15", "SaltSalt"},
                                                 encryptLegacy("secret"), other);
    EXPECT_TRUE(status != 0 || other != "secret");
}

struct RecordCase {
    const char* name;
    const char* dbKey;
    COPlistValue before;
    COPlistValue after;
    friend void PrintTo(const RecordCase& c, std::ostream* out) { *out << c.name; }
};

class ReorganizeTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(ReorganizeTest, OldRecordBecomesTheNewOne) {
    COPlistValue record = GetParam().before;
    VersionMigrateTask_120000::reorganizeServerInfo(record, GetParam().dbKey);
    EXPECT_EQ(record, GetParam().after) << serializePlist(record);
}

INSTANTIATE_TEST_SUITE_P(
    Records, ReorganizeTest,
    ::testing::Values(
        RecordCase{"encodingOwnCharset", "MySQL", COPlistValue(Dict{{"encoding", n(4)}, {"usemycharset", b(false)}}),
                   COPlistValue(Dict{{"encoding", n(65001)}, {"usemycharset", b(false)}})},
        RecordCase{"encodingServerCharset", "MySQL", COPlistValue(Dict{{"encoding", n(4)}}),
                   COPlistValue(Dict{{"encoding", n(0)}})},
        RecordCase{"timeouts", "PostgreSQL", COPlistValue(Dict{{"timeout", n(0)}, {"other", n(30)}}),
                   COPlistValue(Dict{{"other", n(30)}})},
        RecordCase{"timeoutKept", "PostgreSQL", COPlistValue(Dict{{"timeout", n(30)}}),
                   COPlistValue(Dict{{"timeout", n(30)}})},
        RecordCase{"customDatabases", "PostgreSQL",
                   COPlistValue(Dict{{"useadvsetting", b(true)},
                                     {"advdatabasenames", COPlistValue(Array{s("a"), s("b")})},
                                     {"advdatabaseaccounts", COPlistValue(Array{})}}),
                   COPlistValue(Dict{{"usecustomdblist", b(true)},
                                     {"customdblist",
                                      COPlistValue(Array{COPlistValue(Dict{{"name", s("a")}, {"autoopen", n(0)}}),
                                                         COPlistValue(Dict{{"name", s("b")}, {"autoopen", n(0)}})})}})},
        RecordCase{"httpOfFourElements", "PostgreSQL",
                   COPlistValue(Dict{{"http_param", COPlistValue(Array{s("http://h/t.php"), b(true), s("u"), b(true)})},
                                     {"http_param_adv", COPlistValue(Dict{{"encodebase64", b(true)}})}}),
                   COPlistValue(Dict{{"http_param", COPlistValue(Dict{{"encodebase64", b(true)},
                                                                      {"url", s("http://h/t.php")},
                                                                      {"useauth", b(true)},
                                                                      {"username", s("u")},
                                                                      {"savepassword", b(true)}})}})},
        RecordCase{"sshOfFiveElements", "PostgreSQL",
                   COPlistValue(Dict{{"tunnel_param", COPlistValue(Array{s("h"), n(22), s("u"), s("x"), b(true)})},
                                     {"sshpass", data("P")}}),
                   COPlistValue(Dict{{"sshpass", data("P")},
                                     {"ssh_param", COPlistValue(Dict{{"host", s("h")},
                                                                     {"port", n(22)},
                                                                     {"username", s("u")},
                                                                     {"key", data("P")},
                                                                     {"savepassword", b(true)},
                                                                     {"usecompression", b(false)}})}})},
        RecordCase{"sshOfEightElements", "MySQL",
                   COPlistValue(Dict{{"tunnel_param",
                                      COPlistValue(Array{s("h"), n(22), s("u"), s("x"), b(false), n(1), s("/k"), b(true)})}}),
                   COPlistValue(Dict{{"ssh_param", COPlistValue(Dict{{"host", s("h")},
                                                                     {"port", n(22)},
                                                                     {"username", s("u")},
                                                                     {"savepassword", b(false)},
                                                                     {"authtype", n(1)},
                                                                     {"pkeyfile", s("/k")},
                                                                     {"usecompression", b(true)}})}})},
        RecordCase{"sslMariaDB", "MariaDB",
                   COPlistValue(Dict{{"ssl_param", COPlistValue(Array{b(true), s("k"), s("c"), s("ca"), s("crl"), s("m")})}}),
                   COPlistValue(Dict{{"ssl_param", COPlistValue(Dict{{"useauth", b(true)},
                                                                     {"clientkeyfile", s("k")},
                                                                     {"clientcert", s("c")}})}})},
        RecordCase{"sslPostgreSQL", "PostgreSQL",
                   COPlistValue(Dict{{"ssl_param", COPlistValue(Array{b(true), s("k"), s("c"), s("ca"), s("crl"), s("m")})}}),
                   COPlistValue(Dict{{"ssl_param", COPlistValue(Dict{{"useauth", b(true)},
                                                                     {"clientkeyfile", s("k")},
                                                                     {"clientcert", s("c")},
                                                                     {"rootcert", s("ca")},
                                                                     {"crlfile", s("crl")},
                                                                     {"mode", s("m")}})}})},
        RecordCase{"sslShort", "PostgreSQL", COPlistValue(Dict{{"ssl_param", COPlistValue(Array{b(true)})}}),
                   COPlistValue(Dict{{"ssl_param", COPlistValue::dictionary()}})},
        RecordCase{"oracle", "Oracle",
                   COPlistValue(Dict{{"dbsp", n(3)},
                                     {"defaultdatabase", s("orcl")},
                                     {"netservicename", s("tns1")},
                                     {"instancetype", s("SERVICE_NAME")},
                                     {"authenticationrole", s("SYSDBA")}}),
                   COPlistValue(Dict{{"dbsp", n(3)},
                                     {"servicename", s("orcl")},
                                     {"tns", s("tns1")},
                                     {"servicenametype", n(0)},
                                     {"connectionrole", s("SYSDBA")}})},
        RecordCase{"sqlServer", "SQL Server", COPlistValue(Dict{{"dbsp", n(5)}}),
                   COPlistValue(Dict{{"dbsp", n(5)}, {"defaultdatabase", s("")}})},
        RecordCase{"sqlite", "SQLite",
                   COPlistValue(Dict{{"dbsp", n(4)},
                                     {"savepassword", b(true)},
                                     {"key", data("E")},
                                     {"attacheddbs",
                                      COPlistValue(Dict{{"a", COPlistValue(Dict{{"dbname", s("a")}, {"password", s("pw")}})},
                                                        {"b", COPlistValue(Dict{{"dbname", s("b")}})}})}}),
                   COPlistValue(Dict{{"dbsp", n(4)},
                                     {"savepassword", b(true)},
                                     {"saveencryptpassword", b(true)},
                                     {"key", data("E")},
                                     {"encryptkey", data("E")},
                                     {"attacheddbs",
                                      COPlistValue(Array{COPlistValue(Dict{{"dbname", s("a")},
                                                                           {"password", s("pw")},
                                                                           {"encrypted", b(true)}}),
                                                         COPlistValue(Dict{{"dbname", s("b")},
                                                                           {"encrypted", b(false)}})})}})}),
    [](const auto& info) { return std::string(info.param.name); });

class MigrateTaskTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        VersionMigrateTask_120000::setLegacyStoreSettings(kTestSettings);
    }
    std::string old(const std::string& name) const { return applicationCompanyFolder() + "/" + name; }
    void put(const std::string& path, const std::string& bytes = "x") {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    void putPlist(const std::string& path, const COPlistValue& value) { put(path, serializePlist(value)); }
    COPlistValue readBack(const std::string& path) {
        COPlistValue value;
        EXPECT_FALSE(readPlistFile(path, value)) << path;
        return value;
    }
    std::optional<std::string> keychain(const char* conn, const char* db, const char* account, std::uint32_t type) {
        KORKeyChainData record = KORKeyChainData::keyChainDataWithUserID("local", "local", conn, db);
        record.account = account;
        record.keyType = type;
        return KORKeyChainStore::defaultKeyChainStore().searchMatchingKeychainWithData(record);
    }
};

TEST_F(MigrateTaskTest, OldPreferencesBecomeConnectionsPreferencesInformationAndPasswords) {
    const COPlistValue servers(Dict{
        {"prod", COPlistValue(Dict{{"username", s("alice")},
                                   {"savepassword", b(true)},
                                   {"key", data(encryptLegacy("p\xc3\xa4ss"))},
                                   {"color", n(3)},
                                   {"tunnel_param", COPlistValue(Array{s("h"), n(22), s("tunnel"), s(""), b(false)})},
                                   {"sshpass", data(encryptLegacy("ssh pw"))},
                                   {"http_param", COPlistValue(Array{s("http://t"), b(true), s("web"), b(true),
                                                                     data(encryptLegacy("http pw"))})}})},
        {"nosave", COPlistValue(Dict{{"savepassword", b(false)}, {"key", data(encryptLegacy("unsaved"))}})},
        {"broken", COPlistValue(Dict{{"savepassword", b(true)}, {"key", data("garbage-not-16")}})},
    });
    const COPlistValue oldPreferences(Dict{
        {"PostgreSQL",
         COPlistValue(Dict{
             {"servers", servers},
             {"serverspreferences",
              COPlistValue(Dict{{"prod", COPlistValue(Dict{
                                             {"_query_q1", COPlistValue(Dict{{"w", n(1)}, {"framestring", s("f")}})},
                                             {"db", COPlistValue(Dict{{"public", COPlistValue(Dict{
                                                                          {"_view_v1", COPlistValue(Dict{{"w", n(2)}})},
                                                                          {"plain", COPlistValue(Dict{{"w", n(3)}})}})}})}})}})},
             {"servermonitor", COPlistValue(Dict{{"interval", n(5)}})},
             {"logindata", COPlistValue(Dict{{"id", s("42")}, {"tgt", s("TICKET")}})}})},
        {"MySQL",
         COPlistValue(Dict{{"servers", COPlistValue(Dict{{"my", COPlistValue(Dict{{"encoding", n(4)}})}})},
                           {"serverspreferences",
                            COPlistValue(Dict{{"my", COPlistValue(Dict{{"_query_q2", COPlistValue(Dict{{"w", n(4)}})}})}})}})},
    });
    putPlist(old("preference.plist"), oldPreferences);

    VersionMigrateTask_120000 task;
    EXPECT_TRUE(task.shouldMigratePasswordAndCommonFolder());
    task.runMigrate();

    const COPlistValue conn = readBack(common() + "/conn.plist");
    const COPlistValue* prod = at(conn, {"0", "0", "PostgreSQL", "prod"});
    ASSERT_NE(prod, nullptr);
    EXPECT_EQ(prod->member("key"), nullptr);
    EXPECT_EQ(at(*prod, {"ssh_param", "key"}), nullptr);
    EXPECT_EQ(at(*prod, {"http_param", "key"}), nullptr);
    EXPECT_EQ(at(conn, {"0", "0", "PostgreSQL", "nosave", "key"}), nullptr);
    EXPECT_EQ(at(conn, {"0", "0", "PostgreSQL", "broken", "key"}), nullptr);
    EXPECT_EQ(at(conn, {"0", "0", "SQLite"}), nullptr);  // only the keys the old file had
    EXPECT_EQ(at(conn, {"0", "0", "MySQL", "my", "encoding"})->getInteger(), 0);

    EXPECT_EQ(keychain("prod", "PostgreSQL", "alice", 0), std::optional<std::string>("p\xc3\xa4ss"));
    EXPECT_EQ(keychain("prod", "PostgreSQL", "tunnel", 1), std::optional<std::string>("ssh pw"));
    EXPECT_EQ(keychain("prod", "PostgreSQL", "web", 2), std::optional<std::string>("http pw"));
    EXPECT_EQ(keychain("nosave", "PostgreSQL", "", 0), std::nullopt);
    EXPECT_EQ(keychain("broken", "PostgreSQL", "", 0), std::nullopt);

    const COPlistValue pref = readBack(common() + "/pref.plist");
    EXPECT_EQ(*at(pref, {"connpref", "0", "0", "PostgreSQL", "prod", "", "", "q1", "querypref"}),
              COPlistValue(Dict{{"w", n(1)}}));
    EXPECT_EQ(*at(pref, {"connpref", "0", "0", "PostgreSQL", "prod", "db", "public", "v1", "viewpref"}),
              COPlistValue(Dict{{"w", n(2)}}));
    EXPECT_EQ(at(pref, {"connpref", "0", "0", "PostgreSQL", "prod", "db", "public", "plain"}), nullptr);
    EXPECT_EQ(*at(pref, {"connpref", "0", "0", "MySQL", "my", "", "q2", "querypref"}), COPlistValue(Dict{{"w", n(4)}}));
    EXPECT_EQ(*at(pref, {"connpref", "0", "0", "PostgreSQL", "prod", "", "", "", "serverpref"}),
              COPlistValue(Dict{{"markercolor", n(3)}}));
    EXPECT_EQ(*at(pref, {"connpref", "0", "0", "PostgreSQL", "nosave", "", "", "", "serverpref"}),
              COPlistValue::dictionary());
    EXPECT_EQ(*at(pref, {"connpref", "0", "0", "MySQL", "my", "", "", "serverpref"}), COPlistValue::dictionary());
    EXPECT_EQ(*at(pref, {"connpref", "0", "0", "SQLite"}), COPlistValue::dictionary());  // every key is present
    EXPECT_EQ(*at(pref, {"servermonitorpref", "PostgreSQL"}), COPlistValue(Dict{{"interval", n(5)}}));

    const COPlistValue info = readBack(productLine() + "/info.plist");
    EXPECT_EQ(*at(info, {"appinfo"}), COPlistValue(Dict{{"migrateappversion", n(120000)}}));
    EXPECT_EQ(*at(info, {"ksylogindata"}), COPlistValue(Dict{{"id", s("42")}}));
}

TEST_F(MigrateTaskTest, WithoutTheDeploymentSettingsNoPasswordIsReadAndTheValuesStillGo) {
    VersionMigrateTask_120000::setLegacyStoreSettings(std::nullopt);
    putPlist(old("preference.plist"),
             COPlistValue(Dict{{"PostgreSQL",
                                COPlistValue(Dict{{"servers", COPlistValue(Dict{{"c", COPlistValue(Dict{
                                                                                        {"savepassword", b(true)},
                                                                                        {"key", data(encryptLegacy("pw"))}})}})}})}}));
    VersionMigrateTask_120000 task;
    task.runMigrate();
    EXPECT_EQ(keychain("c", "PostgreSQL", "", 0), std::nullopt);
    EXPECT_EQ(at(readBack(common() + "/conn.plist"), {"0", "0", "PostgreSQL", "c", "key"}), nullptr);
    bool logged = false;
    for (const std::string& line : log) logged = logged || line.find("not imported") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(MigrateTaskTest, SQLitePasswordsAndAttachedDatabases) {
    COPlistValue list(Dict{{"0", COPlistValue(Dict{{"0", COPlistValue(Dict{{"SQLite", COPlistValue(Dict{
        {"lite", COPlistValue(Dict{{"dbsp", n(4)},
                                   {"saveencryptpassword", b(true)},
                                   {"encryptkey", data(encryptLegacy("cipher"))},
                                   {"attacheddbs", COPlistValue(Array{
                                                       COPlistValue(Dict{{"dbname", s("one")}, {"password", s("plain1")}}),
                                                       COPlistValue(Dict{{"dbname", s("two")}})})}})}})}})}})}});
    std::filesystem::create_directories(common());
    VersionMigrateTask_120000 task;  // made before conn.plist exists: the password step is due
    ASSERT_FALSE(writePlistFile(common() + "/conn.plist", list));
    task.migratePassword();
    EXPECT_EQ(keychain("lite", "SQLite", "", 3), std::optional<std::string>("cipher"));
    EXPECT_EQ(keychain("lite", "SQLite", "one", 4), std::optional<std::string>("plain1"));
    EXPECT_EQ(keychain("lite", "SQLite", "two", 4), std::nullopt);
    const COPlistValue after = readBack(common() + "/conn.plist");
    const COPlistValue* record = at(after, {"0", "0", "SQLite", "lite"});
    EXPECT_EQ(record->member("encryptkey"), nullptr);
    for (const COPlistValue& entry : *record->member("attacheddbs")->asArray()) EXPECT_EQ(entry.member("password"), nullptr);
}

TEST_F(MigrateTaskTest, ASecondEditionTouchesNeitherConnectionsNorPasswordsNorToolProfiles) {
    std::filesystem::create_directories(common());
    ASSERT_FALSE(writePlistFile(common() + "/conn.plist", COPlistValue(Dict{{"0", COPlistValue::dictionary()}})));
    ASSERT_FALSE(writePlistFile(common() + "/pref.plist", COPlistValue(Dict{{"mine", n(1)}})));
    const std::string connBefore = TempDir::read(common() + "/conn.plist");
    putPlist(old("preference.plist"), COPlistValue(Dict{{"PostgreSQL", COPlistValue(Dict{{"servers",
        COPlistValue(Dict{{"c", COPlistValue(Dict{{"savepassword", b(true)}, {"key", data(encryptLegacy("x"))}})}})}})}}));
    put(old("Divurur for MySQL/Data Transfer Profiles/p.xml"));
    put(old("Divurur for PostgreSQL/Profiles/vgroup.json"), "{}");

    VersionMigrateTask_120000 task;
    EXPECT_FALSE(task.shouldMigratePasswordAndCommonFolder());
    task.runMigrate();
    EXPECT_EQ(TempDir::read(common() + "/conn.plist"), connBefore);
    EXPECT_EQ(readBack(common() + "/pref.plist"), COPlistValue(Dict{{"mine", n(1)}}));
    EXPECT_FALSE(std::filesystem::exists(common() + "/Profiles/p.kpt"));
    EXPECT_EQ(TempDir::read(productLine() + "/Profiles/vgroup.json"), "{}");
    EXPECT_TRUE(std::filesystem::exists(productLine() + "/info.plist"));  // still rewritten
}

TEST_F(MigrateTaskTest, FilesAreCopiedUnderTheirNewKindsAndNeverReplaced) {
    put(old("Divurur for SQLite/Data Transfer Profiles/t.xml"), "sqlite transfer");
    put(old("Divurur for SQLite/Data Transfer Profiles/t.txt"));
    put(old("Divurur for MySQL/Data Synchronize Profiles/same.xml"), "mysql");
    put(old("Divurur Ultrane/Data Synchronize Profiles/same.xml"), "ultrane");
    put(old("Divurur Ultrane/Structure Synchronize Profiles/s.xml"));
    put(old("Divurur for PostgreSQL/Schedules/job.xml"));
    put(old("Divurur for PostgreSQL/Schedules/job.XML"));
    put(old("Divurur for PostgreSQL/DataModels/m.kdm"));
    put(tmp.file("models/elsewhere.kdm"));
    putPlist(old("Divurur for PostgreSQL/schedule.plist"),
             COPlistValue(Dict{{"Jobs", COPlistValue(Dict{{"k1", COPlistValue(Dict{
                                                                 {"name", s("nightly")},
                                                                 {"time", s("0 1 * * *")},
                                                                 {"command", COPlistValue(Array{s("open"), s("-a"),
                                                                                                s("--batch-jobs"),
                                                                                                s("nightly")})}})}})},
                               {"oci", COPlistValue::dictionary()}}));

    VersionMigrateTask_120000 task;
    task.migrateProfilesFolder();
    EXPECT_EQ(TempDir::read(common() + "/Profiles/t.klpt"), "sqlite transfer");
    EXPECT_FALSE(std::filesystem::exists(common() + "/Profiles/t.klpt.txt"));
    EXPECT_EQ(TempDir::read(common() + "/Profiles/same.kpd"), "mysql");  // the second copy fails and is logged
    EXPECT_TRUE(std::filesystem::exists(common() + "/Profiles/s.kps"));
    EXPECT_TRUE(std::filesystem::exists(productLine() + "/Profiles/job.kppj"));
    EXPECT_TRUE(std::filesystem::exists(productLine() + "/Profiles/m.kdm"));
    bool logged = false;
    for (const std::string& line : log) logged = logged || line.find("same.kpd") != std::string::npos;
    EXPECT_TRUE(logged);

    const COPlistValue schedule = readBack(productLine() + "/schedule.plist");
    EXPECT_EQ(*at(schedule, {"Jobs", "nightly"}),
              COPlistValue(Dict{{"time", s("0 1 * * *")},
                                {"command", COPlistValue(Array{s("--batch-jobs"), s("nightly")})}}));
    EXPECT_NE(at(schedule, {"oci"}), nullptr);

    // A models folder chosen in the old preferences wins over "DataModels".
    std::filesystem::create_directories(applicationSupportFolder() + "/Defaults");
    CSUserDefaults oldDefaults(applicationSupportFolder() + "/Defaults", "com.dolva.DivururPG");
    ASSERT_FALSE(oldDefaults.setObject("preferences", COPlistValue(Dict{{"DataModelsPath", COPlistValue(tmp.file("models"))}})));
    task.copyModelsForOldProductLineName("Divurur for PostgreSQL", std::string("com.dolva.DivururPG"));
    EXPECT_TRUE(std::filesystem::exists(productLine() + "/Profiles/elsewhere.kdm"));
}

TEST_F(MigrateTaskTest, AGarbageOldPreferenceFileIsLoggedAndImportsNothing) {
    put(old("preference.plist"), "garbage");
    VersionMigrateTask_120000 task;
    EXPECT_EQ(task.retrieveOldPreferencePlist(), std::nullopt);
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("preference.plist"), std::string::npos);
    task.runMigrate();
    EXPECT_EQ(*at(readBack(common() + "/conn.plist"), {"0", "0"}), COPlistValue::dictionary());
    EXPECT_EQ(TempDir::read(old("preference.plist")), "garbage");
}

TEST(OldKeyConversion, PrefixesByBit) {
    EXPECT_EQ(VersionMigrateTask_120000::convertOldKeyForConnPref("_view_v", 31),
              COPlistValue(Dict{{"key", s("v")}, {"prefname", s("viewpref")}}));
    EXPECT_EQ(VersionMigrateTask_120000::convertOldKeyForConnPref("_view_v", 1), std::nullopt);
    EXPECT_EQ(VersionMigrateTask_120000::convertOldKeyForConnPref("x_query_q", 31), std::nullopt);
    EXPECT_EQ(VersionMigrateTask_120000::convertOldKeyForConnPref("_event_e", 16),
              COPlistValue(Dict{{"key", s("e")}, {"prefname", s("eventpref")}}));
}

class PatchTest : public SettingsTest {};

TEST_F(PatchTest, MySQLAndMariaDBEncodingsOnly) {
    std::filesystem::create_directories(common());
    ASSERT_FALSE(writePlistFile(common() + "/conn.plist", COPlistValue(Dict{{"0", COPlistValue(Dict{{"0", COPlistValue(Dict{
        {"PostgreSQL", COPlistValue(Dict{{"p", COPlistValue(Dict{{"encoding", n(65001)}})}})},
        {"MariaDB", COPlistValue(Dict{{"m", COPlistValue(Dict{{"encoding", n(65001)}})}})},
        {"MySQL", COPlistValue(Dict{{"y", COPlistValue(Dict{{"encoding", n(1252)}})}})}})}})}})));
    VersionMigratePatch_120000_r1().runPatch();
    COPlistValue after;
    ASSERT_FALSE(readPlistFile(common() + "/conn.plist", after));
    EXPECT_EQ(at(after, {"0", "0", "PostgreSQL", "p", "encoding"})->getInteger(), 65001);
    EXPECT_EQ(at(after, {"0", "0", "MariaDB", "m", "encoding"})->getInteger(), 0);
    EXPECT_EQ(at(after, {"0", "0", "MySQL", "y", "encoding"})->getInteger(), 1252);
    int backups = 0;
    for (const auto& entry : std::filesystem::directory_iterator(common())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("conn-", 0) == 0) {
            ++backups;
            EXPECT_EQ(name.size(), std::string("conn-yyyyMMddHHmmss.bak").size());
        }
    }
    EXPECT_EQ(backups, 1);
}

TEST_F(PatchTest, NoConnectionsNoBackupNoFile) {
    VersionMigratePatch_120000_r1().runPatch();
    EXPECT_FALSE(std::filesystem::exists(common()));
}

TEST(PatchBackupName, LocalDateAndTimeWithoutSeparators) {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    EXPECT_EQ(VersionMigratePatch_120000_r1::backupName(1797595200), "conn-20261218120000.bak");
    ::unsetenv("TZ");
    ::tzset();
}

}  // namespace
}  // namespace corelline::test
