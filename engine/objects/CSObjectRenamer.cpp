// Renaming objects on their server and in the model; the type action; the rename action of each object kind.
#include "engine/objects/CSObjectRenamer.h"

#include <memory>
#include <utility>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/accessors/ICSSQLService.h"
#include "engine/datasets/ICSConnRDBMS.h"
#include "engine/datasets/ICSObjectConnAction.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMSQLGenParam.h"
#include "engine/model/CMServer.h"
#include "engine/objects/ObjectActionSupport.h"
#include "engine/runtime/ICSSQLHelper.h"
#include "engine/runtime/ICSVirtualGroupService.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/sqltext/CMSQLs.h"

CSObjectRenamer::CSObjectRenamer(ICSAppFactory* appFactory, CMContext* context)
    : appFactory(appFactory),
      connActionFactory(appFactory->getObjectConnActionFactory()),
      connFactory(appFactory->getConnFactory()),
      sqlServiceFactory(appFactory->getSQLServiceFactory()),
      accessorFactory(appFactory->getPropertyAccessorFactory()),
      sqlHelperFactory(appFactory->getSQLHelperFactory()),
      context(context) {}

std::int32_t CSObjectRenamer::renameObject(CMBase* object, const std::string& newName) {
    if (object == nullptr) return 0;
    CMServer* server = findAncestorOfType<CMServer>(object);
    const std::int32_t kind = server != nullptr ? server->getServerType() : object->getServerType();

    objectaction::SessionScope session(appFactory, context, kind);
    if (const std::int32_t code = session.acquire(object)) return code;

    std::unique_ptr<CMBase> copy;
    {
        CSPropertyAccessorScope lock(appFactory, object, CSPropertyAccessorScope::Lock::Read);
        copy.reset(object->copy());
    }
    copy->oldName = copy->name;
    copy->name = newName;

    std::int32_t status = 0;
    if (kind >= 1 && kind <= 7) {
        const std::string text = buildRenameSQL(copy.get());
        // An empty text would run as success and rename only the model.
        if (text.empty()) return objectaction::reportError(appFactory, "No statement renames this object.");
        std::unique_ptr<ICSConnRDBMS> connection(connFactory->createConnRDBMSNoConfig(kind, session.session(), context));
        if (connection == nullptr) return objectaction::reportError(appFactory, kNoSessionForObject);
        status = connection->executeAndDiscard(text);
    } else {
        // The document database renames through a command of its own connection, which this build does not have;
        // an object of no database kind is not renamed on a server at all, and renaming only the model would
        // leave it apart from what it stands for.
        status = objectaction::reportError(appFactory, "Objects of this kind cannot be renamed here.");
    }
    copy.reset();
    if (status > 0) return status;

    CMVirtualGroup* group = object->getVirtualGroup();
    std::unique_ptr<ICSVirtualGroupService> groups;
    if (group != nullptr) groups.reset(appFactory->getVirtualGroupServiceFactory()->create());
    COList<CMBase*> single;
    single.add(object);
    CSPropertyAccessorScope lock(appFactory, object, CSPropertyAccessorScope::Lock::Write);
    if (groups != nullptr) groups->removeObjects(single);
    object->name = newName;
    object->oldName = newName;
    // Back into the same group under its new name.
    if (groups != nullptr) groups->addObjects(single, group);
    return status;
}

std::string CSObjectRenamer::buildRenameSQL(CMBase* copy) {
    if (copy == nullptr) return {};
    CMServer* server = findAncestorOfType<CMServer>(copy);
    const std::int32_t kind = server != nullptr ? server->getServerType() : copy->getServerType();
    std::unique_ptr<ICSSQLService> service(
        sqlServiceFactory->createSQLService(objectaction::makeGenParam(appFactory, server), copy->getObjectType()));
    if (service == nullptr) return {};
    std::unique_ptr<ICSPropertyAccessor> accessor(accessorFactory->createPropertyAccessor(copy));
    if (accessor == nullptr) return {};
    accessor->disableLock();
    CMSQLs statements;
    service->obtainRenameSQL(accessor.get(), statements);
    ICSSQLHelper* helper = sqlHelperFactory->sharedSQLHelper(kind);
    if (helper == nullptr) return statements.toSQLText();
    std::unique_ptr<CMSQLs> terminated(helper->terminateStatementsDefault(statements));
    return terminated != nullptr ? terminated->toSQLText() : statements.toSQLText();
}

// Types.

CSTypeAction_PGSQL::CSTypeAction_PGSQL(ICSAppFactory* appFactory, CMContext* context)
    : CSObjectDeleter(appFactory, context, nullptr), CSObjectRenamer(appFactory, context) {}

bool CSTypeAction_PGSQL::needsListRefetch(const COList<CMBase*>&) { return true; }

// The factory.

ICSObjectRenamer* CSObjectRenamerFactory::create(std::int32_t objectType, CMContext* context) {
    auto found = m_makers.find(objectType);
    if (found != m_makers.end()) return found->second(m_appFactory, context);
    if (objectaction::isLaterProductKind(objectType)) return nullptr;
    return new CSObjectRenamer(m_appFactory, context);
}

void CSObjectRenamerFactory::registerRenamer(std::int32_t objectType, CSObjectRenamerMaker maker) {
    if (maker == nullptr) {
        m_makers.erase(objectType);
    } else {
        m_makers[objectType] = maker;
    }
}
