// The copier base with its shared steps (naming, re-reading, generating, running on the target, adding the new
// model object) and the factory of paste actions.
#include "engine/objects/CSObjectCopier.h"

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/accessors/ICSSQLService.h"
#include "engine/datasets/ICSConnRDBMS.h"
#include "engine/datasets/ICSObjectConnAction.h"
#include "engine/fetchers/ICSObjectFetcher.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMSQLGenParam.h"
#include "engine/model/CMServer.h"
#include "engine/objects/CSFunctionAction_PGSQL.h"
#include "engine/objects/CSTableAction_PGSQL.h"
#include "engine/objects/CSViewAction_PGSQL.h"
#include "engine/objects/ObjectActionSupport.h"
#include "engine/runtime/CMObject.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/DatabaseTypes.h"
#include "engine/runtime/ICSObjectFactory.h"
#include "engine/runtime/ICSObjectNamer.h"
#include "engine/runtime/ICSSQLHelper.h"
#include "engine/runtime/ICSSyncLock.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/sqltext/CMSQLs.h"

namespace {

constexpr char kNoGenerator[] = "No statement can be generated for an object of this kind.";

}  // namespace

CSObjectCopier::CSObjectCopier(ICSAppFactory* appFactory, CMContext* context)
    : m_appFactory(appFactory), m_context(context), m_lock(appFactory->getSyncLockFactory()->createMutex()) {}

CSObjectCopier::~CSObjectCopier() = default;

std::int32_t CSObjectCopier::moveObject(CMBase*, CMBase*, bool, CMBase**) { return 0; }

std::int32_t CSObjectCopier::cancelPaste() {
    CSSyncLockGuard guard(*m_lock);
    if (m_currentHolder == nullptr || m_session == nullptr) {
        return 0;
    }
    std::unique_ptr<ICSObjectConnAction> action(
        m_appFactory->getObjectConnActionFactory()->create(m_currentHolder->getServerType(), m_context));
    return action != nullptr ? action->cancelSession(m_currentHolder, m_session) : 0;
}

std::int32_t CSObjectCopier::runSQLOnHolder(CMBase* holder, const std::string& sql) {
    const std::int32_t serverKind = holder->getServerType();
    std::unique_ptr<ICSObjectConnAction> action(
        m_appFactory->getObjectConnActionFactory()->create(serverKind, m_context));
    if (action == nullptr) {
        return objectaction::reportError(m_appFactory, kNoSessionForObject);
    }
    CMConnSession* session = nullptr;
    std::int32_t status = 0;
    {
        CSSyncLockGuard guard(*m_lock);
        status = action->acquireSession(holder, &session);
        m_session = status < 1 ? session : nullptr;
        m_currentHolder = holder;
    }
    if (status >= 1) {
        return status;
    }
    // The statement runs outside the lock so that cancelPaste can reach the session meanwhile.
    {
        std::unique_ptr<ICSConnRDBMS> conn(
            m_appFactory->getConnFactory()->createConnRDBMSNoConfig(serverKind, session, m_context));
        status = conn != nullptr ? conn->executeAndDiscard(sql)
                                 : objectaction::reportError(m_appFactory, kNoSessionForObject);
    }
    CSSyncLockGuard guard(*m_lock);
    action->releaseSession(holder, session, false);
    m_session = nullptr;
    return status;
}

CMBase* CSObjectCopier::addNewObjectToHolder(std::int32_t objectType, std::int32_t firstNameId,
                                             std::int32_t secondNameId, const std::string& name, CMBase* holder,
                                             std::int32_t listId) {
    CMObject* made = m_appFactory->getObjectFactory()->createObject(objectType);
    auto* object = dynamic_cast<CMBase*>(made);
    if (object == nullptr) {
        delete made;
        return nullptr;
    }
    {
        CSPropertyAccessorScope scope(m_appFactory, object, CSPropertyAccessorScope::Lock::Write);
        scope->setString(firstNameId, name, -1);
        scope->setString(secondNameId, name, -1);
    }
    CSPropertyAccessorScope scope(m_appFactory, holder, CSPropertyAccessorScope::Lock::Write);
    scope->insertObject(listId, object, -1);
    return object;
}

std::int32_t CSObjectCopier::generateCopyName(CMBase* object, CMBase* container, std::string& name) {
    std::unique_ptr<ICSObjectNamer> namer(m_appFactory->getObjectNamerFactory()->create(object->getObjectType()));
    if (namer == nullptr) {
        // No kind namer: the object's own name (property 0; getName of a routine adds its arguments).
        CSPropertyAccessorScope scope(m_appFactory, object, CSPropertyAccessorScope::Lock::Read);
        name = scope->getString(0, -1);
        return 0;
    }
    const std::int32_t status = namer->generateUniqueName(object, "_copy", container, true, name);
    return status >= 1 ? status : 0;
}

void CSObjectCopier::refetchObject(CMBase* object) {
    std::unique_ptr<ICSObjectFetcher> fetcher(m_appFactory->getObjectFetcherFactory()->createFetcher(
        object->getObjectType(), findAncestorOfType<CMContext>(object)));
    if (fetcher == nullptr) return;
    // The paste goes on with the model as it is: a failed read is nobody's error to show.
    const std::int32_t status =
        fetcher->fetchObjects(object, CMFetchScope::Direct, CMFetchDetailLevel::DetailWithChildren);
    if (status >= 1) discardEngineError(m_appFactory, static_cast<std::uint32_t>(status));
}

std::unique_ptr<CMSQLGenParam> CSObjectCopier::makeGenParam(CMServer* server) {
    std::unique_ptr<CMSQLGenParam> param = objectaction::makeGenParam(m_appFactory, server);
    // Constraints of a copy get their names from the server: the source's names are taken in its schema.
    param->nameConstraints = false;
    return param;
}

std::int32_t CSObjectCopier::generateCreateSQLs(CMBase* object, std::unique_ptr<CMSQLGenParam> param, CMSQLs& sqls) {
    const std::int32_t objectType = object->getObjectType();
    std::unique_ptr<ICSSQLService> service(
        m_appFactory->getSQLServiceFactory()->createSQLService(std::move(param), objectType));
    std::unique_ptr<ICSPropertyAccessor> accessor(
        m_appFactory->getPropertyAccessorFactory()->createPropertyAccessor(object));
    if (service == nullptr || accessor == nullptr) {
        return objectaction::reportError(m_appFactory, kNoGenerator);
    }
    accessor->disableLock();
    CMSQLs created;
    if (const std::int32_t status = service->obtainCreateSQLs(accessor.get(), created); status >= 1) {
        return status;
    }
    std::unique_ptr<CMSQLs> terminated(m_appFactory->getSQLHelperFactory()
                                           ->sharedSQLHelper(DatabaseType::PostgreSQL)
                                           ->terminateStatementsDefault(created));
    sqls.append(*terminated);
    return 0;
}

std::int32_t CSObjectCopier::pasteRenamedCopy(CMBase* source, CMBase* target, const std::string& newName,
                                              const PastePlan& plan, CMBase** newObject) {
    refetchObject(source);

    std::string text;
    {
        std::unique_ptr<CMBase> copy(source->copy());
        std::unique_ptr<ICSPropertyAccessor> accessor(
            m_appFactory->getPropertyAccessorFactory()->createPropertyAccessor(copy.get()));
        if (accessor == nullptr) {
            return objectaction::reportError(m_appFactory, kNoGenerator);
        }
        accessor->disableLock();
        accessor->setString(0, newName, -1);
        accessor->setString(1, newName, -1);
        copy->setParent(plan.copyParent);
        if (plan.adjust) {
            if (const std::int32_t status = plan.adjust(*accessor); status >= 1) {
                return status;
            }
        }
        std::unique_ptr<CMSQLGenParam> param = makeGenParam(findAncestorOfType<CMServer>(target));
        if (plan.fromProperties) {
            param->fullDefinition = false;
        }
        CMSQLs sqls;
        if (const std::int32_t status = generateCreateSQLs(copy.get(), std::move(param), sqls); status >= 1) {
            return status;
        }
        text = sqls.toSQLText();
    }

    if (const std::int32_t status = runSQLOnHolder(target, text); status >= 1) {
        return status;
    }
    CMBase* made = addNewObjectToHolder(source->getObjectType(), 0, 1, newName, target, plan.listId);
    if (newObject != nullptr) {
        *newObject = made;
    }
    return 0;
}

ICSObjectCopier* CSObjectCopierFactory::create(std::int32_t objectType, CMContext* context) {
    switch (objectType) {
        case ObjectType::CMFunction_PGSQL:
            return new CSFunctionAction_PGSQL(m_appFactory, context);
        case ObjectType::CMIndex_PGSQL:
            return new CSIndexAction_PGSQL(m_appFactory, context);
        case ObjectType::CMMaterializedView_PGSQL:
            return new CSMaterializedViewAction_PGSQL(m_appFactory, context);
        case ObjectType::CMTable_PGSQL:
        case ObjectType::CMTableNormal_PGSQL:
        case ObjectType::CMTableForeign_PGSQL:
        case ObjectType::CMTablePartitioned_PGSQL:
            return static_cast<CSObjectCopier*>(new CSTableAction_PGSQL(m_appFactory, context, nullptr));
        case ObjectType::CMTrigger_PGSQL:
            return new CSTriggerAction_PGSQL(m_appFactory, context);
        case ObjectType::CMView_PGSQL:
            return new CSViewAction_PGSQL(m_appFactory, context);
        default:
            break;
    }
    const CSObjectCopierMaker maker = m_makers.find(objectType);
    return maker != nullptr ? maker(m_appFactory, context) : nullptr;
}
