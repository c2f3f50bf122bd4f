// Writing and reading the "Connection" element of a PostgreSQL connection.
#include "engine/session/CSServerXMLConverter.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <optional>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/formats/COXml.h"
#include "engine/model/CMHTTPTunnel.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMSSL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/runtime/DatabaseTypes.h"
#include "engine/runtime/ICSSecurityCenter.h"
#include "engine/runtime/SecretText.h"
#include "engine/runtime/StringCompare.h"
#include "engine/runtime/StringTransform.h"
#include "engine/session/ConnectionSettingsFolder.h"

namespace {

constexpr const char* kServiceProviders[] = {"Default", "RDS",   "Redshift",    "Aurora",        "AliyunRDS",
                                             "TencentCloudCDB", "Azure", "GoogleCloud", "HuaweiCloudRDS"};

constexpr int kElementNode = 1;

// Appends attributes in the order they are written.
class AttributeWriter {
public:
    AttributeWriter(ICOXmlNode* element, bool includePasswords)
        : m_element(element), m_includePasswords(includePasswords) {}
    void text(const char* name, const std::string& value) {
        ICOXmlAttribute* attribute = m_element->appendNewAttribute();
        attribute->setName(name);
        attribute->setValue(value);
    }
    void flag(const char* name, bool value) { text(name, value ? "true" : "false"); }
    void number(const char* name, std::int64_t value) {
        text(name, std::to_string(static_cast<std::uint32_t>(value)));
    }
    // Written only when the caller asked for passwords.
    void secret(const char* name, const std::string& value) {
        if (m_includePasswords) text(name, value);
    }
    void secretFlag(const char* name, bool value) {
        if (m_includePasswords) flag(name, value);
    }

private:
    ICOXmlNode* m_element;
    bool m_includePasswords;
};

// Reads optional attributes; an absent one leaves its target unchanged.
class AttributeReader {
public:
    AttributeReader(ICOXmlNode* element, ICSSecurityCenter* center, std::string version)
        : m_element(element), m_center(center), m_version(std::move(version)) {}

    std::optional<std::string> value(const char* name) {
        ICOXmlAttribute* attribute = m_element->findAttribute(name);
        if (attribute == nullptr) return std::nullopt;
        return attribute->getValue();
    }
    void text(const char* name, std::string& target) {
        if (auto found = value(name)) target = *found;
    }
    void path(const char* name, CMBookmarkedPath& target) {
        if (auto found = value(name)) target.setPath(*found);
    }
    void flag(const char* name, bool& target) {
        if (auto found = value(name)) target = *found == "true";
    }
    // Decimal with leading blanks and a sign accepted and text after the digits ignored; text without digits
    // or a value outside the target's range keeps the old value.
    template <class T>
    void number(const char* name, T& target) {
        auto found = value(name);
        if (!found) return;
        const char* begin = found->c_str();
        char* end = nullptr;
        errno = 0;
        const long long parsed = std::strtoll(begin, &end, 10);
        if (end == begin || errno == ERANGE) return;
        if (parsed < static_cast<long long>(std::numeric_limits<T>::min()) ||
            (parsed > 0 && static_cast<unsigned long long>(parsed) >
                               static_cast<unsigned long long>(std::numeric_limits<T>::max()))) {
            return;
        }
        target = static_cast<T>(parsed);
    }
    // The version rule of a password and its save flag: "1.4" takes both from the file (absent: empty and off),
    // "1.3" and "1.1" clear both, any other version keeps them. A "1.4" password that does not decipher on this
    // installation is cleared with its flag.
    void secret(const char* name, const char* flagName, std::string& password, bool* save) {
        if (m_version == "1.4") {
            if (auto found = value(name)) {
                password = *found;
                if (save != nullptr) {
                    auto flagValue = value(flagName);
                    *save = flagValue && *flagValue == "true";
                }
            } else {
                password.clear();
                if (save != nullptr) *save = false;
            }
            dropUnreadable(password, save);
        } else if (m_version == "1.3" || m_version == "1.1") {
            password.clear();
            if (save != nullptr) *save = false;
        }
    }
    // A pass phrase read whatever the version.
    void anyVersionSecret(const char* name, std::string& password, bool* save) {
        if (auto found = value(name)) {
            password = *found;
            dropUnreadable(password, save);
        }
    }

private:
    void dropUnreadable(std::string& password, bool* save) {
        std::string clear;
        const bool readable = decipherSecret(m_center, password, clear);
        wipeSecret(clear);
        if (readable) return;
        password.clear();
        if (save != nullptr) *save = false;
    }

    ICOXmlNode* m_element;
    ICSSecurityCenter* m_center;
    std::string m_version;
};

std::string sslModeAttribute(const std::string& mode) {
    if (mode == "verify-ca") return "VERIFYCA";
    if (mode == "verify-full") return "VERIFYFULL";
    return toUpperString(mode);
}

void writeSSL(AttributeWriter& out, const CMSSL* ssl) {
    if (ssl != nullptr) {
        out.flag("SSL_Authen", ssl->useAuthentication);
        out.text("SSL_PGSSLMode", sslModeAttribute(ssl->mode));
        out.text("SSL_ClientKey", ssl->clientKey.getPath());
        out.text("SSL_ClientCert", ssl->clientCertificate.getPath());
        out.text("SSL_CACert", ssl->caCertificate.getPath());
        out.flag("SSL_VerifyCA", ssl->verifyCA);
        out.text("SSL_Clpher", ssl->cipher);
        out.text("SSL_PGSSLCRL", ssl->revocationList.getPath());
        out.flag("SSL_WeakCertValidation", ssl->weakCertificateValidation);
        out.flag("SSL_AllowInvalidHostName", ssl->allowInvalidHostName);
        out.secret("SSL_PEMClientKeyPassword", ssl->clientKeyPassPhrase);
        return;
    }
    out.text("SSL_Authen", "false");
    out.text("SSL_PGSSLMode", "REQUIRE");
    for (const char* name : {"SSL_ClientKey", "SSL_ClientCert", "SSL_CACert", "SSL_Clpher", "SSL_PGSSLCRL"}) {
        out.text(name, "");
    }
    out.text("SSL_WeakCertValidation", "false");
    out.text("SSL_AllowInvalidHostName", "false");
    out.secret("SSL_PEMClientKeyPassword", "");
}

void writeSSH(AttributeWriter& out, const CMConnSSHTunnel* ssh) {
    if (ssh != nullptr) {
        out.text("SSH_Host", ssh->host);
        out.number("SSH_Port", ssh->port);
        out.text("SSH_UserName", ssh->userName);
        out.text("SSH_AuthenMethod", ssh->authenticationMethod == CMConnSSHTunnel::AuthPassword    ? "PASSWORD"
                                     : ssh->authenticationMethod == CMConnSSHTunnel::AuthPublicKey ? "PUBLICKEY"
                                                                                                   : "");
        out.secret("SSH_Password", ssh->password);
        out.secretFlag("SSH_SavePassword", ssh->savePassword);
        out.text("SSH_PrivateKey", ssh->privateKey.getPath());
        out.secret("SSH_Passphrase", ssh->passphrase);
        out.secretFlag("SSH_SavePassphrase", ssh->savePassphrase);
        out.flag("SSH_Compress", ssh->compress);
        return;
    }
    out.text("SSH_Host", "");
    out.text("SSH_Port", "22");
    out.text("SSH_UserName", "");
    out.text("SSH_AuthenMethod", "PASSWORD");
    out.secret("SSH_Password", "");
    out.secret("SSH_SavePassword", "false");
    out.text("SSH_PrivateKey", "");
    out.secret("SSH_Passphrase", "");
    out.secret("SSH_SavePassphrase", "false");
    out.text("SSH_Compress", "false");
}

void writeHTTP(AttributeWriter& out, const CMHTTPTunnel* http) {
    // Without a tunnel every attribute is written empty, flags and port included.
    const bool on = http != nullptr;
    auto text = [&](const char* name, const std::string& value) { out.text(name, on ? value : ""); };
    auto flag = [&](const char* name, bool value) { out.text(name, on ? (value ? "true" : "false") : ""); };
    auto secret = [&](const char* name, const std::string& value) { out.secret(name, on ? value : ""); };
    auto secretFlag = [&](const char* name, bool value) {
        out.secret(name, on ? (value ? "true" : "false") : "");
    };
    text("HTTP_URL", on ? http->url : "");
    flag("HTTP_PA", on && http->usePasswordAuth);
    text("HTTP_PA_UserName", on ? http->userName : "");
    secret("HTTP_PA_Password", on ? http->password : "");
    secretFlag("HTTP_PA_SavePassword", on && http->savePassword);
    flag("HTTP_EQ", on && http->encodeBase64);
    flag("HTTP_CA", on && http->useCertAuth);
    text("HTTP_CA_ClientKey", on ? http->clientKey : "");
    text("HTTP_CA_ClientCert", on ? http->clientCert : "");
    text("HTTP_CA_CACert", on ? http->caCert : "");
    secret("HTTP_CA_Passphrase", on ? http->passphrase : "");
    flag("HTTP_Proxy", on && http->useProxy);
    text("HTTP_Proxy_Host", on ? http->proxyHost : "");
    text("HTTP_Proxy_Port", on ? std::to_string(static_cast<std::uint32_t>(http->proxyPort)) : "");
    text("HTTP_Proxy_UserName", on ? http->proxyUserName : "");
    secret("HTTP_Proxy_Password", on ? http->proxyPassword : "");
    secretFlag("HTTP_Proxy_SavePassword", on && http->proxySavePassword);
}

void readSSL(AttributeReader& in, CMSSL& ssl) {
    in.flag("SSL_Authen", ssl.useAuthentication);
    if (auto mode = in.value("SSL_PGSSLMode")) {
        if (isEqualStringIgnoreCase(*mode, "verifyca")) ssl.mode = "verify-ca";
        if (isEqualStringIgnoreCase(*mode, "verifyfull")) ssl.mode = "verify-full";
    }
    in.path("SSL_ClientKey", ssl.clientKey);
    in.path("SSL_ClientCert", ssl.clientCertificate);
    in.path("SSL_CACert", ssl.caCertificate);
    in.flag("SSL_VerifyCA", ssl.verifyCA);
    in.text("SSL_Clpher", ssl.cipher);
    in.path("SSL_PGSSLCRL", ssl.revocationList);
    in.flag("SSL_WeakCertValidation", ssl.weakCertificateValidation);
    in.flag("SSL_AllowInvalidHostName", ssl.allowInvalidHostName);
    in.anyVersionSecret("SSL_PEMClientKeyPassword", ssl.clientKeyPassPhrase, &ssl.saveClientKeyPassPhrase);
}

void readSSH(AttributeReader& in, CMConnSSHTunnel& ssh) {
    in.text("SSH_Host", ssh.host);
    in.number("SSH_Port", ssh.port);
    in.text("SSH_UserName", ssh.userName);
    if (auto method = in.value("SSH_AuthenMethod")) {
        if (*method == "PASSWORD") ssh.authenticationMethod = CMConnSSHTunnel::AuthPassword;
        if (*method == "PUBLICKEY") ssh.authenticationMethod = CMConnSSHTunnel::AuthPublicKey;
    }
    in.secret("SSH_Password", "SSH_SavePassword", ssh.password, &ssh.savePassword);
    in.path("SSH_PrivateKey", ssh.privateKey);
    in.secret("SSH_Passphrase", "SSH_SavePassphrase", ssh.passphrase, &ssh.savePassphrase);
    in.flag("SSH_Compress", ssh.compress);
}

void readHTTP(AttributeReader& in, CMHTTPTunnel& http) {
    in.text("HTTP_URL", http.url);
    in.flag("HTTP_PA", http.usePasswordAuth);
    in.text("HTTP_PA_UserName", http.userName);
    in.secret("HTTP_PA_Password", "HTTP_PA_SavePassword", http.password, &http.savePassword);
    in.flag("HTTP_EQ", http.encodeBase64);
    in.flag("HTTP_CA", http.useCertAuth);
    in.text("HTTP_CA_ClientKey", http.clientKey);
    in.text("HTTP_CA_ClientCert", http.clientCert);
    in.text("HTTP_CA_CACert", http.caCert);
    in.secret("HTTP_CA_Passphrase", nullptr, http.passphrase, nullptr);
    in.flag("HTTP_Proxy", http.useProxy);
    in.text("HTTP_Proxy_Host", http.proxyHost);
    in.number("HTTP_Proxy_Port", http.proxyPort);
    in.text("HTTP_Proxy_UserName", http.proxyUserName);
    in.secret("HTTP_Proxy_Password", "HTTP_Proxy_SavePassword", http.proxyPassword, &http.proxySavePassword);
}

}  // namespace

std::int32_t CSServerXMLConverter_PGSQL::writeServerXml(CMBase* connection, ICOXmlNode* element,
                                                        bool includePasswords) {
    auto* server = dynamic_cast<CMServer_PGSQL*>(connection);
    if (server == nullptr || element == nullptr || element->getType() != kElementNode) return 0;
    std::string projectId;
    if (CMProject* project = findAncestorOfType<CMProject>(server)) {
        CSPropertyAccessorScope lock(m_appFactory, project, CSPropertyAccessorScope::Lock::Read);
        if (project->isCloudProject()) projectId = project->cloudProjectId;
    }
    CSPropertyAccessorScope serverLock(m_appFactory, server, CSPropertyAccessorScope::Lock::Read);
    CMServerSettings_PGSQL& settings = *server->getSettings();
    CSPropertyAccessorScope settingsLock(m_appFactory, &settings, CSPropertyAccessorScope::Lock::Read);

    AttributeWriter out(element, includePasswords);
    out.text("ConnectionName", server->name);
    out.text("ProjectUUID", projectId);
    out.text("ConnType", "POSTGRESQL");
    out.text("OraConnType", "");
    const bool knownProvider = settings.serviceProvider >= 0 &&
                               settings.serviceProvider < static_cast<std::int32_t>(std::size(kServiceProviders));
    out.text("ServiceProvider", knownProvider ? kServiceProviders[settings.serviceProvider] : "");
    out.text("Host", settings.getHost().empty() ? "localhost" : settings.getHost());
    out.number("Port", settings.getPort());
    out.text("Database", settings.getDefaultDatabase());
    for (const char* name : {"OraServiceNameType", "TNS", "MSSQLAuthenMode", "MSSQLAuthenWindowsDomain",
                             "DatabaseFileName"}) {
        out.text(name, "");
    }
    out.text("UserName", settings.getUserName());
    out.secret("Password", settings.getPassword());
    out.secretFlag("SavePassword", settings.isSavePassword());
    out.text("SettingsSavePath", settings.getSavePath());
    out.number("SessionLimit", settings.getSessionLimit());
    out.text("Encoding", "");
    out.flag("Keepalive", settings.isKeepAlive());
    out.number("KeepaliveInterval", settings.getKeepAliveInterval());
    out.text("MySQLCharacterSet", "false");
    out.text("Compression", "false");
    out.flag("AutoConnect", settings.isAutoConnect());
    out.text("OraRole", "");
    out.text("OraOSAuthen", "false");
    out.secret("SQLiteEncrypt", "false");
    out.secret("SQLiteEncryptPassword", "");
    out.secret("SQLiteSaveEncryptPassword", "false");
    out.flag("UseAdvanced", settings.isUseCustomDbList());
    out.flag("SSL", settings.useSsl);
    writeSSL(out, settings.useSsl ? settings.getSsl() : nullptr);
    out.flag("SSH", settings.useSshTunnel);
    writeSSH(out, settings.useSshTunnel ? settings.getSshTunnel() : nullptr);
    out.flag("HTTP", settings.useHttpTunnel);
    writeHTTP(out, settings.useHttpTunnel ? settings.getHttpTunnel() : nullptr);

    if (settings.isUseCustomDbList()) {
        for (CMServerSettingsCustomDbEntry* entry : *settings.getCustomDbList()) {
            ICOXmlNode* advance = element->appendNewNode();
            advance->setName("Advance");
            AttributeWriter child(advance, includePasswords);
            child.text("Database", entry->name);
            child.text("UserName", "");
            child.secret("Password", "");
            child.text("SQLitePath", "");
            child.secret("SQLiteEncrypt", "");
            child.secret("SQLiteEncryptPassword", "");
            child.secret("SQLiteSaveEncryptPassword", "");
            child.text("ShowDB", "true");
            child.flag("AutoOpen", entry->autoOpen);
        }
    }
    return 0;
}

std::int32_t CSServerXMLConverter_PGSQL::readServerXml(CMBase* connection, ICOXmlNode* element,
                                                       const std::string& version) {
    auto* server = dynamic_cast<CMServer_PGSQL*>(connection);
    if (server == nullptr || element == nullptr || element->getType() != kElementNode) return 0;
    CSPropertyAccessorScope serverLock(m_appFactory, server, CSPropertyAccessorScope::Lock::Write);
    CMServerSettings_PGSQL& settings = *server->getSettings();
    CSPropertyAccessorScope settingsLock(m_appFactory, &settings, CSPropertyAccessorScope::Lock::Write);
    AttributeReader in(element, m_appFactory->getSecurityCenterFactory()->getShared(), version);

    if (auto name = in.value("ConnectionName")) {
        server->name = *name;
        server->oldName = *name;
    }
    if (auto provider = in.value("ServiceProvider")) {
        for (std::size_t code = 0; code < std::size(kServiceProviders); ++code) {
            if (*provider == kServiceProviders[code]) settings.serviceProvider = static_cast<std::int32_t>(code);
        }
    }
    if (auto host = in.value("Host")) settings.setHost(*host);
    std::int32_t port = settings.getPort();
    in.number("Port", port);
    settings.setPort(port);
    if (auto database = in.value("Database")) settings.setDefaultDatabase(*database);
    if (auto user = in.value("UserName")) settings.setUserName(*user);
    std::string password = settings.getPassword();
    bool savePassword = settings.isSavePassword();
    in.secret("Password", "SavePassword", password, &savePassword);
    settings.setPassword(password);
    settings.setSavePassword(savePassword);

    settings.setSavePath(newConnectionSettingsPath(m_appFactory, server));

    std::uint32_t sessionLimit = settings.getSessionLimit();
    in.number("SessionLimit", sessionLimit);
    settings.setSessionLimit(sessionLimit);
    bool flag = settings.isKeepAlive();
    in.flag("Keepalive", flag);
    settings.setKeepAlive(flag);
    std::int32_t interval = settings.getKeepAliveInterval();
    in.number("KeepaliveInterval", interval);
    settings.setKeepAliveInterval(interval);
    flag = settings.isAutoConnect();
    in.flag("AutoConnect", flag);
    settings.setAutoConnect(flag);

    if (auto advanced = in.value("UseAdvanced")) {
        settings.setUseCustomDbList(*advanced == "true");
        if (*advanced == "true") {
            COList<CMServerSettingsCustomDbEntry*>& list = *settings.getCustomDbList();
            deleteAllElements(list);
            for (ICOXmlNode* child = element->firstNode(); child != nullptr; child = child->nextSibling()) {
                if (child->getType() != kElementNode || child->getName() != "Advance") continue;
                AttributeReader entryIn(child, nullptr, version);
                auto show = entryIn.value("ShowDB");
                if (show && *show != "true") continue;
                auto* entry = new CMServerSettingsCustomDbEntry;
                entryIn.text("Database", entry->name);
                entryIn.flag("AutoOpen", entry->autoOpen);
                list.add(entry);
            }
        }
    }
    if (auto ssl = in.value("SSL")) {
        settings.useSsl = *ssl == "true";
        if (settings.useSsl) readSSL(in, *settings.getSsl());
    }
    if (auto ssh = in.value("SSH")) {
        settings.useSshTunnel = *ssh == "true";
        if (settings.useSshTunnel) readSSH(in, *settings.getSshTunnel());
    }
    if (auto http = in.value("HTTP")) {
        settings.useHttpTunnel = *http == "true";
        if (settings.useHttpTunnel) readHTTP(in, *settings.getHttpTunnel());
    }
    return 0;
}

ICSServerXMLConverter* CSServerXMLConverterFactory::create(std::int32_t serverKind) {
    return serverKind == DatabaseType::PostgreSQL ? new CSServerXMLConverter_PGSQL(m_appFactory) : nullptr;
}
