// Sessions: settings ownership and the connected state of each kind.
#include "engine/runtime/CMConnSession.h"

#include "engine/runtime/CMConnSession_PGSQL.h"
#include "engine/model/CMHTTPSession.h"
#include "engine/model/CMServerSettings.h"
#include "engine/runtime/ObjectTypes.h"

CMConnSession::CMConnSession(std::int32_t objectType) : CMObject(objectType) {}
CMConnSession::~CMConnSession() = default;
void CMConnSession::setServerSettings(CMServerSettings*) {}
CMServerSettings* CMConnSession::getServerSettings() const { return nullptr; }
bool CMConnSession::isConnected() const { return false; }

namespace {
void replaceSettings(CMServerSettings*& held, CMServerSettings* settings) {
    if (held == settings) return;
    delete held;
    held = settings;
}
}  // namespace

CMConnSession_PGSQL::CMConnSession_PGSQL() : CMConnSession(ObjectType::CMConnSession_PGSQL) {}
CMConnSession_PGSQL::~CMConnSession_PGSQL() { delete serverSettings_; }
void CMConnSession_PGSQL::setServerSettings(CMServerSettings* settings) { replaceSettings(serverSettings_, settings); }

CMConnSessionHTTP::CMConnSessionHTTP(CMHTTPSession* webSession)
    : CMConnSession(ObjectType::CMConnSessionHTTP), webSession_(webSession) {}
CMConnSessionHTTP::~CMConnSessionHTTP() {
    delete serverSettings_;
    delete webSession_;
}
void CMConnSessionHTTP::setServerSettings(CMServerSettings* settings) { replaceSettings(serverSettings_, settings); }

CMConnSession_ODBC::CMConnSession_ODBC() : CMConnSession(ObjectType::CMConnSession_ODBC) {}
CMConnSession_ODBC::~CMConnSession_ODBC() { delete serverSettings_; }
void CMConnSession_ODBC::setServerSettings(CMServerSettings* settings) { replaceSettings(serverSettings_, settings); }
