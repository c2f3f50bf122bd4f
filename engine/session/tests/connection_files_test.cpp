// Exported connection files: byte-exact files with and without passwords, the "Connection" element read back
// under each file version, and imports into the local project with their name clashes, refused names and
// unreadable files. Connections are stored in the real connection property list of a temporary settings folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bridge/CCCore.h"
#include "bridge/settings/tests/SettingsEnvironment.h"
#include "engine/formats/COXml.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMHTTPTunnel.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMSSL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSBridgeCallbacks.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ICSSecurityCenter.h"
#include "engine/session/CSConnImportExportService.h"
#include "engine/session/CSServerXMLConverter.h"

namespace corelline::test {
namespace {

class ConnectionFilesTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        CCCore::initializeCallback();
        factory = CSAppFactory::instance();
        security = factory->getSecurityCenterFactory()->getShared();
        ICSNotificationCenter* center = factory->getNotificationCenterFactory()->getShared();
        observers.emplace_back(center->addObserver("CSImportConnectionCompleted", nullptr,
                                                   [this](std::string, void*, void* info) {
                                                       completions.push_back(*static_cast<std::int64_t*>(info));
                                                   }));
        observers.emplace_back(center->addObserver("ProjectObjectListFetched", nullptr,
                                                   [this](std::string, void* subject, void* info) {
                                                       listSubjects.push_back(subject);
                                                       listTypes.push_back(*static_cast<std::int32_t*>(info));
                                                   }));
    }
    void TearDown() override {
        observers.clear();
        CSBridgeCallbacks::install({});
        SettingsTest::TearDown();
    }

    std::unique_ptr<ICSConnImportExportService> service() {
        return std::unique_ptr<ICSConnImportExportService>(
            factory->getConnImportExportServiceFactory()->create(&context));
    }
    CMServer_PGSQL* addServer(const std::string& name, const std::string& host = "db1") {
        auto* server = new CMServer_PGSQL;
        server->name = name;
        server->getSettings()->setHost(host);
        context.getLocalProject()->addObject(server);
        return server;
    }
    CMServer_PGSQL* local(const std::string& name) {
        return dynamic_cast<CMServer_PGSQL*>(context.getLocalProject()->findHolder(name, 2));
    }
    std::size_t localCount() { return context.getLocalProject()->getHolders()->count(); }
    std::string lastError(std::int32_t number) {
        std::string code, message;
        factory->getErrorCenterFactory()->getShared()->getError(number, code, message);
        return message;
    }
    std::string file(const std::string& text) { return tmp.write("in.kcx", text); }
    static std::string header(const std::string& root = "Connections", const std::string& ver = "Ver",
                              const std::string& version = "1.4") {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + root + " " + ver + "=\"" + version + "\">\n";
    }
    static std::string element(const std::string& name, const std::string& extra = "",
                               const std::string& type = "POSTGRESQL") {
        return "<Connection ConnectionName=\"" + name + "\" ConnType=\"" + type + "\" " + extra + "/>\n";
    }

    ICSAppFactory* factory = nullptr;
    ICSSecurityCenter* security = nullptr;
    CMContext context;
    std::vector<std::unique_ptr<ICSObserver>> observers;
    std::vector<std::int64_t> completions;
    std::vector<void*> listSubjects;
    std::vector<std::int32_t> listTypes;
};

const char* const kGoldenWithoutPasswords =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Connections Ver=\"1.4\">\n"
    "\t<Connection ConnectionName=\"dev\" ProjectUUID=\"\" ConnType=\"POSTGRESQL\" OraConnType=\"\" "
    "ServiceProvider=\"Azure\" Host=\"localhost\" Port=\"5433\" Database=\"sales\" OraServiceNameType=\"\" TNS=\"\" "
    "MSSQLAuthenMode=\"\" MSSQLAuthenWindowsDomain=\"\" DatabaseFileName=\"\" UserName=\"alice\" "
    "SettingsSavePath=\"/s/dev\" SessionLimit=\"3\" Encoding=\"\" Keepalive=\"true\" KeepaliveInterval=\"60\" "
    "MySQLCharacterSet=\"false\" Compression=\"false\" AutoConnect=\"true\" OraRole=\"\" OraOSAuthen=\"false\" "
    "UseAdvanced=\"true\" SSL=\"true\" SSL_Authen=\"true\" SSL_PGSSLMode=\"VERIFYFULL\" SSL_ClientKey=\"/k\" "
    "SSL_ClientCert=\"/c\" SSL_CACert=\"/ca\" SSL_VerifyCA=\"true\" SSL_Clpher=\"HIGH\" SSL_PGSSLCRL=\"/crl\" "
    "SSL_WeakCertValidation=\"false\" SSL_AllowInvalidHostName=\"true\" SSH=\"true\" SSH_Host=\"jump\" "
    "SSH_Port=\"2222\" SSH_UserName=\"bob\" SSH_AuthenMethod=\"PUBLICKEY\" SSH_PrivateKey=\"/id\" "
    "SSH_Compress=\"true\" HTTP=\"false\" HTTP_URL=\"\" HTTP_PA=\"\" HTTP_PA_UserName=\"\" HTTP_EQ=\"\" HTTP_CA=\"\" "
    "HTTP_CA_ClientKey=\"\" HTTP_CA_ClientCert=\"\" HTTP_CA_CACert=\"\" HTTP_Proxy=\"\" HTTP_Proxy_Host=\"\" "
    "HTTP_Proxy_Port=\"\" HTTP_Proxy_UserName=\"\">\n"
    "\t\t<Advance Database=\"a\" UserName=\"\" SQLitePath=\"\" ShowDB=\"true\" AutoOpen=\"true\"/>\n"
    "\t</Connection>\n"
    "</Connections>\n\n";

const char* const kGoldenWithPasswords =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Connections Ver=\"1.4\">\n"
    "\t<Connection ConnectionName=\"web\" ProjectUUID=\"p-9\" ConnType=\"POSTGRESQL\" OraConnType=\"\" "
    "ServiceProvider=\"Default\" Host=\"db1\" Port=\"5432\" Database=\"postgres\" OraServiceNameType=\"\" TNS=\"\" "
    "MSSQLAuthenMode=\"\" MSSQLAuthenWindowsDomain=\"\" DatabaseFileName=\"\" UserName=\"postgres\" "
    "Password=\"0A1B\" SavePassword=\"true\" SettingsSavePath=\"\" SessionLimit=\"0\" Encoding=\"\" "
    "Keepalive=\"false\" KeepaliveInterval=\"240\" MySQLCharacterSet=\"false\" Compression=\"false\" "
    "AutoConnect=\"false\" OraRole=\"\" OraOSAuthen=\"false\" SQLiteEncrypt=\"false\" SQLiteEncryptPassword=\"\" "
    "SQLiteSaveEncryptPassword=\"false\" UseAdvanced=\"false\" SSL=\"false\" SSL_Authen=\"false\" "
    "SSL_PGSSLMode=\"REQUIRE\" SSL_ClientKey=\"\" SSL_ClientCert=\"\" SSL_CACert=\"\" SSL_Clpher=\"\" "
    "SSL_PGSSLCRL=\"\" SSL_WeakCertValidation=\"false\" SSL_AllowInvalidHostName=\"false\" "
    "SSL_PEMClientKeyPassword=\"\" SSH=\"false\" SSH_Host=\"\" SSH_Port=\"22\" SSH_UserName=\"\" "
    "SSH_AuthenMethod=\"PASSWORD\" SSH_Password=\"\" SSH_SavePassword=\"false\" SSH_PrivateKey=\"\" "
    "SSH_Passphrase=\"\" SSH_SavePassphrase=\"false\" SSH_Compress=\"false\" HTTP=\"true\" "
    "HTTP_URL=\"https://t/x.php\" HTTP_PA=\"true\" HTTP_PA_UserName=\"u\" HTTP_PA_Password=\"CC\" "
    "HTTP_PA_SavePassword=\"false\" HTTP_EQ=\"true\" HTTP_CA=\"false\" HTTP_CA_ClientKey=\"\" "
    "HTTP_CA_ClientCert=\"\" HTTP_CA_CACert=\"\" HTTP_CA_Passphrase=\"DD\" HTTP_Proxy=\"true\" "
    "HTTP_Proxy_Host=\"px\" HTTP_Proxy_Port=\"3128\" HTTP_Proxy_UserName=\"pu\" HTTP_Proxy_Password=\"EE\" "
    "HTTP_Proxy_SavePassword=\"true\"/>\n"
    "</Connections>\n\n";

TEST_F(ConnectionFilesTest, ExportedFilesAreByteExactWithAndWithoutPasswords) {
    CMServer_PGSQL* dev = addServer("dev", "");
    CMServerSettings_PGSQL& settings = *dev->getSettings();
    settings.setPort(5433);
    settings.setUserName("alice");
    settings.setPassword("FFEE");
    settings.setDefaultDatabase("sales");
    settings.serviceProvider = 6;
    settings.setKeepAlive(true);
    settings.setKeepAliveInterval(60);
    settings.setAutoConnect(true);
    settings.setSessionLimit(3);
    settings.setSavePath("/s/dev");
    settings.setUseCustomDbList(true);
    auto* entry = new CMServerSettingsCustomDbEntry;
    entry->name = "a";
    entry->autoOpen = true;
    settings.getCustomDbList()->add(entry);
    settings.useSsl = true;
    CMSSL& ssl = *settings.getSsl();
    ssl.useAuthentication = true;
    ssl.mode = "verify-full";
    ssl.clientKey.setPath("/k");
    ssl.clientCertificate.setPath("/c");
    ssl.caCertificate.setPath("/ca");
    ssl.verifyCA = true;
    ssl.cipher = "HIGH";
    ssl.revocationList.setPath("/crl");
    ssl.allowInvalidHostName = true;
    ssl.clientKeyPassPhrase = "AB";
    settings.useSshTunnel = true;
    CMConnSSHTunnel& ssh = *settings.getSshTunnel();
    ssh.host = "jump";
    ssh.port = 2222;
    ssh.userName = "bob";
    ssh.authenticationMethod = CMConnSSHTunnel::AuthPublicKey;
    ssh.privateKey.setPath("/id");
    ssh.passphrase = "99";
    ssh.compress = true;
    const std::string without = tmp.file("without.kcx");
    ASSERT_EQ(service()->exportConnections({dev}, without, false), 0);
    EXPECT_EQ(TempDir::read(without), kGoldenWithoutPasswords);

    auto* cloud = new CMProject;
    cloud->kind = CMProject::KindCloud;
    cloud->cloudProjectId = "p-9";
    context.insertProject(cloud, -1);
    auto* web = new CMServer_PGSQL;
    web->name = "web";
    web->getSettings()->setHost("db1");
    web->getSettings()->setPassword("0A1B");
    web->getSettings()->useHttpTunnel = true;
    CMHTTPTunnel& http = *web->getSettings()->getHttpTunnel();
    http.url = "https://t/x.php";
    http.usePasswordAuth = true;
    http.userName = "u";
    http.password = "CC";
    http.savePassword = false;
    http.encodeBase64 = true;
    http.passphrase = "DD";
    http.useProxy = true;
    http.proxyHost = "px";
    http.proxyPort = 3128;
    http.proxyUserName = "pu";
    http.proxyPassword = "EE";
    cloud->addObject(web);
    const std::string with = tmp.file("with.kcx");
    ASSERT_EQ(service()->exportConnections({web}, with, true), 0);
    EXPECT_EQ(TempDir::read(with), kGoldenWithPasswords);
}

TEST_F(ConnectionFilesTest, AnEmptyExportListWritesNoFile) {
    const std::string path = tmp.file("none.kcx");
    const std::int32_t result = service()->exportConnections({}, path, true);
    ASSERT_GT(result, 0);
    EXPECT_EQ(lastError(result), "Please select at least one connections.");
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ConnectionFilesTest, AnExportedConnectionReadsBackWhole) {
    CMServer_PGSQL* dev = addServer("dev");
    CMServerSettings_PGSQL& settings = *dev->getSettings();
    settings.setPassword(security->encryptText("pw-1"));
    settings.setSavePath("/old/folder");
    settings.serviceProvider = 2;
    settings.setUseCustomDbList(true);
    for (auto [name, open] : {std::pair{"x", false}, std::pair{"y", true}}) {
        auto* entry = new CMServerSettingsCustomDbEntry;
        entry->name = name;
        entry->autoOpen = open;
        settings.getCustomDbList()->add(entry);
    }
    settings.useSshTunnel = true;
    settings.getSshTunnel()->password = security->encryptText("ssh-pw");
    settings.getSshTunnel()->port = 2200;
    settings.useSsl = true;
    settings.getSsl()->mode = "verify-ca";
    settings.getSsl()->clientKeyPassPhrase = security->encryptText("key-pw");
    settings.getSsl()->saveClientKeyPassPhrase = true;
    const std::string path = tmp.file("all.kcx");
    ASSERT_EQ(service()->exportConnections({dev}, path, true), 0);

    CMContext other;
    std::unique_ptr<ICSConnImportExportService> into(factory->getConnImportExportServiceFactory()->create(&other));
    ASSERT_EQ(into->importConnections(path, {}), 0);
    ASSERT_EQ(other.getLocalProject()->getHolders()->count(), 1u);
    auto* back = static_cast<CMServer_PGSQL*>(other.getLocalProject()->getHolders()->at(0));
    const CMServerSettings_PGSQL& read = *back->getSettings();
    EXPECT_EQ(back->name, "dev");
    EXPECT_EQ(read.getHost(), "db1");
    EXPECT_EQ(read.serviceProvider, 2);
    EXPECT_EQ(security->decryptText(read.getPassword()), "pw-1");
    EXPECT_TRUE(read.isSavePassword());
    EXPECT_NE(read.getSavePath(), "/old/folder");
    ASSERT_EQ(const_cast<CMServerSettings_PGSQL&>(read).getCustomDbList()->count(), 2u);
    EXPECT_TRUE(const_cast<CMServerSettings_PGSQL&>(read).getCustomDbList()->at(1)->autoOpen);
    EXPECT_TRUE(read.useSshTunnel);
    EXPECT_EQ(read.getSshTunnel()->port, 2200u);
    EXPECT_EQ(security->decryptText(read.getSshTunnel()->password), "ssh-pw");
    EXPECT_EQ(read.getSsl()->mode, "verify-ca");
    EXPECT_EQ(security->decryptText(read.getSsl()->clientKeyPassPhrase), "key-pw");
    EXPECT_EQ(completions, (std::vector<std::int64_t>{1}));
    EXPECT_EQ(listSubjects, (std::vector<void*>{other.getLocalProject()}));
    EXPECT_EQ(listTypes, (std::vector<std::int32_t>{421}));
}

// How a file version and its password attributes end in an existing connection whose password was "old" (saved).
struct VersionCase {
    const char* version;
    const char* attributes;  // with $ standing for the enciphered "new"
    const char* password;    // the clear password afterwards
    bool save;
};

class VersionRuleTest : public ConnectionFilesTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionRuleTest, PasswordsFollowTheFileVersion) {
    const VersionCase& row = GetParam();
    CMServer_PGSQL* existing = addServer("v");
    existing->getSettings()->setPassword(security->encryptText("old"));
    std::string attributes = row.attributes;
    if (const auto at = attributes.find('$'); at != std::string::npos) {
        attributes.replace(at, 1, security->encryptText("new"));
    }
    const std::string path = file(header("Connections", "Ver", row.version) + element("v", attributes) +
                                  "</Connections>\n");
    ASSERT_EQ(service()->importConnections(path, [](auto&, auto&, bool&, bool&) { return true; }), 0);
    EXPECT_EQ(security->decryptText(existing->getSettings()->getPassword()), row.password);
    EXPECT_EQ(existing->getSettings()->isSavePassword(), row.save);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, VersionRuleTest,
    ::testing::Values(VersionCase{"1.4", "Password=\"$\" SavePassword=\"true\"", "new", true},
                      VersionCase{"1.4", "Password=\"$\"", "new", false},
                      VersionCase{"1.4", "", "", false},
                      VersionCase{"1.4", "Password=\"00FF00FF00FF00FF00FF00FF00FF00FF\" SavePassword=\"true\"", "",
                                  false},
                      VersionCase{"1.3", "Password=\"$\" SavePassword=\"true\"", "", false},
                      VersionCase{"1.1", "Password=\"$\" SavePassword=\"true\"", "", false},
                      VersionCase{"1.2", "Password=\"$\" SavePassword=\"false\"", "old", true}),
    [](const ::testing::TestParamInfo<VersionCase>& info) {
        std::string name = std::string("v") + info.param.version + "_" + std::to_string(info.index);
        for (char& c : name) {
            if (c == '.') c = '_';
        }
        return name;
    });

TEST_F(ConnectionFilesTest, RootAndVersionNamesInAnyCaseImport) {
    const std::string path = file(header("connections", "VER") + element("a") + "</connections>\n");
    ASSERT_EQ(service()->importConnections(path, {}), 0);
    EXPECT_NE(local("a"), nullptr);
}

TEST_F(ConnectionFilesTest, UnreadableFilesImportNothing) {
    for (const std::string& text : {std::string("<Connections Ver=\"1.4\">") + element("a"),
                                    std::string("<Connections Ver=\"1.4\">") + element("a") + "</Connections>",
                                    header("Connections", "Version") + element("a") + "</Connections>\n",
                                    std::string("not xml at all <<<")}) {
        SCOPED_TRACE(text);
        const std::int32_t result = service()->importConnections(file(text), {});
        ASSERT_GT(result, 0);
        EXPECT_EQ(lastError(result), "Error occured while reading the file.");
    }
    EXPECT_EQ(localCount(), 0u);
    EXPECT_TRUE(completions.empty());
    EXPECT_GT(service()->importConnections(tmp.file("missing.kcx"), {}), 0);
}

TEST_F(ConnectionFilesTest, ApplyToAllOverwriteAsksOnce) {
    addServer("a");
    addServer("b");
    int asked = 0;
    const std::string path = file(header() + element("a", "Host=\"h2\"") + element("b", "Host=\"h2\"") +
                                  "</Connections>\n");
    ASSERT_EQ(service()->importConnections(path,
                                           [&](const std::string& name, const std::string&, bool& all, bool&) {
                                               ++asked;
                                               EXPECT_EQ(name, "a");
                                               all = true;
                                               return true;
                                           }),
              0);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(local("a")->getSettings()->getHost(), "h2");
    EXPECT_EQ(local("b")->getSettings()->getHost(), "h2");
    EXPECT_EQ(localCount(), 2u);
    EXPECT_EQ(completions, (std::vector<std::int64_t>{2}));
}

TEST_F(ConnectionFilesTest, ASkippedClashStaysUntouchedAndUncounted) {
    addServer("a");
    const std::string path = file(header() + element("a", "Host=\"h2\"") + element("c") + "</Connections>\n");
    ASSERT_EQ(service()->importConnections(path, [](auto&, auto&, bool&, bool&) { return false; }), 0);
    EXPECT_EQ(local("a")->getSettings()->getHost(), "db1");
    EXPECT_NE(local("c"), nullptr);
    EXPECT_EQ(completions, (std::vector<std::int64_t>{1}));
}

TEST_F(ConnectionFilesTest, ACancelKeepsWhatWasImportedAndPostsItsCount) {
    addServer("a");
    const std::string path =
        file(header() + element("x") + element("y") + element("a") + element("z") + "</Connections>\n");
    ASSERT_EQ(service()->importConnections(path,
                                           [](auto&, auto&, bool&, bool& cancel) {
                                               cancel = true;
                                               return false;
                                           }),
              0);
    EXPECT_NE(local("x"), nullptr);
    EXPECT_NE(local("y"), nullptr);
    EXPECT_EQ(local("z"), nullptr);
    EXPECT_EQ(completions, (std::vector<std::int64_t>{2}));

    completions.clear();
    const std::string first = file(header() + element("a") + "</Connections>\n");
    ASSERT_EQ(service()->importConnections(first,
                                           [](auto&, auto&, bool&, bool& cancel) {
                                               cancel = true;
                                               return true;
                                           }),
              0);
    EXPECT_TRUE(completions.empty());
}

TEST_F(ConnectionFilesTest, RefusedNamesAndOtherKindsAreSkipped) {
    const std::string path =
        file(header() + element("a/b") + element("..") + element(".") + element("") + element("x:y") +
             element("my", "", "MYSQL") + element("pg", "", "postgresql") +
             "<Connection ConnType=\"POSTGRESQL\"/>\n<Connection ConnectionName=\"notype\"/>\n</Connections>\n");
    ASSERT_EQ(service()->importConnections(path, {}), 0);
    ASSERT_EQ(localCount(), 1u);
    EXPECT_NE(local("pg"), nullptr);
    EXPECT_EQ(completions, (std::vector<std::int64_t>{1}));
    const std::string empty = file(header() + "</Connections>\n");
    ASSERT_EQ(service()->importConnections(empty, {}), 0);
    EXPECT_EQ(completions, (std::vector<std::int64_t>{1, 0}));
}

TEST_F(ConnectionFilesTest, ElementValuesThatDoNotParseKeepTheOldOnes) {
    const std::string path = file(
        header() +
        element("n", "Port=\"99999999999\" SessionLimit=\"  12abc\" KeepaliveInterval=\"x\" "
                     "ServiceProvider=\"azure\" UseAdvanced=\"true\" SSL=\"true\" SSL_PGSSLMode=\"PREFER\" "
                     "SSH=\"true\" SSH_Port=\"-5\" SSH_AuthenMethod=\"KEY\"") +
        "</Connections>\n");
    ASSERT_EQ(service()->importConnections(path, {}), 0);
    CMServer_PGSQL* read = local("n");
    ASSERT_NE(read, nullptr);
    const CMServerSettings_PGSQL& settings = *read->getSettings();
    EXPECT_EQ(settings.getPort(), 5432);
    EXPECT_EQ(settings.getSessionLimit(), 12u);
    EXPECT_EQ(settings.getKeepAliveInterval(), 240);
    EXPECT_EQ(settings.serviceProvider, 0);
    EXPECT_TRUE(settings.isUseCustomDbList());
    EXPECT_EQ(const_cast<CMServerSettings_PGSQL&>(settings).getCustomDbList()->count(), 0u);
    EXPECT_EQ(settings.getSsl()->mode, "require");
    EXPECT_EQ(settings.getSshTunnel()->port, 22u);
    EXPECT_EQ(settings.getSshTunnel()->authenticationMethod, CMConnSSHTunnel::AuthPassword);
}

}  // namespace
}  // namespace corelline::test
