// Dropping, emptying and truncating navigation objects; dropping foreign keys; the deleter of each object kind.
#include "engine/objects/CSObjectDeleter.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/accessors/ICSSQLService.h"
#include "engine/datasets/ICSConnRDBMS.h"
#include "engine/datasets/ICSObjectConnAction.h"
#include "engine/fetchers/ICSObjectFetcher.h"
#include "engine/model/CMCatalog.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMHolder.h"
#include "engine/model/CMSQLGenParam.h"
#include "engine/model/CMSchema.h"
#include "engine/model/CMServer.h"
#include "engine/objects/CSCatalogAction.h"
#include "engine/objects/CSObjectRenamer.h"
#include "engine/objects/ObjectActionSupport.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/HolderChildLists.h"
#include "engine/runtime/ICSGarbageCenter.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ICSSQLHelper.h"
#include "engine/runtime/ICSVirtualGroupService.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/sqltext/CMSQLs.h"

namespace {

// The holder of a batch: the first object's parent when it is a holder.
CMBase* holderOf(CMBase* object) {
    CMBase* parent = object != nullptr ? object->getParent() : nullptr;
    return dynamic_cast<CMHolder*>(parent) != nullptr ? parent : nullptr;
}

constexpr char kNothingToDrop[] = "No statement drops this object.";

// Kinds whose relational connection takes one statement per execution.
bool runsStatementByStatement(std::int32_t kind) { return kind == 3; }

}  // namespace

CSObjectDeleter::CSObjectDeleter(ICSAppFactory* appFactory, CMContext* context, bool* cascadeOption)
    : appFactory(appFactory), context(context), cascadeOption(cascadeOption) {}

std::int32_t CSObjectDeleter::deleteObject(CMBase* object) {
    COList<CMBase*> list;
    list.add(object);
    return deleteObjects(list);
}

std::int32_t CSObjectDeleter::emptyObject(CMBase* object) {
    COList<CMBase*> list;
    list.add(object);
    return emptyObjects(list);
}

std::int32_t CSObjectDeleter::truncateObject(CMBase* object) {
    COList<CMBase*> list;
    list.add(object);
    return truncateObjects(list);
}

std::int32_t CSObjectDeleter::deleteObjects(const COList<CMBase*>& objects) { return runBatch(objects, Run::Drop); }

std::int32_t CSObjectDeleter::emptyObjects(const COList<CMBase*>& objects) { return runBatch(objects, Run::Empty); }

std::int32_t CSObjectDeleter::truncateObjects(const COList<CMBase*>& objects) {
    return runBatch(objects, Run::Truncate);
}

std::unique_ptr<CMSQLs> CSObjectDeleter::buildDropSQL(const COList<CMBase*>& objects) {
    return generateDrops(objects, cascadeOption);
}

std::unique_ptr<CMSQLs> CSObjectDeleter::buildEmptySQL(const COList<CMBase*>&) { return nullptr; }

std::unique_ptr<CMSQLs> CSObjectDeleter::buildTruncateSQL(const COList<CMBase*>&) { return nullptr; }

bool CSObjectDeleter::needsListRefetch(const COList<CMBase*>&) { return false; }

const char* CSObjectDeleter::listFetchedNotification(CMBase* holder) {
    if (dynamic_cast<CMServer*>(holder) != nullptr) return CSNotificationName::ServerObjectListFetched;
    if (dynamic_cast<CMCatalog*>(holder) != nullptr) return CSNotificationName::CatalogObjectListFetched;
    if (dynamic_cast<CMSchema*>(holder) != nullptr) return CSNotificationName::SchemaObjectListFetched;
    return "";
}

void CSObjectDeleter::collectBatch(const COList<CMBase*>& objects, bool sameParent, COList<CMBase*>& batch) {
    if (objects.count() == 0 || objects.at(0) == nullptr) return;
    CMBase* first = objects.at(0);
    CMBase* holder = holderOf(first);
    const std::int32_t type = first->getObjectType();
    for (CMBase* object : objects) {
        if (object == nullptr || object->getObjectType() != type) continue;
        if (sameParent && object->getParent() != holder) continue;
        batch.add(object);
    }
}

std::unique_ptr<CMSQLs> CSObjectDeleter::generateDrops(const COList<CMBase*>& objects, const bool* cascade) {
    if (objects.count() == 0) return nullptr;
    CMBase* first = objects.at(0);
    std::unique_ptr<CMSQLGenParam> param = objectaction::makeGenParam(appFactory, findAncestorOfType<CMServer>(first));
    if (cascade != nullptr) param->dropCascade = *cascade;
    std::unique_ptr<ICSSQLService> service(
        appFactory->getSQLServiceFactory()->createSQLService(std::move(param), first->getObjectType()));
    auto statements = std::make_unique<CMSQLs>();
    if (service == nullptr) return statements;
    CSPropertyAccessorScope lock(appFactory, first, CSPropertyAccessorScope::Lock::Read);
    // A refused drop runs nothing: the objects would leave the model while one of them stays on the server.
    if (const std::int32_t code = service->obtainDropSQLs(objects.items(), *statements); code > 0) {
        buildError = code;
        return nullptr;
    }
    return statements;
}

std::int32_t CSObjectDeleter::runJoined(std::int32_t kind, ICSConnRDBMS* connection, const CMSQLs& statements) {
    if (runsStatementByStatement(kind)) {
        CMSQLs::Statements list;
        statements.copyTo(&list);
        std::int32_t result = 0;
        for (const std::string& statement : list) {
            if (const std::int32_t code = connection->executeAndDiscard(statement); code > 0) result = code;
        }
        return result;
    }
    ICSSQLHelper* helper = appFactory->getSQLHelperFactory()->sharedSQLHelper(kind);
    if (helper == nullptr) return connection->executeAndDiscard(statements.toSQLText());
    std::unique_ptr<CMSQLs> terminated(helper->terminateStatementsDefault(statements));
    return connection->executeAndDiscard(terminated != nullptr ? terminated->toSQLText() : statements.toSQLText());
}

void CSObjectDeleter::removeFromHolder(CMBase* holder, const COList<CMBase*>& batch) {
    if (holder == nullptr) return;
    ICSGarbageCenter* garbage = appFactory->getGarbageCenterFactory()->getShared();
    CSPropertyAccessorScope scope(appFactory, holder, CSPropertyAccessorScope::Lock::Write);
    for (CMBase* object : batch) {
        const std::int32_t listId = relatedObjectType(object->getObjectType(), holder->getObjectType());
        scope->removeObject(listId, object);
        garbage->addGarbage(object);
    }
}

std::int32_t CSObjectDeleter::refetchList(CMBase* holder, std::int32_t type) {
    if (holder == nullptr) return 0;
    std::unique_ptr<ICSObjectFetcher> fetcher(
        appFactory->getObjectFetcherFactory()->createFetcher(type, findAncestorOfType<CMContext>(holder)));
    if (fetcher == nullptr) return 0;
    const std::int32_t code = fetcher->fetchObjects(holder, CMFetchScope::Direct, CMFetchDetailLevel::ListColumns);
    return code > 0 ? code : 0;
}

std::int32_t CSObjectDeleter::runBatch(const COList<CMBase*>& objects, Run run) {
    if (objects.count() == 0 || objects.at(0) == nullptr) return 0;
    CMBase* first = objects.at(0);
    CMBase* holder = holderOf(first);
    const std::int32_t kind = first->getServerType();
    const std::int32_t type = first->getObjectType();

    COList<CMBase*> batch;
    collectBatch(objects, true, batch);
    if (batch.count() == 0) return 0;

    buildError = 0;
    std::unique_ptr<CMSQLs> statements = run == Run::Drop    ? buildDropSQL(batch)
                                         : run == Run::Empty ? buildEmptySQL(batch)
                                                             : buildTruncateSQL(batch);
    if (statements == nullptr) return buildError;
    // A drop without a statement would take the objects out of the model while they stay on the server.
    if (run == Run::Drop && !statements->hasSQL()) return objectaction::reportError(appFactory, kNothingToDrop);

    std::string holderName;
    if (run == Run::Empty && holder != nullptr) {
        CSPropertyAccessorScope lock(appFactory, holder, CSPropertyAccessorScope::Lock::Read);
        holderName = holder->name;
    }

    std::int32_t result = 0;
    {
        objectaction::SessionScope session(appFactory, context, kind);
        if (const std::int32_t code = session.acquire(first)) return code;
        std::unique_ptr<ICSConnRDBMS> connection(
            appFactory->getConnFactory()->createConnRDBMSNoConfig(kind, session.session(), context));
        if (connection == nullptr) return objectaction::reportError(appFactory, kNoSessionForObject);
        if (run == Run::Drop) {
            result = runJoined(kind, connection.get(), *statements);
        } else {
            // Empty and truncate go statement by statement and stop at the first failure. Document databases
            // would empty a collection of the holder's database here; this build has no document connection.
            CMSQLs::Statements list;
            statements->copyTo(&list);
            for (const std::string& statement : list) {
                result = connection->executeAndDiscard(statement);
                if (result > 0) break;
            }
        }
    }
    if (result > 0) return result;

    if (run != Run::Drop) return refetchList(holder, type);

    if (std::unique_ptr<ICSVirtualGroupService> groups(appFactory->getVirtualGroupServiceFactory()->create());
        groups != nullptr) {
        groups->removeObjects(batch);
    }
    removeFromHolder(holder, batch);
    if (needsListRefetch(batch)) return refetchList(holder, type);
    std::int32_t listType = type;
    appFactory->getNotificationCenterFactory()->getShared()->postNotification(listFetchedNotification(holder), holder,
                                                                              &listType);
    return 0;
}

// Foreign keys.

CSForeignKeyAction::CSForeignKeyAction(ICSAppFactory* appFactory, CMContext* context)
    : CSObjectDeleter(appFactory, context, nullptr) {}

std::unique_ptr<CMSQLs> CSForeignKeyAction::buildDropSQL(const COList<CMBase*>& objects) {
    if (objects.count() == 0 || objects.at(0) == nullptr) return nullptr;
    CMBase* firstKey = objects.at(0);
    CMBase* table = firstKey->getParent();
    if (table == nullptr) return nullptr;

    std::vector<std::string> keyNames;
    for (CMBase* key : objects) {
        if (key == nullptr || key->getParent() != table) continue;
        CSPropertyAccessorScope lock(appFactory, key, CSPropertyAccessorScope::Lock::Read);
        keyNames.push_back(key->name);
    }

    std::unique_ptr<CMBase> stored;
    std::unique_ptr<CMBase> edited;
    {
        CSPropertyAccessorScope lock(appFactory, table, CSPropertyAccessorScope::Lock::Read);
        stored.reset(table->copy());
        edited.reset(table->copy());
    }
    const std::int32_t listId = relatedObjectType(firstKey->getObjectType(), table->getObjectType());
    {
        CSPropertyAccessorScope scope(appFactory, edited.get(), CSPropertyAccessorScope::Lock::Write);
        for (const std::string& keyName : keyNames) {
            const std::int32_t count = scope->getCount(listId);
            for (std::int32_t index = 0; index < count; ++index) {
                CMObject* entry = scope->getObject(listId, index);
                auto* key = dynamic_cast<CMBase*>(entry);
                if (key != nullptr && key->name == keyName) {
                    scope->removeObjectAt(listId, index);
                    delete key;
                    break;
                }
            }
        }
    }

    std::unique_ptr<ICSSQLService> service(appFactory->getSQLServiceFactory()->createSQLService(
        objectaction::makeGenParam(appFactory, findAncestorOfType<CMServer>(table)), table->getObjectType()));
    auto statements = std::make_unique<CMSQLs>();
    if (service == nullptr) return statements;
    CSPropertyAccessorScope editedScope(appFactory, edited.get(), CSPropertyAccessorScope::Lock::Read);
    CSPropertyAccessorScope storedScope(appFactory, stored.get(), CSPropertyAccessorScope::Lock::Read);
    if (const std::int32_t code = service->obtainAlterSQLs(editedScope.get(), storedScope.get(), *statements);
        code > 0) {
        buildError = code;
        return nullptr;
    }
    return statements;
}

std::int32_t CSForeignKeyAction::deleteObjects(const COList<CMBase*>& objects) {
    if (objects.count() == 0 || objects.at(0) == nullptr) return 0;
    CMBase* firstKey = objects.at(0);
    const std::int32_t kind = firstKey->getServerType();
    // Every selected key of the first key's kind and database, grouped by table in the order the tables first
    // appear: each table is altered once, without all of its selected keys.
    CMCatalog* database = findAncestorOfType<CMCatalog>(firstKey);
    std::vector<std::pair<CMBase*, std::vector<CMBase*>>> tables;
    for (CMBase* key : objects) {
        if (key == nullptr || key->getObjectType() != firstKey->getObjectType() || key->getParent() == nullptr) {
            continue;
        }
        if (findAncestorOfType<CMCatalog>(key) != database) continue;
        auto found = std::find_if(tables.begin(), tables.end(),
                                  [key](const auto& entry) { return entry.first == key->getParent(); });
        if (found == tables.end()) {
            tables.emplace_back(key->getParent(), std::vector<CMBase*>{key});
        } else if (std::find(found->second.begin(), found->second.end(), key) == found->second.end()) {
            found->second.push_back(key);
        }
    }
    if (tables.empty()) return 0;

    objectaction::SessionScope session(appFactory, context, kind);
    if (const std::int32_t code = session.acquire(firstKey)) return code;
    std::unique_ptr<ICSConnRDBMS> connection(
        appFactory->getConnFactory()->createConnRDBMSNoConfig(kind, session.session(), context));
    if (connection == nullptr) return objectaction::reportError(appFactory, kNoSessionForObject);

    ICSGarbageCenter* garbage = appFactory->getGarbageCenterFactory()->getShared();
    for (auto& [table, keys] : tables) {
        COList<CMBase*> group;
        for (CMBase* key : keys) group.add(key);
        buildError = 0;
        std::unique_ptr<CMSQLs> statements = buildDropSQL(group);
        if (statements == nullptr) {
            if (buildError > 0) return buildError;
            continue;
        }
        if (!statements->hasSQL()) return objectaction::reportError(appFactory, kNothingToDrop);
        if (const std::int32_t code = runJoined(kind, connection.get(), *statements); code > 0) return code;
        // Only the keys whose alteration ran leave their own table's list.
        CSPropertyAccessorScope scope(appFactory, table, CSPropertyAccessorScope::Lock::Write);
        const std::int32_t listId = relatedObjectType(firstKey->getObjectType(), table->getObjectType());
        for (CMBase* key : keys) {
            scope->removeObject(listId, key);
            garbage->addGarbage(key);
        }
    }
    return 0;
}

// The factory.

namespace {

ICSObjectDeleter* makeForeignKeyAction(ICSAppFactory* app, CMContext* context, bool*) {
    return new CSForeignKeyAction(app, context);
}
ICSObjectDeleter* makeCatalogAction(ICSAppFactory* app, CMContext* context, bool*) {
    return static_cast<CSObjectDeleter*>(new CSCatalogAction_PGSQL(app, context));
}
ICSObjectDeleter* makeTypeAction(ICSAppFactory* app, CMContext* context, bool*) {
    return static_cast<CSObjectDeleter*>(new CSTypeAction_PGSQL(app, context));
}

}  // namespace

CSObjectDeleterFactory::CSObjectDeleterFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {
    m_makers[ObjectType::CMCatalog_PGSQL] = &makeCatalogAction;
    m_makers[ObjectType::CMForeignKey_PGSQL] = &makeForeignKeyAction;
    for (std::int32_t code : {515, 516, 517, 519, 520, 521}) m_makers[code] = &makeTypeAction;
}

ICSObjectDeleter* CSObjectDeleterFactory::create(std::int32_t objectType, CMContext* context, bool* cascadeOption) {
    if (auto found = m_makers.find(objectType); found != m_makers.end() && found->second != nullptr) {
        return found->second(m_appFactory, context, cascadeOption);
    }
    // A file or another product of a later part must never reach the plain deleter: it would report success and
    // change the model while the file stays as it was.
    if (objectaction::isLaterProductKind(objectType)) return nullptr;
    return new CSObjectDeleter(m_appFactory, context, cascadeOption);
}

void CSObjectDeleterFactory::registerDeleter(std::int32_t objectType, CSObjectDeleterMaker maker) {
    if (maker == nullptr) {
        m_makers.erase(objectType);
    } else {
        m_makers[objectType] = maker;
    }
}
