// PostgreSQL and ODBC connection settings: defaults and deep copies.
#include "engine/model/CMServerSettings_PGSQL.h"

#include "engine/model/CMSSL.h"
#include "engine/model/CMHTTPTunnel.h"
#include "engine/model/CMSSL.h"
#include "engine/runtime/DatabaseTypes.h"
#include "engine/runtime/ObjectTypes.h"

CMServerSettings_PGSQL::CMServerSettings_PGSQL()
    : CMServerSettings(ObjectType::CMServerSettings_PGSQL),
      customDbList_(std::make_unique<COList<CMServerSettingsCustomDbEntry*>>()),
      httpTunnel_(std::make_unique<CMHTTPTunnel>()),
      sshTunnel_(std::make_unique<CMConnSSHTunnel>()),
      ssl_(std::make_unique<CMSSL>()) {}

CMServerSettings_PGSQL::~CMServerSettings_PGSQL() { deleteAllElements(*customDbList_); }

std::int32_t CMServerSettings_PGSQL::getServerType() const { return DatabaseType::PostgreSQL; }

std::vector<CMObject*> CMServerSettings_PGSQL::getSubObjects() const {
    std::vector<CMObject*> objects = CMServerSettings::getSubObjects();
    if (httpTunnel_) objects.push_back(httpTunnel_.get());
    if (sshTunnel_) objects.push_back(sshTunnel_.get());
    if (ssl_) objects.push_back(ssl_.get());
    return objects;
}

void CMServerSettings_PGSQL::forgetHttpTunnelPasswords() {
    httpTunnel_->savePassword = false;
    httpTunnel_->proxySavePassword = false;
}

void CMServerSettings_PGSQL::forgetSshTunnelPasswords() {
    sshTunnel_->savePassword = false;
    sshTunnel_->savePassphrase = false;
}

void CMServerSettings_PGSQL::forgetSslPasswords() { ssl_->saveClientKeyPassPhrase = false; }

void CMServerSettings_PGSQL::setForwardEndpoints(const std::vector<CMForwardEndpoint>& endpoints) {
    if (endpoints.empty()) return;
    setHost(endpoints.front().first);
    setPort(endpoints.front().second);
}

bool settingsUseHttpTunnel(const CMServerSettings* settings) {
    const auto* http = dynamic_cast<const ICMServerSettingsSupportHTTP*>(settings);
    return http != nullptr && http->getUseHttpTunnel();
}

CMServerSettings_PGSQL* CMServerSettings_PGSQL::clone() const {
    auto* settings = new CMServerSettings_PGSQL;
    copyBaseValuesTo(*settings);
    settings->userName_ = userName_;
    settings->host_ = host_;
    settings->port_ = port_;
    settings->password_ = password_;
    settings->savePath_ = savePath_;
    settings->savePassword_ = savePassword_;
    settings->autoConnect_ = autoConnect_;
    settings->keepAlive_ = keepAlive_;
    settings->keepAliveInterval_ = keepAliveInterval_;
    settings->useCustomDbList_ = useCustomDbList_;
    settings->serviceProvider = serviceProvider;
    settings->defaultDatabase_ = defaultDatabase_;
    for (CMServerSettingsCustomDbEntry* entry : *customDbList_) {
        settings->customDbList_->add(entry->copy());
    }
    settings->clientDriverEncoding = clientDriverEncoding;
    settings->clientEncoding = clientEncoding;
    settings->useHttpTunnel = useHttpTunnel;
    settings->httpTunnel_.reset(httpTunnel_->copy());
    settings->useSshTunnel = useSshTunnel;
    settings->sshTunnel_.reset(sshTunnel_->copy());
    settings->useSsl = useSsl;
    settings->ssl_.reset(ssl_->clone());
    return settings;
}

void CMServerSettings_PGSQL::clearSavePassword() { setSavePassword(false); }

CMServerSettings_ODBC::CMServerSettings_ODBC() : CMServerSettings(ObjectType::CMServerSettings_ODBC) {}

std::int32_t CMServerSettings_ODBC::getServerType() const { return DatabaseType::ODBC; }

CMServerSettings_ODBC* CMServerSettings_ODBC::clone() const {
    auto* settings = new CMServerSettings_ODBC;
    copyBaseValuesTo(*settings);
    settings->connectionString = connectionString;
    return settings;
}
