#include "engine/fetchers/CSIdentifierCacheFetcher.h"

#include <memory>

#include "engine/connections/CSObjectConnAction.h"
#include "engine/datasets/ICSConnRDBMS.h"
#include "engine/datasets/ICSDataset.h"
#include "engine/fetchers/CSIdentifierCacheFetcher_PGSQL.h"
#include "engine/model/CMCatalog.h"
#include "engine/model/CMSQLResult.h"
#include "engine/runtime/CMConnSession.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/ICSDateTimeService.h"
#include "engine/runtime/ICSIdentifierCacheCenter.h"
#include "engine/runtime/ICSOperationCenter.h"

ICSIdentifierCacheFetcher* CSIdentifierCacheFetcherFactory::createIdentifierCacheFetcher(std::int32_t databaseKind,
                                                                                         CMContext* context,
                                                                                         std::int32_t operationId) {
    if (databaseKind != 2) return nullptr;
    return new CSIdentifierCacheFetcher_PGSQL(m_appFactory, context, operationId);
}

CSIdentifierCacheFetcher::CSIdentifierCacheFetcher(ICSAppFactory* appFactory, CMContext* context,
                                                   std::int32_t operationId)
    : m_appFactory(appFactory), m_context(context), m_operationId(operationId) {}

bool CSIdentifierCacheFetcher::_isCancelled() {
    return m_appFactory->getOperationCenterFactory()->getShared()->isOperationCancelled(m_operationId);
}

bool CSIdentifierCacheFetcher::_beginFetch(CMCatalog* database) {
    if (database == nullptr) return false;
    std::unique_ptr<ICSObjectConnAction> action(
        m_appFactory->getObjectConnActionFactory()->create(database->getServerType(), m_context));
    if (action == nullptr) return false;
    m_session = nullptr;
    const std::int32_t code = action->acquireSession(database, &m_session);
    if (code != 0 || m_session == nullptr) {
        if (m_session != nullptr) action->releaseSession(database, m_session, false);
        m_session = nullptr;
        discardEngineError(m_appFactory, static_cast<std::uint32_t>(code));
        return false;
    }
    m_conn = m_appFactory->getConnFactory()->createConnRDBMSNoConfig(database->getServerType(), m_session, database);
    return m_conn != nullptr;
}

void CSIdentifierCacheFetcher::_endFetch(CMCatalog* database, bool closeSession) {
    delete m_conn;
    m_conn = nullptr;
    if (m_session != nullptr && database != nullptr) {
        std::unique_ptr<ICSObjectConnAction> action(
            m_appFactory->getObjectConnActionFactory()->create(database->getServerType(), m_context));
        if (action != nullptr) action->releaseSession(database, m_session, closeSession);
    }
    m_session = nullptr;
}

bool CSIdentifierCacheFetcher::_queryDataset(std::int32_t databaseKind, const std::string& statement,
                                             const OnDataset& onDataset) {
    if (m_conn == nullptr) return false;
    CMSQLResult* result = nullptr;
    if (const std::int32_t code = m_conn->executeQuery(statement, &result)) {
        if (result != nullptr) m_conn->freeResult(result);
        discardEngineError(m_appFactory, static_cast<std::uint32_t>(code));
        return false;
    }
    if (result == nullptr) return true;
    bool ran = true;
    if (result->dataset != nullptr) {
        std::unique_ptr<ICSDataset> dataset(m_appFactory->getDatasetFactory()->createDataset(
            databaseKind, result->dataset, m_session->getServerSettings()));
        std::int64_t fetched = 0;
        const std::int32_t code = dataset != nullptr ? dataset->fetchRows(result, 0, fetched) : 0;
        if (code != 0) {
            discardEngineError(m_appFactory, static_cast<std::uint32_t>(code));
            ran = false;
        } else if (dataset != nullptr) {
            onDataset(dataset.get());
        }
    }
    m_conn->freeResult(result);
    return ran;
}

void CSIdentifierCacheFetcher::_storeIdentifiers(CMServer* server, const std::string& catalog,
                                                 const std::string& schema, const std::string& holder,
                                                 const std::string& objectType,
                                                 const std::vector<std::string>& names,
                                                 const std::vector<std::string>& infos) {
    if (names.empty()) return;
    if (ICSIdentifierCacheCenter* centre = m_appFactory->getIdentifierCacheCenterFactory()->getShared()) {
        centre->replaceIdentifiers(server, catalog, schema, holder, objectType, names, infos);
    }
}

void CSIdentifierCacheFetcher::_markCacheUpdated(CMServer* server, const std::string& catalog,
                                                 const std::string& schema) {
    ICSIdentifierCacheCenter* centre = m_appFactory->getIdentifierCacheCenterFactory()->getShared();
    if (centre == nullptr) return;
    std::unique_ptr<ICSDateTimeService> clock(m_appFactory->getDateTimeServiceFactory()->create());
    centre->setUpdateTime(server, catalog, schema, clock->toSeconds(clock->nowUTC()));
}
