// Reading and writing PostgreSQL connection records and their keychain items.
#include "engine/connections/CSServerInfoReadWrite_PGSQL_MAC.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/model/CMHTTPTunnel.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMSSL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/runtime/CSBridgeCallbacks.h"
#include "engine/runtime/ICSSecurityCenter.h"
#include "engine/runtime/SecretText.h"

namespace {

constexpr const char* kTypeName = "PostgreSQL";

// Reads the values of one dictionary of a record. A key that is present with a value of the wrong kind marks the
// reader as failed; an absent key leaves the target as it was.
class RecordReader {
public:
    explicit RecordReader(const COPlistValue* dictionary) : m_dictionary(dictionary) {}

    bool ok() const { return m_ok; }
    void fail() { m_ok = false; }
    const COPlistValue* value(const char* key) const {
        return m_dictionary != nullptr ? m_dictionary->member(key) : nullptr;
    }
    bool has(const char* key) const { return value(key) != nullptr; }

    bool text(const char* key, std::string& out) {
        const COPlistValue* found = value(key);
        if (found == nullptr) return false;
        if (!found->isString()) return fail(), false;
        out = *found->asString();
        return true;
    }
    // Numbers, or decimal text (as "port" and "serviceprovider" are written); values outside the target's range
    // are wrong.
    template <class T>
    bool number(const char* key, T& out) {
        const COPlistValue* found = value(key);
        if (found == nullptr) return false;
        std::int64_t read = 0;
        if (found->isInteger()) {
            read = found->getInteger();
        } else if (const std::string* textValue = found->asString()) {
            if (textValue->empty()) return fail(), false;
            errno = 0;
            char* end = nullptr;
            const long long parsed = std::strtoll(textValue->c_str(), &end, 10);
            if (errno != 0 || end == nullptr || *end != '\0') return fail(), false;
            read = parsed;
        } else {
            return fail(), false;
        }
        if (read < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            (read > 0 && static_cast<std::uint64_t>(read) > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))) {
            return fail(), false;
        }
        out = static_cast<T>(read);
        return true;
    }
    // Booleans, or numbers (non-zero is true).
    bool flag(const char* key, bool& out) {
        const COPlistValue* found = value(key);
        if (found == nullptr) return false;
        if (found->isBool() || found->isInteger()) {
            out = found->getBool();
            return true;
        }
        return fail(), false;
    }
    // A path key with its bookmark bytes under the key followed by "bookmark".
    void path(const char* key, CMBookmarkedPath& out) {
        std::string pathText;
        if (!text(key, pathText)) return;
        out = CMBookmarkedPath();
        out.setPath(pathText);
        const COPlistValue* bookmark = value((std::string(key) + "bookmark").c_str());
        if (bookmark == nullptr) return;
        const COPlistData* bytes = bookmark->asData();
        if (bytes == nullptr) return fail();
        out.setBookmark(reinterpret_cast<const std::uint8_t*>(bytes->bytes.data()),
                        static_cast<std::int32_t>(bytes->bytes.size()));
    }
    // A group dictionary inside this one: absent reads as a group with every key absent.
    RecordReader group(const char* key) {
        const COPlistValue* found = value(key);
        if (found != nullptr && !found->isDictionary()) {
            fail();
            return RecordReader(nullptr);
        }
        return RecordReader(found);
    }
    // Folds a group's failure into this reader.
    void join(const RecordReader& other) {
        if (!other.ok()) fail();
    }

private:
    const COPlistValue* m_dictionary;
    bool m_ok = true;
};

void writePath(COPlistValue& dictionary, const char* key, const CMBookmarkedPath& path) {
    dictionary.setMember(key, path.getPath());
    if (path.getBookmarkLength() > 0) {
        COPlistData bytes;
        bytes.bytes.assign(reinterpret_cast<const char*>(path.getBookmarkData()),
                           static_cast<std::size_t>(path.getBookmarkLength()));
        dictionary.setMember(std::string(key) + "bookmark", COPlistValue(std::move(bytes)));
    }
}

// The keychain side of one connection: the address parts that every item shares and the two ciphers.
class Secrets {
public:
    Secrets(ICSAppFactory* appFactory, std::string accountKey, std::string connectionName)
        : m_center(appFactory->getSecurityCenterFactory()->getShared()),
          m_callbacks(CSBridgeCallbacks::current()),
          m_accountKey(std::move(accountKey)),
          m_connectionName(std::move(connectionName)) {}

    // The stored item in the model's enciphered form; the enciphered empty text when there is none or no hook.
    std::string load(const char* keyType, const std::string& project, const std::string& account) {
        std::string password;
        if (m_callbacks.keyChainLoad) {
            m_callbacks.keyChainLoad(password, keyType, m_accountKey, project, m_connectionName, kTypeName, account);
        }
        std::string enciphered = m_center->encryptText(password);
        wipeSecret(password);
        return enciphered;
    }
    // The clear text of the stored item, empty when none.
    std::string loadClear(const char* keyType, const std::string& project, const std::string& account) {
        std::string password;
        if (m_callbacks.keyChainLoad) {
            m_callbacks.keyChainLoad(password, keyType, m_accountKey, project, m_connectionName, kTypeName, account);
        }
        return password;
    }
    std::string encipher(const std::string& clear) { return m_center->encryptText(clear); }

    // Writes the model's enciphered password as the item. An enciphered text that does not decipher is not
    // written: it would replace the stored password by an empty one.
    void save(const char* keyType, const std::string& project, const std::string& account,
              const std::string& enciphered) {
        if (!m_callbacks.keyChainSave) return;
        std::string clear;
        if (!decipherSecret(m_center, enciphered, clear)) return;
        m_callbacks.keyChainSave(clear, keyType, m_accountKey, project, m_connectionName, kTypeName, account);
        wipeSecret(clear);
    }

private:
    ICSSecurityCenter* m_center;  // shared, not owned
    STBridgeCallbacks m_callbacks;
    std::string m_accountKey;
    std::string m_connectionName;
};

bool readGeneralInfo(RecordReader& record, CMServerSettings_PGSQL& settings, Secrets& secrets,
                     const std::string& projectKey) {
    std::string text;
    if (!record.text("host", text)) return false;
    std::uint32_t sessionLimit = 0;
    if (record.number("sessionlimit", sessionLimit)) settings.setSessionLimit(sessionLimit);
    record.number("serviceprovider", settings.serviceProvider);
    settings.setHost(text);
    std::int32_t port = 0;
    if (record.number("port", port)) settings.setPort(port);
    record.path("savepath", *settings.getSavePathRecord());
    if (record.text("username", text)) settings.setUserName(text);
    bool flag = false;
    if (record.flag("savepassword", flag)) settings.setSavePassword(flag);
    if (settings.isSavePassword()) settings.setPassword(secrets.load("conn", projectKey, settings.getUserName()));
    if (record.flag("autoconnect", flag)) settings.setAutoConnect(flag);
    if (record.text("defaultdatabase", text)) settings.setDefaultDatabase(text);
    std::int32_t interval = 0;
    if (record.number("timeout", interval)) {
        settings.setKeepAlive(true);
        settings.setKeepAliveInterval(interval);
    }
    if (record.flag("usecustomdblist", flag)) settings.setUseCustomDbList(flag);
    if (const COPlistValue* list = record.value("customdblist")) {
        const COPlistValue::Array* entries = list->asArray();
        if (entries == nullptr) {
            record.fail();
        } else {
            for (const COPlistValue& element : *entries) {
                if (!element.isDictionary()) {
                    record.fail();
                    continue;
                }
                RecordReader entryReader(&element);
                auto entry = std::make_unique<CMServerSettingsCustomDbEntry>();
                entryReader.text("name", entry->name);
                entryReader.flag("autoopen", entry->autoOpen);
                record.join(entryReader);
                settings.getCustomDbList()->add(entry.release());
            }
        }
    }
    record.text("clientdriverencoding", settings.clientDriverEncoding);
    record.number("clientencoding", settings.clientEncoding);
    return true;
}

void readSSHInfo(RecordReader& record, CMConnSSHTunnel& tunnel, Secrets& secrets, const std::string& projectName) {
    RecordReader group = record.group("ssh_param");
    group.text("host", tunnel.host);
    tunnel.port = 0;
    group.number("port", tunnel.port);
    group.text("username", tunnel.userName);
    tunnel.compress = false;
    group.flag("usecompression", tunnel.compress);
    const std::string kept = secrets.load("ssh", projectName, tunnel.userName);
    tunnel.authenticationMethod = CMConnSSHTunnel::AuthPassword;
    group.number("authtype", tunnel.authenticationMethod);
    bool save = false;
    group.flag("savepassword", save);
    if (tunnel.authenticationMethod == CMConnSSHTunnel::AuthPublicKey) {
        tunnel.savePassphrase = save;
        if (save) tunnel.passphrase = kept;
        group.path("pkeyfile", tunnel.privateKey);
    } else if (tunnel.authenticationMethod == CMConnSSHTunnel::AuthPassword) {
        tunnel.savePassword = save;
        if (save) tunnel.password = kept;
    }
    record.join(group);
}

void readHTTPInfo(RecordReader& record, CMHTTPTunnel& tunnel, Secrets& secrets, const std::string& projectName) {
    RecordReader group = record.group("http_param");
    tunnel.savePassword = false;
    group.flag("savepassword", tunnel.savePassword);
    group.text("url", tunnel.url);
    tunnel.usePasswordAuth = false;
    group.flag("useauth", tunnel.usePasswordAuth);
    group.text("username", tunnel.userName);
    tunnel.password = secrets.load("httptunnel", projectName, tunnel.userName);
    tunnel.encodeBase64 = false;
    group.flag("encodebase64", tunnel.encodeBase64);
    record.join(group);
}

void readSSLInfo(RecordReader& record, CMSSL& ssl, Secrets& secrets, const std::string& projectName) {
    RecordReader group = record.group("ssl_param");
    ssl.useAuthentication = false;
    group.flag("useauth", ssl.useAuthentication);
    group.text("pemclientkeypassword", ssl.clientKeyPassPhrase);
    group.flag("saveclientkeypassword", ssl.saveClientKeyPassPhrase);
    if (ssl.saveClientKeyPassPhrase) {
        std::string answer = secrets.loadClear("ssl", projectName, "");
        if (!answer.empty()) ssl.clientKeyPassPhrase = secrets.encipher(answer);
        wipeSecret(answer);
    }
    group.flag("weakcertvalidation", ssl.weakCertificateValidation);
    group.flag("allowinvalidhostname", ssl.allowInvalidHostName);
    group.path("clientkeyfile", ssl.clientKey);
    group.path("clientcert", ssl.clientCertificate);
    group.path("rootcert", ssl.rootCertificate);
    group.path("crlfile", ssl.revocationList);
    group.path("cacert", ssl.caCertificate);
    ssl.verifyCA = false;
    group.flag("verifyca", ssl.verifyCA);
    group.text("cipher", ssl.cipher);
    group.text("mode", ssl.mode);
    record.join(group);
}

// The cloud-sync keys and the server members they hold.
struct CloudTextKey {
    const char* key;
    std::string CMServer::*member;
};
struct CloudFlagKey {
    const char* key;
    bool CMServer::*member;
};
constexpr CloudTextKey kCloudTexts[] = {
    {"ksy_id", &CMServer::connectionId},
    {"ksy_hash", &CMServer::cloudText3},
    {"ksy_project_uuid", &CMServer::cloudText2},
    {"alt_user_name", &CMServer::alternativeUserName},
    {"alt_ssh_user_name", &CMServer::alternativeSSHUserName},
    {"alt_http_user_name", &CMServer::alternativeHTTPUserName},
    {"alt_http_proxy_user_name", &CMServer::text37},
};
constexpr CloudFlagKey kCloudFlags[] = {
    {"ksy_dirty_flag", &CMServer::isChanged},
    {"ksy_sync_user_name", &CMServer::syncUserName},
    {"ksy_sync_ssh_user_name", &CMServer::syncSSHUserName},
    {"ksy_sync_http_user_name", &CMServer::syncHTTPUserName},
    {"ksy_sync_http_proxy_user_name", &CMServer::flag33},
};

void readCloudInfo(RecordReader& record, CMServer& server) {
    for (const CloudTextKey& entry : kCloudTexts) record.text(entry.key, server.*entry.member);
    for (const CloudFlagKey& entry : kCloudFlags) record.flag(entry.key, server.*entry.member);
}

void readServerVersionInfo(RecordReader& record, CMServer& server) {
    if (!record.has("ServerVersionStr") || !record.has("ServerVersion")) return;
    std::string text;
    std::int64_t number = 0;
    if (!record.text("ServerVersionStr", text) || !record.number("ServerVersion", number)) return;
    server.serverVersionText = text;
    server.setServerVersionNumber(static_cast<std::uint64_t>(number));
}

COPlistValue buildGeneralInfo(const CMServerSettings_PGSQL& constSettings, Secrets& secrets,
                              const std::string& projectKey) {
    auto& settings = const_cast<CMServerSettings_PGSQL&>(constSettings);
    COPlistValue record = COPlistValue::dictionary();
    record.setMember("sessionlimit", static_cast<std::int64_t>(settings.getSessionLimit()));
    record.setMember("serviceprovider", std::to_string(settings.serviceProvider));
    record.setMember("host", settings.getHost());
    record.setMember("port", std::to_string(static_cast<std::uint32_t>(settings.getPort())));
    writePath(record, "savepath", *settings.getSavePathRecord());
    record.setMember("username", settings.getUserName());
    record.setMember("savepassword", settings.isSavePassword());
    if (settings.isSavePassword()) secrets.save("conn", projectKey, settings.getUserName(), settings.getPassword());
    record.setMember("autoconnect", static_cast<std::int32_t>(settings.isAutoConnect() ? 1 : 0));
    record.setMember("defaultdatabase", settings.getDefaultDatabase());
    if (settings.isKeepAlive()) record.setMember("timeout", settings.getKeepAliveInterval());
    record.setMember("usecustomdblist", static_cast<std::int32_t>(settings.isUseCustomDbList() ? 1 : 0));
    COPlistValue::Array entries;
    for (CMServerSettingsCustomDbEntry* entry : *settings.getCustomDbList()) {
        COPlistValue element = COPlistValue::dictionary();
        element.setMember("name", entry->name);
        element.setMember("autoopen", entry->autoOpen);
        entries.push_back(std::move(element));
    }
    record.setMember("customdblist", COPlistValue(std::move(entries)));
    record.setMember("clientdriverencoding", settings.clientDriverEncoding);
    record.setMember("clientencoding", settings.clientEncoding);
    return record;
}

COPlistValue buildSSHInfo(const CMConnSSHTunnel& tunnel, Secrets& secrets, const std::string& projectName) {
    COPlistValue group = COPlistValue::dictionary();
    group.setMember("host", tunnel.host);
    group.setMember("port", static_cast<std::int64_t>(tunnel.port));
    group.setMember("usecompression", tunnel.compress);
    group.setMember("username", tunnel.userName);
    group.setMember("authtype", tunnel.authenticationMethod);
    if (tunnel.authenticationMethod == CMConnSSHTunnel::AuthPublicKey) {
        writePath(group, "pkeyfile", tunnel.privateKey);
        group.setMember("savepassword", tunnel.savePassphrase);
        if (tunnel.savePassphrase) secrets.save("ssh", projectName, tunnel.userName, tunnel.passphrase);
    } else if (tunnel.authenticationMethod == CMConnSSHTunnel::AuthPassword) {
        group.setMember("savepassword", tunnel.savePassword);
        if (tunnel.savePassword) secrets.save("ssh", projectName, tunnel.userName, tunnel.password);
    }
    return group;
}

COPlistValue buildHTTPInfo(const CMHTTPTunnel& tunnel, Secrets& secrets, const std::string& projectName) {
    COPlistValue group = COPlistValue::dictionary();
    group.setMember("url", tunnel.url);
    group.setMember("useauth", tunnel.usePasswordAuth);
    group.setMember("username", tunnel.userName);
    group.setMember("savepassword", tunnel.savePassword);
    if (tunnel.savePassword) secrets.save("httptunnel", projectName, tunnel.userName, tunnel.password);
    group.setMember("encodebase64", tunnel.encodeBase64);
    return group;
}

COPlistValue buildSSLInfo(const CMSSL& ssl, Secrets& secrets, const std::string& projectName) {
    COPlistValue group = COPlistValue::dictionary();
    group.setMember("useauth", ssl.useAuthentication);
    group.setMember("verifyca", ssl.verifyCA);
    group.setMember("cipher", ssl.cipher);
    group.setMember("mode", ssl.mode);
    group.setMember("saveclientkeypassword", ssl.saveClientKeyPassPhrase);
    if (ssl.saveClientKeyPassPhrase) secrets.save("ssl", projectName, "", ssl.clientKeyPassPhrase);
    group.setMember("weakcertvalidation", ssl.weakCertificateValidation);
    group.setMember("allowinvalidhostname", ssl.allowInvalidHostName);
    writePath(group, "clientkeyfile", ssl.clientKey);
    writePath(group, "clientcert", ssl.clientCertificate);
    writePath(group, "rootcert", ssl.rootCertificate);
    writePath(group, "crlfile", ssl.revocationList);
    writePath(group, "cacert", ssl.caCertificate);
    return group;
}

void buildCloudInfo(COPlistValue& record, const CMServer& server) {
    for (const CloudTextKey& entry : kCloudTexts) record.setMember(entry.key, server.*entry.member);
    for (const CloudFlagKey& entry : kCloudFlags) record.setMember(entry.key, server.*entry.member);
}

void buildServerVersionInfo(COPlistValue& record, const CMServer& server) {
    record.setMember("ServerVersionStr", server.serverVersionText);
    record.setMember("ServerVersion", static_cast<std::int64_t>(server.getServerVersionNumber()));
}

// The project's name and key, read under the project's read lock.
void projectNameAndKey(ICSAppFactory* appFactory, CMServer* server, std::string& name, std::string& key) {
    CMProject* project = findAncestorOfType<CMProject>(server);
    if (project != nullptr) {
        CSPropertyAccessorScope lock(appFactory, project, CSPropertyAccessorScope::Lock::Read);
        name = project->name;
    }
    key = CSServerInfoReadWrite_MAC::projectKeyOf(server);
}

std::string nameOf(ICSAppFactory* appFactory, CMServer* server) {
    CSPropertyAccessorScope lock(appFactory, server, CSPropertyAccessorScope::Lock::Read);
    return server->name;
}

}  // namespace

bool CSServerInfoReadWrite_PGSQL_MAC::readRecord(const COPlistValue& record, CMServer_PGSQL* server,
                                                 const std::string& accountKey, const std::string& projectKey,
                                                 const std::string& projectName) {
    if (!record.isDictionary()) return false;
    RecordReader reader(&record);
    Secrets secrets(m_appFactory, accountKey, server->name);
    CMServerSettings_PGSQL& settings = *server->getSettings();
    if (!readGeneralInfo(reader, settings, secrets, projectKey)) return false;
    settings.useSshTunnel = false;
    reader.flag("usetunnel", settings.useSshTunnel);
    readSSHInfo(reader, *settings.getSshTunnel(), secrets, projectName);
    settings.useHttpTunnel = false;
    reader.flag("usehttptunnel", settings.useHttpTunnel);
    readHTTPInfo(reader, *settings.getHttpTunnel(), secrets, projectName);
    settings.useSsl = false;
    reader.flag("usessl", settings.useSsl);
    readSSLInfo(reader, *settings.getSsl(), secrets, projectName);
    readCloudInfo(reader, *server);
    readServerVersionInfo(reader, *server);
    return reader.ok();
}

void CSServerInfoReadWrite_PGSQL_MAC::loadInfos(CMProject* project, const std::string& accountKey) {
    if (project == nullptr) return;
    const STBridgeCallbacks callbacks = CSBridgeCallbacks::current();
    COPlistValue data;
    if (!callbacks.readConnectionData || !callbacks.readConnectionData(data)) return;
    const std::string projectKey = project->cloudProjectId.empty() ? "0" : project->cloudProjectId;
    const COPlistValue* level = data.member(accountKey);
    level = level != nullptr ? level->member(projectKey) : nullptr;
    level = level != nullptr ? level->member(kTypeName) : nullptr;
    const COPlistValue::Dictionary* records = level != nullptr ? level->asDictionary() : nullptr;
    if (records == nullptr) return;

    CSPropertyAccessorScope lock(m_appFactory, project, CSPropertyAccessorScope::Lock::Write);
    const std::string projectName = project->name;
    for (const auto& [name, record] : *records) {
        auto server = std::make_unique<CMServer_PGSQL>();
        server->name = name;
        if (!readRecord(record, server.get(), accountKey, projectKey, projectName)) {
            std::printf("Error: Failed to read server info of %s\n", name.c_str());
            std::fflush(stdout);
            continue;
        }
        lock->insertObject(CMProject::PropServers, server.release(), -1);
    }
}

COPlistValue CSServerInfoReadWrite_PGSQL_MAC::buildRecord(CMServer_PGSQL* server, const std::string& accountKey) {
    std::string projectName;
    std::string projectKey;
    projectNameAndKey(m_appFactory, server, projectName, projectKey);
    Secrets secrets(m_appFactory, accountKey, nameOf(m_appFactory, server));

    CSPropertyAccessorScope lock(m_appFactory, server->getSettings(), CSPropertyAccessorScope::Lock::Read);
    const CMServerSettings_PGSQL& settings = *server->getSettings();
    COPlistValue record = buildGeneralInfo(settings, secrets, projectKey);
    record.setMember("usetunnel", settings.useSshTunnel);
    if (settings.useSshTunnel) record.setMember("ssh_param", buildSSHInfo(*settings.getSshTunnel(), secrets, projectName));
    record.setMember("usessl", settings.useSsl);
    if (settings.useSsl) record.setMember("ssl_param", buildSSLInfo(*settings.getSsl(), secrets, projectName));
    record.setMember("usehttptunnel", settings.useHttpTunnel);
    if (settings.useHttpTunnel) {
        record.setMember("http_param", buildHTTPInfo(*settings.getHttpTunnel(), secrets, projectName));
    }
    buildCloudInfo(record, *server);
    buildServerVersionInfo(record, *server);
    return record;
}

void CSServerInfoReadWrite_PGSQL_MAC::saveInfo(CMServer* server, const std::string& accountKey) {
    auto* pgServer = dynamic_cast<CMServer_PGSQL*>(server);
    if (pgServer == nullptr) return;
    COPlistValue record = buildRecord(pgServer, accountKey);
    const std::string projectKey = projectKeyOf(server);
    const std::string name = nameOf(m_appFactory, server);
    updateConnData([&](COPlistValue& data) { recordsOf(data, accountKey, projectKey).setMember(name, record); });
}

void CSServerInfoReadWrite_PGSQL_MAC::saveVersionInfo(CMServer* server, const std::string& accountKey) {
    if (dynamic_cast<CMServer_PGSQL*>(server) == nullptr) return;
    const std::string projectKey = projectKeyOf(server);
    std::string versionText;
    std::uint64_t versionNumber = 0;
    std::string name;
    {
        CSPropertyAccessorScope lock(m_appFactory, server, CSPropertyAccessorScope::Lock::Read);
        name = server->name;
        versionText = server->serverVersionText;
        versionNumber = server->getServerVersionNumber();
    }
    updateStoredConnData([&](COPlistValue& data) {
        COPlistValue& record = childDictionary(recordsOf(data, accountKey, projectKey), name);
        record.setMember("ServerVersionStr", versionText);
        record.setMember("ServerVersion", static_cast<std::int64_t>(versionNumber));
    });
}
