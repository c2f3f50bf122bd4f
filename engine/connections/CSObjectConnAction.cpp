// Lending sessions for navigation objects and preparing freshly lent PostgreSQL sessions.
#include "engine/connections/CSObjectConnAction.h"

#include <memory>
#include <string>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/connections/CSConnAction.h"
#include "engine/datasets/ICSConnRDBMS.h"
#include "engine/datasets/ICSDataset.h"
#include "engine/model/CMCatalog.h"
#include "engine/model/CMConnSessionConfig.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMDataset.h"
#include "engine/model/CMSQLResult.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/runtime/CMConnSession.h"
#include "engine/runtime/StringCompare.h"
#include "engine/runtime/StringTransform.h"

namespace {

CMServer* serverOf(CMObject* object) { return findAncestorOfType<CMServer>(dynamic_cast<CMBase*>(object)); }

// True when some comma-separated piece of the DateStyle setting is ISO.
bool dateStyleIsISO(const std::string& dateStyle) {
    for (const std::string& piece : splitStringByCharToVector(dateStyle, ',')) {
        if (isEqualStringIgnoreCase(trimString(piece), "ISO")) return true;
    }
    return false;
}

}  // namespace

CSObjectConnActionFactory::CSObjectConnActionFactory(ICSAppFactory* appFactory)
    : m_appFactory(appFactory), m_connActionFactory(appFactory->getConnActionFactory()) {}

ICSObjectConnAction* CSObjectConnActionFactory::create(std::int32_t serverKind, CMContext* context) {
    return create(serverKind, nullptr, context);
}

ICSObjectConnAction* CSObjectConnActionFactory::create(std::int32_t serverKind, CMConnSessionConfig* config,
                                                       CMContext* context) {
    switch (serverKind) {
        case 2:
            return new CSObjectConnAction_PGSQL(m_appFactory, m_connActionFactory, config, context);
        case 7:
            return new CSObjectConnAction_ODBC(m_appFactory, m_connActionFactory, config, context);
        default:
            return nullptr;
    }
}

CSObjectConnActionBase::CSObjectConnActionBase(ICSAppFactory* appFactory, ICSConnActionFactory* connActionFactory,
                                               CMConnSessionConfig* config, CMContext* context)
    : m_appFactory(appFactory), m_connActionFactory(connActionFactory), m_context(context), m_sessionConfig(config) {}

std::int32_t CSObjectConnActionBase::releaseSession(CMObject* object, CMConnSession* session, bool close) {
    CMServer* server = serverOf(object);
    if (server == nullptr) return 0;
    // The connection action owns what it is given: it gets its own copy of the configuration.
    CMConnSessionConfig* config = m_sessionConfig != nullptr ? new CMConnSessionConfig(*m_sessionConfig) : nullptr;
    std::unique_ptr<ICSConnAction> action(m_connActionFactory->newConnAction(config, static_cast<CMObject*>(m_context)));
    action->closeSession(server, session, close);
    return 0;
}

bool CSObjectConnActionBase::isHTTPSession(CMConnSession* session) {
    return dynamic_cast<CMConnSessionHTTP*>(session) != nullptr;
}

std::int32_t CSObjectConnActionBase::cancelSession(CMObject* object, CMConnSession* session) {
    CMServer* server = serverOf(object);
    if (server == nullptr || session == nullptr) return 0;
    std::unique_ptr<ICSConnRDBMS> connection(m_appFactory->getConnFactory()->createConnRDBMSNoConfig(
        server->getServerType(), session, static_cast<CMObject*>(m_context)));
    return connection != nullptr ? connection->cancel() : 0;
}

std::int32_t CSObjectConnActionBase::stopSession(CMObject* object, CMConnSession* session) {
    CMServer* server = serverOf(object);
    if (server == nullptr || session == nullptr) return 0;
    std::unique_ptr<ICSConnRDBMS> connection(m_appFactory->getConnFactory()->createConnRDBMSNoConfig(
        server->getServerType(), session, static_cast<CMObject*>(m_context)));
    return connection != nullptr ? connection->stop() : 0;
}

std::int32_t CSObjectConnAction_PGSQL::acquireSession(CMObject* object, CMConnSession** sessionOut) {
    if (sessionOut != nullptr) *sessionOut = nullptr;
    CMServer* server = serverOf(object);
    if (server == nullptr) return 0;
    std::string databaseName;
    if (CMCatalog* catalog = findAncestorOfType<CMCatalog>(dynamic_cast<CMBase*>(object))) {
        CSPropertyAccessorScope lock(m_appFactory, catalog, CSPropertyAccessorScope::Lock::Read);
        databaseName = catalog->name;
    } else {
        CMServerSettings* settings = server->getServerSettings();
        CSPropertyAccessorScope lock(m_appFactory, settings, CSPropertyAccessorScope::Lock::Read);
        if (auto* pgsql = dynamic_cast<CMServerSettings_PGSQL*>(settings)) databaseName = pgsql->getDefaultDatabase();
    }

    CMConnSession* session = nullptr;
    {
        CMConnSessionConfig* config =
            m_sessionConfig != nullptr ? new CMConnSessionConfig(*m_sessionConfig) : nullptr;
        std::unique_ptr<ICSConnAction> action(
            m_connActionFactory->newConnAction(config, static_cast<CMObject*>(m_context)));
        if (std::int32_t code = action->openSession(server, true, databaseName, &session)) return code;
    }
    if (session == nullptr) return 0;
    if (std::int32_t code = prepareSession(server, session)) {
        // The caller receives no session on failure: give this one back so that the server's use is not kept.
        releaseSession(server, session, false);
        return code;
    }
    if (sessionOut != nullptr) *sessionOut = session;
    return 0;
}

std::int32_t CSObjectConnAction_PGSQL::prepareSession(CMObject* serverObject, CMConnSession* session) {
    auto* server = static_cast<CMServer*>(serverObject);
    auto* owner = static_cast<CMObject*>(m_context);
    if (session->serverVersion == 0) {
        std::unique_ptr<ICSConnRDBMS> connection(
            m_appFactory->getConnFactory()->createConnRDBMSNoConfig(server->getServerType(), session, owner));
        if (connection == nullptr) return 0;
        CMSQLResult* result = nullptr;
        const std::int32_t code = connection->execute("SHOW server_version_num", &result);
        if (code == 0 && result != nullptr && result->dataset != nullptr) {
            std::unique_ptr<ICSDataset> rows(m_appFactory->getDatasetFactory()->createDataset(
                server->getServerType(), result->dataset, session->getServerSettings()));
            std::int64_t fetched = 0;
            if (rows != nullptr && rows->fetchRows(result, 0, fetched) == 0 && !rows->obtainRows().items().empty()) {
                const std::uint64_t version = rows->obtainUInt64(rows->obtainRows().at(0), 0);
                session->serverVersion = static_cast<std::int64_t>(version);
                session->serverVersionText = std::to_string(version);
                CSPropertyAccessorScope lock(m_appFactory, server, CSPropertyAccessorScope::Lock::Write);
                server->setServerVersionNumber(version);
                server->serverVersionText = session->serverVersionText;
                if (auto* pgsql = dynamic_cast<CMServer_PGSQL*>(server)) {
                    pgsql->serverVersion = static_cast<std::int32_t>(version);
                }
            }
        }
        connection->freeResult(result);
        if (code != 0) return code;
    }

    std::string dateStyle;
    if (auto* pgsql = dynamic_cast<CMServer_PGSQL*>(server)) {
        CSPropertyAccessorScope lock(m_appFactory, server, CSPropertyAccessorScope::Lock::Read);
        dateStyle = pgsql->dateStyle;
    }
    if (dateStyle.empty() || dateStyleIsISO(dateStyle)) return 0;
    std::unique_ptr<ICSConnRDBMS> connection(
        m_appFactory->getConnFactory()->createConnRDBMSNoConfig(server->getServerType(), session, owner));
    return connection != nullptr ? connection->executeAndDiscard("SET datestyle TO ISO") : 0;
}
