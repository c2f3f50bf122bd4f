// Opening databases and dropping them.
#include "engine/objects/CSCatalogAction.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/connections/CSConnPoolCenter.h"
#include "engine/datasets/ICSConnRDBMS.h"
#include "engine/datasets/ICSObjectConnAction.h"
#include "engine/fetchers/ICSObjectFetcher.h"
#include "engine/model/CMCatalog.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMServer.h"
#include "engine/objects/ObjectActionSupport.h"
#include "engine/runtime/CMConnSession.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/CSWaitedStep.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ICSOperationCenter.h"
#include "engine/runtime/ICSSyncCondition.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/sqltext/CMSQLs.h"

namespace {

std::int32_t serverKindOf(CMBase* object) {
    CMServer* server = findAncestorOfType<CMServer>(object);
    return server != nullptr ? server->getServerType() : (object != nullptr ? object->getServerType() : 0);
}

}  // namespace

CSCatalogAction::CSCatalogAction(ICSAppFactory* appFactory, CMContext* context)
    : connActionFactory(appFactory->getObjectConnActionFactory()),
      waitCondition(std::make_shared<CSWaitSignal>(appFactory->getSyncConditionFactory()->create())),
      appFactory(appFactory),
      context(context) {}

CSCatalogAction::~CSCatalogAction() = default;

std::int32_t CSCatalogAction::openCatalog(CMCatalog* catalog, std::int32_t operationId) {
    ICSOperationCenter* ops = appFactory->getOperationCenterFactory()->getShared();
    const std::int32_t connected = _openCatalog_Connect(catalog, operationId);
    if (connected > 0 || ops->isOperationCancelled(operationId)) return connected;
    return _openCatalog_Fetch(catalog, operationId);
}

void CSCatalogAction::interruptWait() { waitCondition->signal(); }

std::int32_t CSCatalogAction::_openCatalog_Connect(CMCatalog* catalog, std::int32_t operationId) {
    const std::int32_t kind = serverKindOf(catalog);
    ICSAppFactory* app = appFactory;
    CMContext* root = context;
    ICSObjectConnActionFactory* actions = connActionFactory;
    // Acquiring a session for the database is what connects it; the session goes straight back to the pool.
    auto work = [app, root, actions, catalog, kind]() -> std::int32_t {
        std::unique_ptr<ICSObjectConnAction> action(actions->create(kind, root));
        if (action == nullptr) return objectaction::reportError(app, kNoSessionForObject);
        CMConnSession* session = nullptr;
        const std::int32_t code = action->acquireSession(catalog, &session);
        if (code == 0 && session != nullptr) action->releaseSession(catalog, session, false);
        return code;
    };
    auto delivered = [app, catalog](std::int32_t code) {
        if (code != 0) return;
        std::int32_t information = 0;
        app->getNotificationCenterFactory()->getShared()->postNotification(CSNotificationName::CMCatalogConnected,
                                                                           catalog, &information);
    };
    return runWaitedStep(appFactory, waitCondition, catalog, operationId, CSOperationName::ConnectCatalog,
                         std::move(work), std::move(delivered));
}

std::int32_t CSCatalogAction::_openCatalog_Fetch(CMCatalog* catalog, std::int32_t operationId) {
    ICSOperationCenter* ops = appFactory->getOperationCenterFactory()->getShared();
    // A fetch of the same database already running makes this one a no-op, announcement included.
    if (ops->findOperation(CSOperationName::FetchCatalogChildList, catalog) >= 1) return 0;
    std::int32_t schemaType =
        serverKindOf(catalog) == 2 ? ObjectType::CMSchema_PGSQL : static_cast<std::int32_t>(ObjectType::CMSchema_MSSQL);
    ICSAppFactory* app = appFactory;
    CMContext* root = context;
    auto work = [app, root, catalog, schemaType]() -> std::int32_t {
        std::unique_ptr<ICSObjectFetcher> fetcher(app->getObjectFetcherFactory()->createFetcher(schemaType, root));
        if (fetcher == nullptr) return 0;
        const std::int32_t code = fetcher->fetchObjects(catalog, CMFetchScope::Direct, CMFetchDetailLevel::Names);
        return code > 0 ? code : 0;
    };
    const std::int32_t result = runWaitedStep(appFactory, waitCondition, catalog, operationId,
                                              CSOperationName::FetchCatalogChildList, std::move(work));
    appFactory->getNotificationCenterFactory()->getShared()->postNotification(
        CSNotificationName::CatalogObjectListFetched, catalog, &schemaType);
    return result;
}

// Dropping databases.

CSCatalogAction_PGSQL::CSCatalogAction_PGSQL(ICSAppFactory* appFactory, CMContext* context)
    : CSCatalogAction(appFactory, context), CSObjectDeleter(appFactory, context, nullptr) {}

std::int32_t CSCatalogAction_PGSQL::deleteObject(CMBase* object) {
    COList<CMBase*> list;
    list.add(object);
    return deleteObjects(list);
}

std::int32_t CSCatalogAction_PGSQL::deleteObjects(const COList<CMBase*>& objects) {
    ICSAppFactory* app = CSObjectDeleter::appFactory;
    CMContext* root = CSObjectDeleter::context;
    COList<CMBase*> batch;
    collectBatch(objects, true, batch);
    if (batch.count() == 0) return 0;
    CMBase* holder = batch.at(0)->getParent();
    auto* server = dynamic_cast<CMServer*>(holder);
    if (server == nullptr) return 0;
    const std::int32_t kind = server->getServerType();
    std::int32_t type = batch.at(0)->getObjectType();

    // DROP DATABASE runs outside any transaction block and alone in its execution: one execution per database.
    objectaction::SessionScope session(app, root, kind);
    if (const std::int32_t code = session.acquire(server)) return code;
    std::unique_ptr<ICSConnRDBMS> connection(app->getConnFactory()->createConnRDBMSNoConfig(kind, session.session(), root));
    if (connection == nullptr) return objectaction::reportError(app, kNoSessionForObject);
    ICSConnPoolCenter* pool = app->getConnPoolCenterFactory()->getPoolCenter(kind, root);

    for (CMBase* database : batch) {
        COList<CMBase*> single;
        single.add(database);
        buildError = 0;
        std::unique_ptr<CMSQLs> statements = buildDropSQL(single);
        if (statements == nullptr) {
            if (buildError > 0) return buildError;
            continue;
        }
        if (!statements->hasSQL()) return objectaction::reportError(app, "No statement drops this database.");
        std::string name;
        {
            CSPropertyAccessorScope lock(app, database, CSPropertyAccessorScope::Lock::Read);
            name = database->name;
        }
        // The server refuses to drop a database that sessions are connected to: the pool's idle sessions on it
        // are closed and leave the pool first.
        for (CMConnSession* idle : pool->takeIdleSessions(server, name)) {
            std::unique_ptr<ICSConnRDBMS> idleConnection(app->getConnFactory()->createConnRDBMSNoConfig(kind, idle, root));
            if (idleConnection == nullptr) continue;
            if (const std::int32_t code = idleConnection->disconnect(); code > 0) {
                discardEngineError(app, static_cast<std::uint32_t>(code));
            }
        }
        if (const std::int32_t code = runJoined(kind, connection.get(), *statements); code > 0) return code;
        removeFromHolder(holder, single);
        app->getNotificationCenterFactory()->getShared()->postNotification(listFetchedNotification(holder), holder,
                                                                           &type);
    }
    return 0;
}
