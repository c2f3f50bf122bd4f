// The connection factory's choice of driver.
#include "engine/connections/CSConnFactory.h"

#include "engine/connections/CSConnRDBMSHTTP.h"
#include "engine/connections/CSConnRDBMS_ODBC.h"
#include "engine/connections/CSConnRDBMS_PGSQL.h"
#include "engine/model/CMServerSettings_PGSQL.h"
#include "engine/model/CMConnSessionConfig.h"
#include "engine/runtime/CMConnSession_PGSQL.h"
#include "engine/model/ICMServerSettingsSupport.h"
#include "engine/runtime/DatabaseTypes.h"

ICSConnRDBMS* CSConnFactory::make(std::int32_t kind, CMConnSession* session, CMConnSessionConfig* config,
                                  CMObject* owner, bool rowStreaming) {
    const bool tunnel = session != nullptr && settingsUseHttpTunnel(session->getServerSettings());
    if (auto* httpSession = dynamic_cast<CMConnSessionHTTP*>(session); tunnel && httpSession != nullptr)
        return new CSConnRDBMSHTTP(m_appFactory, httpSession, config, owner);
    auto* pgSession = dynamic_cast<CMConnSession_PGSQL*>(session);
    if (!tunnel && kind == DatabaseType::PostgreSQL && pgSession != nullptr)
        return new CSConnRDBMS_PGSQL(m_appFactory, pgSession, config, owner, rowStreaming);
    if (auto* odbcSession = dynamic_cast<CMConnSession_ODBC*>(session); kind == DatabaseType::ODBC && odbcSession)
        return new CSConnRDBMS_ODBC(m_appFactory, odbcSession, config, owner, false);
    delete config;
    return nullptr;
}

ICSConn* CSConnFactory::createConn(std::int32_t kind, CMConnSession* session, CMConnSessionConfig* config,
                                   CMObject* owner) {
    if (kind >= 1 && kind <= 7) return createConnRDBMS(kind, session, config, owner);
    if (kind == DatabaseType::MongoDB) return createDocumentConn(kind, session, config, owner);
    delete config;
    return nullptr;
}

ICSConnRDBMS* CSConnFactory::createConnRDBMSNoConfig(std::int32_t kind, CMConnSession* session, CMObject* owner) {
    return make(kind, session, nullptr, owner, false);
}

ICSConnRDBMS* CSConnFactory::createConnRDBMS(std::int32_t kind, CMConnSession* session, CMConnSessionConfig* config,
                                             CMObject* owner) {
    return make(kind, session, config, owner, false);
}

ICSConnRDBMS* CSConnFactory::createConnRDBMSForTarget(std::int32_t kind, CMConnSession* session,
                                                      CMConnSessionConfig* config, CMObject* owner) {
    return make(kind, session, config, owner, false);
}

ICSConnRDBMS* CSConnFactory::createRowStreamingConnNoConfig(std::int32_t kind, CMConnSession* session,
                                                            CMObject* owner) {
    return make(kind, session, nullptr, owner, true);
}

ICSConnRDBMS* CSConnFactory::createRowStreamingConn(std::int32_t kind, CMConnSession* session,
                                                    CMConnSessionConfig* config, CMObject* owner) {
    return make(kind, session, config, owner, true);
}

ICSConnRDBMS* CSConnFactory::createRowStreamingConnRDBMS(std::int32_t kind, CMConnSession* session,
                                                         CMConnSessionConfig* config, CMObject* owner) {
    return make(kind, session, config, owner, true);
}

ICSConnRDBMS* CSConnFactory::createODBCConnNoConfig(CMConnSession* session, CMObject* owner) {
    return createODBCConn(session, nullptr, owner);
}

// The ODBC forms over a given session read with scrollable cursors.
ICSConnRDBMS* CSConnFactory::createODBCConn(CMConnSession* session, CMConnSessionConfig* config, CMObject* owner) {
    auto* odbcSession = dynamic_cast<CMConnSession_ODBC*>(session);
    if (odbcSession == nullptr) {
        delete config;
        return nullptr;
    }
    return new CSConnRDBMS_ODBC(m_appFactory, odbcSession, config, owner, true);
}

ICSConnRDBMS* CSConnFactory::createSelfOwnedODBCConnNoConfig(CMServerSettings* settings, CMObject* owner) {
    return createSelfOwnedODBCConn(settings, nullptr, owner);
}

ICSConnRDBMS* CSConnFactory::createSelfOwnedODBCConn(CMServerSettings* settings, CMConnSessionConfig* config,
                                                     CMObject* owner) {
    auto* odbcSettings = dynamic_cast<CMServerSettings_ODBC*>(settings);
    if (odbcSettings == nullptr) {
        delete config;
        return nullptr;
    }
    return new CSConn_ODBC_SelfOwnedSession(m_appFactory, odbcSettings, config, owner);
}

ICSConn* CSConnFactory::createDocumentConnNoConfig(std::int32_t, CMConnSession*, CMObject*) { return nullptr; }

ICSConn* CSConnFactory::createDocumentConn(std::int32_t, CMConnSession*, CMConnSessionConfig* config, CMObject*) {
    delete config;
    return nullptr;
}
