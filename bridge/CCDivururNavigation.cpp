// The controller's navigation of the model tree, the identifier-cache holder, definition texts, paths and usage
// queries.
#include <memory>
#include <string>

#include "bridge/CCCore.h"
#include "bridge/CCDivurur.h"
#include "engine/accessors/CSServerSettingsPropertyAccessor_PGSQL.h"
#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/fetchers/ICSObjectDependencyService.h"
#include "engine/fetchers/ICSObjectFetcher.h"
#include "engine/model/CMCatalog.h"
#include "engine/model/CMHolder.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMSQLResult.h"
#include "engine/model/CMSchema.h"
#include "engine/model/CMServer.h"
#include "engine/model/CMServerSettings.h"
#include "engine/model/CMSnippet.h"
#include "engine/model/CMTableField_PGSQL.h"
#include "engine/model/CMVirtualGroup.h"
#include "engine/model/FieldTypeText.h"
#include "engine/objects/CSObjectPathProvider.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/ICSOperationCenter.h"

namespace {

template <class T>
T* nearest(CMObject* object) {
    for (auto* current = dynamic_cast<CMBase*>(object); current != nullptr; current = current->getParent()) {
        if (auto* found = dynamic_cast<T*>(current)) return found;
    }
    return nullptr;
}

std::string trimBlanks(const std::string& text) {
    const char* blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

std::int32_t CCDivurur::objectType(CMObject* object) { return object != nullptr ? object->getObjectType() : 0; }

std::int32_t CCDivurur::objectServerType(CMObject* object) {
    CMServer* server = objectServer(object);
    return server != nullptr ? server->getServerType() : 0;
}

std::uint64_t CCDivurur::objectServerVersion(CMObject* object) {
    CMServer* server = objectServer(object);
    return server != nullptr ? server->getServerVersion() : 0;
}

CMServer* CCDivurur::objectServer(CMObject* object) { return nearest<CMServer>(object); }
CMCatalog* CCDivurur::objectCatalog(CMObject* object) { return nearest<CMCatalog>(object); }
CMSchema* CCDivurur::objectSchema(CMObject* object) { return nearest<CMSchema>(object); }
CMHolder* CCDivurur::objectHolder(CMObject* object) { return nearest<CMHolder>(object); }

CMBase* CCDivurur::objectProject(CMObject* object) {
    if (auto* snippet = dynamic_cast<CMSnippet*>(object)) return snippet->getParent();
    return nearest<CMProject>(object);
}

CMBase* CCDivurur::objectParent(CMObject* object) {
    auto* named = dynamic_cast<CMBase*>(object);
    return named != nullptr ? named->getParent() : nullptr;
}

CMVirtualGroup* CCDivurur::objectVirtualGroup(CMObject* object) {
    auto* named = dynamic_cast<CMBase*>(object);
    return named != nullptr ? named->getVirtualGroup() : nullptr;
}

bool CCDivurur::objectIsDescendantOf(CMObject* object, CMObject* ancestor) {
    if (object == nullptr || ancestor == nullptr) return false;
    if (object == ancestor) return true;
    for (auto* current = dynamic_cast<CMBase*>(object); current != nullptr; current = current->getParent()) {
        if (current == ancestor) return true;
    }
    return false;
}

CMObject* CCCore::idCacheObtainFetchHolder(CMObject* object, bool acceptServer) {
    if (object == nullptr) return nullptr;
    CMObject* holder = nullptr;
    switch (CCDivurur::objectServerType(object)) {
        case 1:
        case 3:
        case 4:
        case 6:
        case 8:
            holder = CCDivurur::objectSchema(object);
            break;
        case 2:
        case 5:
            holder = CCDivurur::objectCatalog(object);
            if (holder == nullptr) holder = backend()->serverInitialCatalog(object);
            break;
        default:
            break;
    }
    if (holder == nullptr && acceptServer) holder = CCDivurur::objectServer(object);
    return holder;
}

CMObject* CCDivurur::serverInitialCatalog(CMObject* object) {
    auto* server = dynamic_cast<CMServer*>(object);
    if (server == nullptr) return nullptr;
    ICSPropertyAccessor* serverAccessor = propertyAccessorCreateForRead(server);
    std::string database;
    const std::int32_t kind = server->getServerType();
    if (kind == 2 || kind == 5) {
        if (ICSPropertyAccessor* settings = propertyAccessorCreateForRead(server->getServerSettings())) {
            // The database named in the connection settings: property 7 of PostgreSQL settings, 10 of SQL Server's.
            database = settings->getString(kind == 2 ? CSServerSettingsPropertyAccessor_PGSQL::PropDefaultDatabase : 10,
                                           -1);
            propertyAccessorRelease(settings);
        }
    }
    CMObject* found = nullptr;
    if (COReadableList<CMHolder*>* children = server->getObjects()) {
        for (std::uint64_t i = 0; i < children->count(); ++i) {
            CMHolder* child = children->at(i);
            if (child != nullptr && child->name == database) {
                found = child;
                break;
            }
        }
    }
    propertyAccessorRelease(serverAccessor);
    return found;
}

std::string CCDivurur::objectDDL(CMObject* object) {
    auto* named = dynamic_cast<CMBase*>(object);
    if (named == nullptr || m_appFactory == nullptr) return {};
    std::unique_ptr<ICSObjectFetcher> fetcher(
        m_appFactory->getObjectFetcherFactory()->createFetcher(named->getObjectType(), m_context));
    if (!fetcher) return {};
    ICSOperationCenter* operations = m_appFactory->getOperationCenterFactory()->getShared();
    // One request per object at a time: a second one while the first runs returns at once.
    const std::int32_t operation = operations->startOperationUnlessRunning(CSOperationName::ObtainDDL, named);
    if (operation == -1) return {};
    std::string ddl;
    const std::int32_t code = fetcher->fetchObjectDDL(named, ddl, true);
    fetcher.reset();
    if (code > 0) {
        notifyError(code, named);
        operations->endOperation(operation);
        return {};
    }
    operations->endOperation(operation);
    return trimBlanks(ddl);
}

std::string CCDivurur::objectPath(CMObject* holder) {
    auto* named = dynamic_cast<CMBase*>(holder);
    if (named == nullptr || m_appFactory == nullptr) return {};
    std::unique_ptr<ICSObjectPathProvider> provider(
        m_appFactory->getObjectPathProviderFactory()->create(named->getObjectType()));
    return provider ? provider->obtainSettingsPath(named) : std::string();
}

std::string CCDivurur::objectPathOfObject(CMObject* object) {
    auto* named = dynamic_cast<CMBase*>(object);
    if (named == nullptr || m_appFactory == nullptr) return {};
    std::unique_ptr<ICSObjectPathProvider> provider(
        m_appFactory->getObjectPathProviderFactory()->create(named->getObjectType()));
    return provider ? provider->obtainObjectPath(named) : std::string();
}

namespace {

using UsageQuery = std::int32_t (*)(ICSObjectDependencyService&, CMBase*, const STObjectUsageTarget&, CMSQLResult**);

// Runs one usage query with the dependency service of the object's server kind.
CMObject* runUsageQuery(CCDivurur& controller, ICSAppFactory* appFactory, CMObject* object,
                               const STObjectUsageTarget& filter, UsageQuery query) {
    auto* named = dynamic_cast<CMBase*>(object);
    if (named == nullptr || appFactory == nullptr) return nullptr;
    std::unique_ptr<ICSObjectDependencyService> service(
        appFactory->getObjectDependencyServiceFactory()->createService(CCDivurur::objectServerType(named)));
    if (!service) return nullptr;
    CMSQLResult* result = nullptr;
    const std::int32_t code = query(*service, named, filter, &result);
    service.reset();
    if (code > 0) {
        delete result;
        controller.notifyError(code, named);
        return nullptr;
    }
    return result;
}

}  // namespace

CMObject* CCDivurur::objectDependencies(CMObject* object, const STObjectUsageTarget& filter) {
    return runUsageQuery(*this, m_appFactory, object, filter,
                         [](ICSObjectDependencyService& s, CMBase* o, const STObjectUsageTarget& t, CMSQLResult** r) {
                             return s.fetchUsingObjects(o, t, r);
                         });
}

CMObject* CCDivurur::objectDependents(CMObject* object, const STObjectUsageTarget& filter) {
    return runUsageQuery(*this, m_appFactory, object, filter,
                         [](ICSObjectDependencyService& s, CMBase* o, const STObjectUsageTarget& t, CMSQLResult** r) {
                             return s.fetchUsedByObjects(o, t, r);
                         });
}

CMObject* CCDivurur::tablespaceObjects(CMObject* tablespace) {
    return runUsageQuery(*this, m_appFactory, tablespace, STObjectUsageTarget{},
                         [](ICSObjectDependencyService& s, CMBase* o, const STObjectUsageTarget&, CMSQLResult** r) {
                             return s.fetchTablespaceObjects(o, r);
                         });
}

CMObject* CCDivurur::objectColumnDetails(CMObject* object, const STObjectUsageTarget& filter) {
    return runUsageQuery(*this, m_appFactory, object, filter,
                         [](ICSObjectDependencyService& s, CMBase* o, const STObjectUsageTarget& t, CMSQLResult** r) {
                             return s.fetchColumns(o, t, r);
                         });
}

std::string CCDivurur::fieldTypeText(CMObject* field) {
    return fieldTypeDisplayText(dynamic_cast<const CMTableField_PGSQL*>(field), false);
}
