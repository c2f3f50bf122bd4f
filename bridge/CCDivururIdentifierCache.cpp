// The controller's identifier-cache operations: fills as named operations, queries, state and clearing.
#include <memory>
#include <string>
#include <utility>

#include "bridge/CCDivurur.h"
#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/fetchers/ICSIdentifierCacheFetcher.h"
#include "engine/model/CMCatalog.h"
#include "engine/model/CMHolder.h"
#include "engine/model/CMServer.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/ICSIdentifierCacheCenter.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ICSOperationCenter.h"
#include "engine/runtime/SQLite3Library.h"

namespace {

ICSIdentifierCacheCenter* cacheCenter(ICSAppFactory* appFactory) {
    return appFactory != nullptr ? appFactory->getIdentifierCacheCenterFactory()->getShared() : nullptr;
}

// The holder whose cache an object fills: its database for PostgreSQL and SQL Server, else the object itself.
CMHolder* fillHolder(CMObject* object) {
    const std::int32_t kind = CCDivurur::objectServerType(object);
    if (kind == 2 || kind == 5) return CCDivurur::objectCatalog(object);
    return dynamic_cast<CMHolder*>(object);
}

}  // namespace

void CCDivurur::identifierCacheStart() {
    if (!isSQLite3LibraryLoaded()) return;
    if (ICSIdentifierCacheCenter* centre = cacheCenter(m_appFactory)) centre->startObserving();
}

void CCDivurur::identifierCacheStop() {
    if (!isSQLite3LibraryLoaded()) return;
    if (ICSIdentifierCacheCenter* centre = cacheCenter(m_appFactory)) centre->stopObserving();
}

bool CCDivurur::identifierCacheHasTooManyIdentifiers(CMObject* object) {
    auto* holder = dynamic_cast<CMHolder*>(object);
    if (holder == nullptr || m_appFactory == nullptr) return false;
    std::unique_ptr<ICSIdentifierCacheFetcher> fetcher(
        m_appFactory->getIdentifierCacheFetcherFactory()->createIdentifierCacheFetcher(objectServerType(holder),
                                                                                        m_context, 0));
    return fetcher && fetcher->holderHasTooManyIdentifiers(holder);
}

void CCDivurur::identifierCacheFetchHolder(CMObject* object) {
    if (!isSQLite3LibraryLoaded() || m_appFactory == nullptr) return;
    CMHolder* holder = fillHolder(object);
    if (holder == nullptr) return;
    ICSOperationCenter* operations = m_appFactory->getOperationCenterFactory()->getShared();
    // Looking for a running fill and beginning one are one step, so two callers never both fill.
    const std::int32_t operation = operations->startOperationUnlessRunning(CSOperationName::IDCacheFetch, holder);
    if (operation == -1) return;
    {
        std::unique_ptr<ICSIdentifierCacheFetcher> fetcher(
            m_appFactory->getIdentifierCacheFetcherFactory()->createIdentifierCacheFetcher(objectServerType(holder),
                                                                                            m_context, operation));
        if (fetcher) fetcher->fetchCatalogIdentifiers(holder);
    }
    postNotification(CSNotificationName::IDCacheFetched, holder, nullptr);
    operations->endOperation(operation);
}

void CCDivurur::identifierCacheFetchSchema(CMObject* object, const std::string& schemaName) {
    identifierCacheFetchFields(object, schemaName, std::string());
}

void CCDivurur::identifierCacheFetchFields(CMObject* object, const std::string& schemaName,
                                           const std::string& tableName) {
    // An empty table name asks for the schema's tables, views and functions instead of one table's fields.
    auto* holder = dynamic_cast<CMHolder*>(object);
    if (!isSQLite3LibraryLoaded() || holder == nullptr || m_appFactory == nullptr || schemaName.empty()) return;
    ICSOperationCenter* operations = m_appFactory->getOperationCenterFactory()->getShared();
    const std::int32_t operation = operations->startOperation(CSOperationName::IDCacheFetch, holder);
    {
        std::unique_ptr<ICSIdentifierCacheFetcher> fetcher(
            m_appFactory->getIdentifierCacheFetcherFactory()->createIdentifierCacheFetcher(objectServerType(holder),
                                                                                            m_context, operation));
        if (fetcher && tableName.empty()) fetcher->fetchSchemaIdentifiers(holder, schemaName);
        if (fetcher && !tableName.empty()) fetcher->fetchTableIdentifiers(holder, schemaName, tableName);
    }
    operations->endOperation(operation);
}

void CCDivurur::stopIdentifierCacheFetchesOfChildren(CMObject* object) {
    auto* holder = dynamic_cast<CMHolder*>(object);
    if (holder == nullptr || m_appFactory == nullptr) return;
    ICSOperationCenter* operations = m_appFactory->getOperationCenterFactory()->getShared();
    ICSPropertyAccessor* accessor = propertyAccessorCreateForRead(holder);
    if (COReadableList<CMHolder*>* children = holder->getObjects()) {
        for (std::uint64_t i = 0; i < children->count(); ++i) {
            const std::int32_t running = operations->findOperation(CSOperationName::IDCacheFetch, children->at(i));
            if (running >= 1) operations->cancelOperation(running);
        }
    }
    propertyAccessorRelease(accessor);
}

std::int32_t CCDivurur::identifierCacheQuery(CMObject* holder, std::uint32_t kinds, IdentifierCallback callback) {
    ICSIdentifierCacheCenter* centre = isSQLite3LibraryLoaded() ? cacheCenter(m_appFactory) : nullptr;
    auto* scope = dynamic_cast<CMHolder*>(holder);
    if (centre == nullptr || scope == nullptr) return -1;
    return centre->enumerateIdentifiers(scope, kinds, std::move(callback));
}

std::int32_t CCDivurur::identifierCacheQueryIn(CMObject* holder, const std::string& catalogName,
                                               const std::string& schemaName, std::uint32_t kinds,
                                               IdentifierCallback callback) {
    ICSIdentifierCacheCenter* centre = isSQLite3LibraryLoaded() ? cacheCenter(m_appFactory) : nullptr;
    auto* scope = dynamic_cast<CMHolder*>(holder);
    if (centre == nullptr || scope == nullptr) return -1;
    return centre->findIdentifiers(scope, catalogName, schemaName, kinds, std::move(callback));
}

std::int64_t CCDivurur::identifierCacheStateOfHolder(CMObject* holder) {
    ICSIdentifierCacheCenter* centre = isSQLite3LibraryLoaded() ? cacheCenter(m_appFactory) : nullptr;
    auto* scope = dynamic_cast<CMHolder*>(holder);
    if (centre == nullptr || scope == nullptr) return -1;
    return centre->lastUpdateTime(scope);
}

void CCDivurur::identifierCacheClear(CMObject* server) {
    ICSIdentifierCacheCenter* centre = isSQLite3LibraryLoaded() ? cacheCenter(m_appFactory) : nullptr;
    if (centre != nullptr && server != nullptr) centre->clearCache(server);
}

void CCDivurur::identifierCacheClearAll(CMContext* context) {
    ICSIdentifierCacheCenter* centre = isSQLite3LibraryLoaded() ? cacheCenter(m_appFactory) : nullptr;
    if (centre != nullptr && context != nullptr) centre->clearAllCaches(context);
}
