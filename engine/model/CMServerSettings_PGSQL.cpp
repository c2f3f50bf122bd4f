// PostgreSQL and ODBC connection settings: defaults and deep copies.
#include "engine/model/CMServerSettings_PGSQL.h"

#include "engine/runtime/DatabaseTypes.h"
#include "engine/runtime/ObjectTypes.h"

CMServerSettings_PGSQL::CMServerSettings_PGSQL()
    : CMServerSettings(ObjectType::CMServerSettings_PGSQL),
      customDbList_(std::make_unique<COList<CMServerSettingsCustomDbEntry*>>()) {}

CMServerSettings_PGSQL::~CMServerSettings_PGSQL() { deleteAllElements(*customDbList_); }

std::int32_t CMServerSettings_PGSQL::getServerType() const { return DatabaseType::PostgreSQL; }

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
    for (CMServerSettingsCustomDbEntry* entry : *customDbList_) {
        settings->customDbList_->add(entry->copy());
    }
    return settings;
}

void CMServerSettings_PGSQL::clearSavePassword() { setSavePassword(false); }

CMServerSettings_ODBC::CMServerSettings_ODBC() : CMServerSettings(ObjectType::CMServerSettings_ODBC) {}

std::int32_t CMServerSettings_ODBC::getServerType() const { return DatabaseType::ODBC; }

CMServerSettings_ODBC* CMServerSettings_ODBC::clone() const {
    auto* settings = new CMServerSettings_ODBC;
    copyBaseValuesTo(*settings);
    settings->text_ = text_;
    return settings;
}
