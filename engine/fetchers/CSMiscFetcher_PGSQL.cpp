// The PostgreSQL misc-information answerer: which kinds read the server and when, the object-name lists, the
// catalog lists kept by the database, the column lists of views and tables, and the routine and operator lists.
#include "engine/fetchers/CSMiscFetcher_PGSQL.h"

#include <strings.h>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/datasets/ICSDataset.h"
#include "engine/fetchers/CSMiscFixedLists_PGSQL.h"
#include "engine/fetchers/ICSFileFetcher.h"
#include "engine/fetchers/ICSObjectFetcher.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/CSObjectHandles.h"
#include "engine/runtime/ICSSQLHelper.h"

namespace {

// Property ids of the holders' lists and of the properties the lists read.
constexpr std::int32_t kName = 0;
constexpr std::int32_t kServerUsers = 10;
constexpr std::int32_t kServerRoles = 11;
constexpr std::int32_t kServerGroups = 12;
constexpr std::int32_t kServerTablespaces = 13;
constexpr std::int32_t kServerDatabases = 14;
constexpr std::int32_t kDatabaseForeignServers = 20;
constexpr std::int32_t kDatabaseLanguages = 21;
constexpr std::int32_t kDatabaseSchemas = 23;
constexpr std::int32_t kSchemaTables = 11;
constexpr std::int32_t kSchemaViews = 12;
constexpr std::int32_t kSchemaFunctions = 13;
constexpr std::int32_t kSchemaDomains = 16;
constexpr std::int32_t kSchemaMaterializedViews = 18;
constexpr std::int32_t kSchemaOperators = 19;
constexpr std::int32_t kSchemaOperatorClasses = 20;
constexpr std::int32_t kSchemaSequences = 21;
constexpr std::int32_t kSchemaTypes = 23;
constexpr std::int32_t kTableFields = 16;

// A read or write lock taken through an accessor for the length of a scope.
class LockScope {
public:
    LockScope(ICSPropertyAccessor* accessor, bool write) : m_accessor(accessor) {
        if (m_accessor == nullptr) return;
        if (write) {
            m_accessor->beginWrite();
        } else {
            m_accessor->beginRead();
        }
    }
    ~LockScope() {
        if (m_accessor != nullptr) m_accessor->endLock();
    }
    LockScope(const LockScope&) = delete;
    LockScope& operator=(const LockScope&) = delete;

private:
    ICSPropertyAccessor* m_accessor;
};

std::string textOf(const char* text) { return text != nullptr ? text : ""; }

bool equalIgnoringCase(const std::string& a, const std::string& b) { return ::strcasecmp(a.c_str(), b.c_str()) == 0; }

bool isSystemItem(CMBase* object) {
    auto* candidate = dynamic_cast<ICMSystemItemCandidate*>(object);
    return candidate != nullptr && candidate->isSystemItem();
}

std::uint64_t serverVersionOf(CMBase* object) {
    CMServer_PGSQL* server = findAncestorOfType<CMServer_PGSQL>(object);
    return server != nullptr ? server->getServerVersion() : 0;
}

// Equal neighbours (text byte for byte and value) appear once.
void removeRepeatedItems(CSMiscResultList& list) {
    list.unique([](const STMiscResult& a, const STMiscResult& b) { return a.name == b.name && a.value == b.value; });
}

// Neighbours whose texts are equal without regard to case appear once, as the first of them.
void collapseRepeatedNames(CSMiscResultList& list) {
    list.unique([](const STMiscResult& a, const STMiscResult& b) { return equalIgnoringCase(a.name, b.name); });
}

// Array types ("_" names) after every other type; otherwise the pick lists' case-insensitive order.
void sortByTypeName(CSMiscResultList& list) {
    CSMiscFetcher::_stableSort(list, [](const STMiscResult& a, const STMiscResult& b) {
        if (!a.name.empty() && !b.name.empty()) {
            const bool arrayA = a.name.front() == '_';
            const bool arrayB = b.name.front() == '_';
            if (arrayA != arrayB) return arrayB;
        }
        return ::strcasecmp(a.name.c_str(), b.name.c_str()) < 0;
    });
}

enum class Group { None, A, B };

Group groupOf(CMMiscInfo kind) {
    switch (kind) {
        case miPGCatalogs: case miPGCollations: case miPGForeignDataWrappers: case miPGForeignServers:
        case miPGFunctions: case miPGSchemaFunctions: case miPGGroups: case miPGLanguages:
        case miPGOperatorFamilies: case miPGFunctionsWithoutTrigger: case miPGOwners: case miPGSchemas:
        case miPGSequences: case miPGTypes:
            return Group::A;
        case miPGMaterializedViews: case miPGMaterializedViewFields: case miPGOperators: case miPGOperatorClasses:
        case miPGTables: case miPGTableFields: case miPGTablespaces: case miPGViews: case miPGViewFields:
        case miPGMaterializedViewExportProfiles: case miPGTableExportProfiles: case miPGViewExportProfiles:
        case miPGTableImportProfiles: case miPGBackupProfiles:
            return Group::B;
        default:
            return Group::None;
    }
}

// The saved-profile list of the schema and the profile object type of a profile kind.
struct ProfileKind {
    std::int32_t listId;
    std::int32_t objectType;
};

ProfileKind profileKindOf(CMMiscInfo kind) {
    switch (kind) {
        case miPGMaterializedViewExportProfiles: return {CMSchema_PGSQL::PropMaterializedViewExportProfiles, 366};
        case miPGTableExportProfiles: return {CMSchema_PGSQL::PropTableExportProfiles, 369};
        case miPGViewExportProfiles: return {CMSchema_PGSQL::PropViewExportProfiles, 371};
        case miPGTableImportProfiles: return {CMSchema_PGSQL::PropTableImportProfiles, 370};
        case miPGBackupProfiles: return {CMSchema_PGSQL::PropBackupProfiles, 362};
        default: return {-1, 0};
    }
}

}  // namespace

// ---- frame ----

bool CSMiscFetcher_PGSQL::hasCachedInfo(CMBase* object, CMMiscInfo kind, STMiscParams* params) {
    if (groupOf(kind) != Group::A) return false;
    switch (kind) {
        case miPGCatalogs:
            return !isListEmpty(findAncestorOfType<CMServer_PGSQL>(object), kServerDatabases);
        case miPGGroups:
            return !isListEmpty(findAncestorOfType<CMServer_PGSQL>(object), kServerGroups);
        case miPGOwners:
            return !isListEmpty(findAncestorOfType<CMServer_PGSQL>(object),
                                serverVersionOf(object) < 80100 ? kServerUsers : kServerRoles);
        case miPGSchemaFunctions:
            return !isListEmpty(findAncestorOfType<CMSchema_PGSQL>(object), kSchemaFunctions);
        case miPGSequences:
            return !isListEmpty(findAncestorOfType<CMSchema_PGSQL>(object), kSchemaSequences);
        case miPGForeignServers:
            return !isListEmpty(findAncestorOfType<CMCatalog_PGSQL>(object), kDatabaseForeignServers);
        case miPGLanguages:
            return !isListEmpty(findAncestorOfType<CMCatalog_PGSQL>(object), kDatabaseLanguages);
        case miPGSchemas:
            return !isListEmpty(findAncestorOfType<CMCatalog_PGSQL>(object), kDatabaseSchemas);
        case miPGFunctions:
        case miPGFunctionsWithoutTrigger:
            // Answered from what the schema holds; read again only on request.
            return true;
        default:
            break;
    }
    CMCatalog_PGSQL* database = findAncestorOfType<CMCatalog_PGSQL>(object);
    if (database == nullptr) return false;
    const auto* types = dynamic_cast<const STMiscTypeFilter*>(params);
    if (kind == miPGTypes && types != nullptr && !types->useCatalogQuery) {
        const std::string schemaName = textOf(types->schemaName);
        CMSchema_PGSQL* schema =
            schemaName.empty() ? findAncestorOfType<CMSchema_PGSQL>(object) : schemaNamed(database, schemaName);
        if (schema == nullptr) return true;
        const bool someTypes = types->includeBaseTypes || types->includeCompositeTypes ||
                               types->includeEnumTypes || types->includePseudoTypes;
        if (!someTypes && !types->includeDomains && !types->includeRangeTypes) return true;
        bool cached = true;
        if (someTypes || types->includeRangeTypes) cached = !isListEmpty(schema, kSchemaTypes);
        if (types->includeDomains && cached) cached = !isListEmpty(schema, kSchemaDomains);
        return cached;
    }
    Accessor accessor = accessorOf(database);
    LockScope lock(accessor.get(), false);
    switch (kind) {
        case miPGCollations: return !database->collationCache.empty();
        case miPGForeignDataWrappers: return !database->foreignDataWrapperCache.empty();
        case miPGOperatorFamilies: return !database->operatorFamilyCache.empty();
        case miPGTypes: return !database->typeCache.empty();
        default: return false;
    }
}

bool CSMiscFetcher_PGSQL::needsFetch(CMMiscInfo kind, bool refresh, bool cached) {
    switch (groupOf(kind)) {
        case Group::A: return refresh || !cached;
        case Group::B: return refresh;
        default: return false;
    }
}

std::int32_t CSMiscFetcher_PGSQL::fetchToCache(CMBase* object, CMMiscInfo kind, STMiscParams* params) {
    switch (kind) {
        case miPGCatalogs: return fetchToCache_Catalog(object, kind, params);
        case miPGCollations: return fetchToCache_Collation(object, kind, params);
        case miPGForeignDataWrappers: return fetchToCache_ForeignDataWrapper(object, kind, params);
        case miPGForeignServers: return fetchToCache_ForeignServer(object, kind, params);
        case miPGFunctions: case miPGFunctionsWithoutTrigger: return fetchToCache_Function(object, kind, params);
        case miPGSchemaFunctions: return fetchToCache_SchemaFunction(object, kind, params);
        case miPGGroups: return fetchToCache_Group(object, kind, params);
        case miPGLanguages: return fetchToCache_Language(object, kind, params);
        case miPGMaterializedViews: return fetchToCache_MaterializedView(object, kind, params);
        case miPGMaterializedViewFields: return fetchToCache_MaterializedViewField(object, kind, params);
        case miPGOperators: return fetchToCache_Operator(object, kind, params);
        case miPGOperatorClasses: return fetchToCache_OperatorClass(object, kind, params);
        case miPGOperatorFamilies: return fetchToCache_OperatorFamily(object, kind, params);
        case miPGOwners: return fetchToCache_Owner(object, kind, params);
        case miPGSchemas: return fetchToCache_Schema(object, kind, params);
        case miPGSequences: return fetchToCache_Sequence(object, kind, params);
        case miPGTables: return fetchToCache_Table(object, kind, params);
        case miPGTableFields: return fetchToCache_TableField(object, kind, params);
        case miPGTablespaces: return fetchToCache_Tablespace(object, kind, params);
        case miPGTypes: return fetchToCache_Type(object, kind, params);
        case miPGViews: return fetchToCache_View(object, kind, params);
        case miPGViewFields: return fetchToCache_ViewField(object, kind, params);
        case miPGMaterializedViewExportProfiles: case miPGTableExportProfiles: case miPGViewExportProfiles:
        case miPGTableImportProfiles: case miPGBackupProfiles:
            return fetchToCache_Profile(object, kind, params);
        default:
            return 0;
    }
}

std::int32_t CSMiscFetcher_PGSQL::obtainFromCache(CMBase* object, CMMiscInfo kind, STMiscParams* params,
                                                  CSMiscResultList& list) {
    if (isFixedMiscInfo_PGSQL(kind)) {
        appendFixedMiscList_PGSQL(kind, serverVersionOf(object), object, params, list);
        return 0;
    }
    switch (kind) {
        case miPGCatalogs: return obtainFromCache_Catalog(object, kind, params, list);
        case miPGCollations: return obtainFromCache_Collation(object, kind, params, list);
        case miPGForeignDataWrappers: return obtainFromCache_ForeignDataWrapper(object, kind, params, list);
        case miPGForeignServers: return obtainFromCache_ForeignServer(object, kind, params, list);
        case miPGFunctions: case miPGFunctionsWithoutTrigger:
            return obtainFromCache_Function(object, kind, params, list);
        case miPGSchemaFunctions: return obtainFromCache_SchemaFunction(object, kind, params, list);
        case miPGGroups: return obtainFromCache_Group(object, kind, params, list);
        case miPGLanguages: return obtainFromCache_Language(object, kind, params, list);
        case miPGMaterializedViews: return obtainFromCache_MaterializedView(object, kind, params, list);
        case miPGMaterializedViewFields: return obtainFromCache_MaterializedViewField(object, kind, params, list);
        case miPGOperators: return obtainFromCache_Operator(object, kind, params, list);
        case miPGOperatorClasses: return obtainFromCache_OperatorClass(object, kind, params, list);
        case miPGOperatorFamilies: return obtainFromCache_OperatorFamily(object, kind, params, list);
        case miPGOwners: return obtainFromCache_Owner(object, kind, params, list);
        case miPGSchemas: return obtainFromCache_Schema(object, kind, params, list);
        case miPGSequences: return obtainFromCache_Sequence(object, kind, params, list);
        case miPGTables: return obtainFromCache_Table(object, kind, params, list);
        case miPGTableFields: return obtainFromCache_TableField(object, kind, params, list);
        case miPGTablespaces: return obtainFromCache_Tablespace(object, kind, params, list);
        case miPGTypes: return obtainFromCache_Type(object, kind, params, list);
        case miPGViews: return obtainFromCache_View(object, kind, params, list);
        case miPGViewFields: return obtainFromCache_ViewField(object, kind, params, list);
        case miPGMaterializedViewExportProfiles: case miPGTableExportProfiles: case miPGViewExportProfiles:
        case miPGTableImportProfiles: case miPGBackupProfiles:
            return obtainFromCache_Profile(object, kind, params, list);
        default:
            return 0;
    }
}

// ---- shared steps ----

CSMiscFetcher_PGSQL::Accessor CSMiscFetcher_PGSQL::accessorOf(CMObject* object) {
    if (object == nullptr) return nullptr;
    return Accessor(m_appFactory->getPropertyAccessorFactory()->createPropertyAccessor(object));
}

bool CSMiscFetcher_PGSQL::isListEmpty(CMObject* holder, std::int32_t listId) {
    Accessor accessor = accessorOf(holder);
    if (accessor == nullptr) return true;
    LockScope lock(accessor.get(), false);
    return accessor->getCount(listId) <= 0;
}

std::int32_t CSMiscFetcher_PGSQL::fetchObjectsOf(CMBase* container, std::int32_t objectType, int scope,
                                                 int detailLevel) {
    if (container == nullptr) return 0;
    std::unique_ptr<ICSObjectFetcher> fetcher(
        m_appFactory->getObjectFetcherFactory()->createFetcher(objectType, m_context));
    if (fetcher == nullptr) {
        return static_cast<std::int32_t>(
            reportEngineError(m_appFactory, "", "The objects of this kind cannot be read from the server."));
    }
    const std::int32_t code = fetcher->fetchObjects(container, scope, detailLevel);
    return code > 0 ? code : 0;
}

std::int32_t CSMiscFetcher_PGSQL::fetchEverySchema(CMCatalog_PGSQL* database, std::int32_t objectType) {
    if (database == nullptr) return 0;
    std::vector<CMSchema_PGSQL*> schemas;
    {
        Accessor accessor = accessorOf(database);
        LockScope lock(accessor.get(), false);
        const std::int32_t count = accessor->getCount(kDatabaseSchemas);
        for (std::int32_t index = 0; index < count; ++index) {
            if (auto* schema = dynamic_cast<CMSchema_PGSQL*>(accessor->getObject(kDatabaseSchemas, index))) {
                schemas.push_back(schema);
            }
        }
    }
    for (CMSchema_PGSQL* schema : schemas) {
        if (const std::int32_t code = fetchObjectsOf(schema, objectType, CMFetchScope::Direct,
                                                     CMFetchDetailLevel::ListColumns)) {
            return code;
        }
    }
    return 0;
}

CMCatalog_PGSQL* CSMiscFetcher_PGSQL::databaseNamed(CMBase* object, const char* catalogName) {
    const std::string name = textOf(catalogName);
    if (name.empty()) return findAncestorOfType<CMCatalog_PGSQL>(object);
    CMServer_PGSQL* server = findAncestorOfType<CMServer_PGSQL>(object);
    if (server == nullptr) return nullptr;
    Accessor accessor = accessorOf(server);
    LockScope lock(accessor.get(), false);
    return server->findCatalog(name);
}

CMSchema_PGSQL* CSMiscFetcher_PGSQL::schemaNamed(CMCatalog_PGSQL* database, const std::string& schemaName) {
    if (database == nullptr || schemaName.empty()) return nullptr;
    Accessor accessor = accessorOf(database);
    LockScope lock(accessor.get(), false);
    return database->findSchema(schemaName);
}

CMSchema_PGSQL* CSMiscFetcher_PGSQL::listedSchema(CMBase* object, const char* catalogName,
                                                  const std::string& schemaName) {
    if (schemaName.empty()) return findAncestorOfType<CMSchema_PGSQL>(object);
    return schemaNamed(databaseNamed(object, catalogName), schemaName);
}

CMSchema_PGSQL* CSMiscFetcher_PGSQL::schemaOfRequest(CMBase* object, const std::string& schemaName) {
    CMSchema_PGSQL* own = findAncestorOfType<CMSchema_PGSQL>(object);
    if (own != nullptr && !schemaName.empty()) {
        Accessor accessor = accessorOf(own);
        LockScope lock(accessor.get(), false);
        if (accessor->getString(kName, -1) == schemaName) return own;
    }
    return schemaNamed(findAncestorOfType<CMCatalog_PGSQL>(object), schemaName);
}

void CSMiscFetcher_PGSQL::appendChildren(CMObject* holder, std::int32_t listId, CSMiscResultList& list,
                                         const std::function<bool(CMBase*, ICSPropertyAccessor&)>& keep,
                                         const std::function<std::string(ICSPropertyAccessor&)>& text) {
    Accessor accessor = accessorOf(holder);
    if (accessor == nullptr) return;
    LockScope lock(accessor.get(), false);
    const std::int32_t count = accessor->getCount(listId);
    for (std::int32_t index = 0; index < count; ++index) {
        auto* child = dynamic_cast<CMBase*>(accessor->getObject(listId, index));
        if (child == nullptr) continue;
        Accessor childAccessor = accessorOf(child);
        if (childAccessor == nullptr) continue;
        LockScope childLock(childAccessor.get(), false);
        if (keep && !keep(child, *childAccessor)) continue;
        list.push_back({text ? text(*childAccessor) : childAccessor->getString(kName, -1), _itemValueOf(child)});
    }
}

// ---- object-name lists ----

void CSMiscFetcher_PGSQL::appendNames(CMObject* holder, std::int32_t listId, CSMiscResultList& list,
                                      bool dropSystemItems, bool defaultItem, std::int64_t defaultValue) {
    appendChildren(holder, listId, list,
                   [&](CMBase* child, ICSPropertyAccessor&) { return !dropSystemItems || !isSystemItem(child); });
    if (defaultItem) list.push_back({"", defaultValue});
    sortMiscListByName(list);
}

std::int32_t CSMiscFetcher_PGSQL::fetchToCache_Catalog(CMBase* object, CMMiscInfo, STMiscParams*) {
    return fetchObjectsOf(findAncestorOfType<CMServer_PGSQL>(object), 21, CMFetchScope::Direct,
                          CMFetchDetailLevel::Names);
}

std::int32_t CSMiscFetcher_PGSQL::obtainFromCache_Catalog(CMBase* object, CMMiscInfo, STMiscParams* params,
                                                          CSMiscResultList& list) {
    const auto* options = dynamic_cast<const STMiscListOptions*>(params);
    appendNames(findAncestorOfType<CMServer_PGSQL>(object), kServerDatabases, list,
                options != nullptr && !options->includeSystemItems, options == nullptr || options->insertDefaultItem);
    return 0;
}

std::int32_t CSMiscFetcher_PGSQL::fetchToCache_ForeignServer(CMBase* object, CMMiscInfo, STMiscParams*) {
    return fetchObjectsOf(findAncestorOfType<CMCatalog_PGSQL>(object), 131, CMFetchScope::Direct,
                          CMFetchDetailLevel::Detail);
}

std::int32_t CSMiscFetcher_PGSQL::obtainFromCache_ForeignServer(CMBase* object, CMMiscInfo, STMiscParams* params,
                                                                CSMiscResultList& list) {
    const auto* options = dynamic_cast<const STMiscListOptions*>(params);
    appendNames(findAncestorOfType<CMCatalog_PGSQL>(object), kDatabaseForeignServers, list, false,
                options != nullptr && options->insertDefaultItem);
    return 0;
}

std::int32_t CSMiscFetcher_PGSQL::fetchToCache_Group(CMBase* object, CMMiscInfo, STMiscParams*) {
    // Groups of their own exist only before roles came (8.1).
    if (serverVersionOf(object) > 80099) return 0;
    return fetchObjectsOf(findAncestorOfType<CMServer_PGSQL>(object), 149, CMFetchScope::Direct,
                          CMFetchDetailLevel::Names);
}

std::int32_t CSMiscFetcher_PGSQL::obtainFromCache_Group(CMBase* object, CMMiscInfo, STMiscParams*,
                                                        CSMiscResultList& list) {
    if (serverVersionOf(object) > 80099) return 0;
    appendChildren(
        findAncestorOfType<CMServer_PGSQL>(object), kServerGroups, list,
        [](CMBase*, ICSPropertyAccessor& group) { return !equalIgnoringCase(group.getString(kName, -1), "public"); });
    for (STMiscResult& item : list) item.value = -1;
    list.push_back({"", -1});
    sortMiscListByName(list);
    return 0;
}

std::int32_t CSMiscFetcher_PGSQL::fetchToCache_Language(CMBase* object, CMMiscInfo, STMiscParams*) {
    return fetchObjectsOf(findAncestorOfType<CMCatalog_PGSQL>(object), 256, CMFetchScope::Direct,
                          CMFetchDetailLevel::ListColumns);
}

std::int32_t CSMiscFetcher_PGSQL::obtainFromCache_Language(CMBase* object, CMMiscInfo, STMiscParams* params,
                                                           CSMiscResultList& list) {
    const auto* options = dynamic_cast<const STMiscListOptions*>(params);
    appendNames(findAncestorOfType<CMCatalog_PGSQL>(object), kDatabaseLanguages, list, false,
                options == nullptr || options->insertDefaultItem);
    return 0;
}

std::int32_t CSMiscFetcher_PGSQL::fetchToCache_Owner(CMBase* object, CMMiscInfo, STMiscParams*) {
    return fetchObjectsOf(findAncestorOfType<CMServer_PGSQL>(object), serverVersionOf(object) < 80100 ? 532 : 395,
                          CMFetchScope::Direct, CMFetchDetailLevel::Names);
}

std::int32_t CSMiscFetcher_PGSQL::obtainFromCache_Owner(CMBase* object, CMMiscInfo, STMiscParams*,
                                                        CSMiscResultList& list) {
    appendChildren(findAncestorOfType<CMServer_PGSQL>(object),
                   serverVersionOf(object) < 80100 ? kServerUsers : kServerRoles, list,
                   [](CMBase*, ICSPropertyAccessor& role) { return role.getString(kName, -1) != "public"; });
    list.push_back({"", -1});
    sortMiscListByName(list);
    return 0;
}

std::int32_t CSMiscFetcher_PGSQL::fetchToCache_Schema(CMBase* object, CMMiscInfo, STMiscParams*) {
    return fetchObjectsOf(findAncestorOfType<CMCatalog_PGSQL>(object), 406, CMFetchScope::Direct,
                          CMFetchDetailLevel::ListColumns);
}

std::int32_t CSMiscFetcher_PGSQL::obtainFromCache_Schema(CMBase* object, CMMiscInfo, STMiscParams* params,
                                                         CSMiscResultList& list) {
    const auto* options = dynamic_cast<const STMiscSchemaListOptions*>(params);
    appendNames(findAncestorOfType<CMCatalog_PGSQL>(object), kDatabaseSchemas, list,
                options != nullptr && !options->includeSystemItems, options == nullptr || options->insertDefaultItem);
    return 0;
}

std::int32_t CSMiscFetcher_PGSQL::fetchToCache_Sequence(CMBase* object, CMMiscInfo, STMiscParams* params) {
    const auto* named = dynamic_cast<const STMiscSchemaName*>(params);
    const std::string schemaName = named != nullptr ? textOf(named->schemaName) : "";
    // The sequence fetcher reads one schema at a time.
    if (schemaName.empty()) return fetchEverySchema(findAncestorOfType<CMCatalog_PGSQL>(object), 412);
    return fetchObjectsOf(schemaOfRequest(object, schemaName), 412, CMFetchScope::Direct,
                          CMFetchDetailLevel::ListColumns);
}

std::int32_t CSMiscFetcher_PGSQL::obtainFromCache_Sequence(CMBase* object, CMMiscInfo, STMiscParams* params,
                                                           CSMiscResultList& list) {
    const auto* named = dynamic_cast<const STMiscSchemaName*>(params);
    const std::string schemaName = named != nullptr ? textOf(named->schemaName) : "";
    CMSchema_PGSQL* schema =
        schemaName.empty() ? findAncestorOfType<CMSchema_PGSQL>(object) : schemaOfRequest(object, schemaName);
    appendNames(schema, kSchemaSequences, list, false, false);
    return 0;
}

std::int32_t CSMiscFetcher_PGSQL::fetchToCache_Tablespace(CMBase* object, CMMiscInfo, STMiscParams*) {
    return fetchObjectsOf(findAncestorOfType<CMServer_PGSQL>(object), 501, CMFetchScope::Direct,
                          CMFetchDetailLevel::Names);
}

std::int32_t CSMiscFetcher_PGSQL::obtainFromCache_Tablespace(CMBase* object, CMMiscInfo, STMiscParams* params,
                                                             CSMiscResultList& list) {
    const auto* options = dynamic_cast<const STMiscListOptions*>(params);
    appendNames(findAncestorOfType<CMServer_PGSQL>(object), kServerTablespaces, list, false,
                options != nullptr && options->insertDefaultItem);
    return 0;
}

namespace {

// The names of the schema-object kinds (materialized views, tables, views) whatever record carries them.
struct SchemaObjectRequest {
    const char* catalogName = nullptr;
    std::string schemaName;
    bool insertDefaultItem = false;
    bool includeSystemItems = false;
    std::int32_t tableObjectType = 0;
};

SchemaObjectRequest schemaObjectRequestOf(STMiscParams* params) {
    SchemaObjectRequest request;
    if (const auto* options = dynamic_cast<const STMiscSchemaObjectOptions*>(params)) {
        request = {options->catalogName, textOf(options->schemaName), options->insertDefaultItem,
                   options->includeSystemItems, 0};
    } else if (const auto* tables = dynamic_cast<const STMiscTableListOptions*>(params)) {
        request = {tables->catalogName, textOf(tables->schemaName), tables->insertDefaultItem,
                   tables->includeSystemItems, tables->tableObjectType};
    }
    return request;
}

}  // namespace

std::int32_t CSMiscFetcher_PGSQL::fetchToCache_MaterializedView(CMBase* object, CMMiscInfo, STMiscParams* params) {
    const SchemaObjectRequest request = schemaObjectRequestOf(params);
    CMCatalog_PGSQL* database = databaseNamed(object, request.catalogName);
    if (database == nullptr) return 0;
    // The materialized-view fetcher reads one schema at a time.
    if (request.schemaName.empty()) return fetchEverySchema(database, 266);
    return fetchObjectsOf(schemaNamed(database, request.schemaName), 266, CMFetchScope::Direct,
                          CMFetchDetailLevel::ListColumns);
}

std::int32_t CSMiscFetcher_PGSQL::fetchToCache_Table(CMBase* object, CMMiscInfo, STMiscParams* params) {
    const SchemaObjectRequest request = schemaObjectRequestOf(params);
    CMCatalog_PGSQL* database = databaseNamed(object, request.catalogName);
    if (database == nullptr) return 0;
    if (request.schemaName.empty()) {
        return fetchObjectsOf(database, 476, CMFetchScope::WholeCatalog, CMFetchDetailLevel::ListColumns);
    }
    return fetchObjectsOf(schemaNamed(database, request.schemaName), 476, CMFetchScope::Direct,
                          CMFetchDetailLevel::ListColumns);
}

std::int32_t CSMiscFetcher_PGSQL::fetchToCache_View(CMBase* object, CMMiscInfo, STMiscParams* params) {
    const SchemaObjectRequest request = schemaObjectRequestOf(params);
    CMCatalog_PGSQL* database = databaseNamed(object, request.catalogName);
    if (database == nullptr) return 0;
    if (request.schemaName.empty()) {
        return fetchObjectsOf(database, 544, CMFetchScope::WholeCatalog, CMFetchDetailLevel::ListColumns);
    }
    return fetchObjectsOf(schemaNamed(database, request.schemaName), 544, CMFetchScope::Direct,
                          CMFetchDetailLevel::ListColumns);
}

std::int32_t CSMiscFetcher_PGSQL::obtainFromCache_MaterializedView(CMBase* object, CMMiscInfo, STMiscParams* params,
                                                                   CSMiscResultList& list) {
    const SchemaObjectRequest request = schemaObjectRequestOf(params);
    CMSchema_PGSQL* schema = listedSchema(object, request.catalogName, request.schemaName);
    appendNames(schema, kSchemaMaterializedViews, list, !request.includeSystemItems, request.insertDefaultItem, -1);
    return 0;
}

std::int32_t CSMiscFetcher_PGSQL::obtainFromCache_Table(CMBase* object, CMMiscInfo, STMiscParams* params,
                                                        CSMiscResultList& list) {
    const SchemaObjectRequest request = schemaObjectRequestOf(params);
    CMSchema_PGSQL* schema = listedSchema(object, request.catalogName, request.schemaName);
    const std::int32_t wanted = request.tableObjectType < 1 ? 476 : request.tableObjectType;
    const bool oneKind = wanted == 477 || wanted == 478 || wanted == 479;
    appendChildren(schema, kSchemaTables, list, [&](CMBase* child, ICSPropertyAccessor&) {
        if (oneKind && child->getObjectType() != wanted) return false;
        return request.includeSystemItems || !isSystemItem(child);
    });
    if (request.insertDefaultItem) list.push_back({"", 0});
    sortMiscListByName(list);
    return 0;
}

std::int32_t CSMiscFetcher_PGSQL::obtainFromCache_View(CMBase* object, CMMiscInfo, STMiscParams* params,
                                                       CSMiscResultList& list) {
    const SchemaObjectRequest request = schemaObjectRequestOf(params);
    CMSchema_PGSQL* schema = listedSchema(object, request.catalogName, request.schemaName);
    appendNames(schema, kSchemaViews, list, !request.includeSystemItems, request.insertDefaultItem);
    return 0;
}

std::int32_t CSMiscFetcher_PGSQL::fetchToCache_Profile(CMBase* object, CMMiscInfo kind, STMiscParams*) {
    if (object == nullptr) return 0;
    std::unique_ptr<ICSFileFetcher> fetcher(
        m_appFactory->getFileFetcherFactory()->create(profileKindOf(kind).objectType));
    if (fetcher == nullptr) {
        return static_cast<std::int32_t>(
            reportEngineError(m_appFactory, "", "The profiles of this kind cannot be listed."));
    }
    return fetcher->fetchFiles(object);
}

std::int32_t CSMiscFetcher_PGSQL::obtainFromCache_Profile(CMBase* object, CMMiscInfo kind, STMiscParams*,
                                                          CSMiscResultList& list) {
    // Backup profiles answer for anything inside a schema; the other kinds only for the schema itself.
    CMSchema_PGSQL* schema = kind == miPGBackupProfiles ? findAncestorOfType<CMSchema_PGSQL>(object)
                                                        : dynamic_cast<CMSchema_PGSQL*>(object);
    appendChildren(schema, profileKindOf(kind).listId, list, nullptr);
    return 0;
}

// ---- catalog lists kept by the database ----

std::string CSMiscFetcher_PGSQL::collationStatement() {
    return "SELECT pc.collname, pn.nspname from pg_collation pc join pg_namespace pn on pc.collnamespace = pn.oid;";
}

std::string CSMiscFetcher_PGSQL::foreignDataWrapperStatement() {
    return "SELECT w.oid, w.fdwname, w.fdwowner, w.fdwacl, w.fdwoptions, pg_get_userbyid(w.fdwowner) AS ownername  "
           "from pg_foreign_data_wrapper w";
}

std::string CSMiscFetcher_PGSQL::operatorFamilyStatement() {
    return "SELECT f.opfname AS family_name, am.amname AS method FROM pg_opfamily f JOIN pg_am am ON am.oid = "
           "f.opfmethod";
}

std::string CSMiscFetcher_PGSQL::typeStatement() {
    return "SELECT t.oid, n.nspname, t.typtype, t.typname FROM pg_type t LEFT JOIN pg_namespace n ON t.typnamespace "
           "= n.oid ORDER BY n.nspname, t.typname";
}

std::int32_t CSMiscFetcher_PGSQL::indexMethodCode(const std::string& accessMethod) {
    static const std::pair<const char*, std::int32_t> kCodes[] = {{"btree", 2}, {"rtree", 1}, {"gin", 5},
                                                                 {"hash", 3},  {"gist", 4},  {"spgist", 6},
                                                                 {"brin", 7}};
    for (const auto& [name, code] : kCodes) {
        if (accessMethod == name) return code;
    }
    return 0;
}

std::int32_t CSMiscFetcher_PGSQL::fillDatabaseCache(
    CMBase* object, const std::string& statement,
    const std::function<void(CMCatalog_PGSQL&, ICSDataset&, CMDataset::RowList&)>& fill) {
    CMCatalog_PGSQL* database = findAncestorOfType<CMCatalog_PGSQL>(object);
    if (database == nullptr) return 0;
    return _fetchDatasets(object, statement, [&](ICSDataset* dataset, CMDataset::RowList* rows, int, int) {
        Accessor accessor = accessorOf(database);
        LockScope lock(accessor.get(), true);
        fill(*database, *dataset, *rows);
    });
}

std::int32_t CSMiscFetcher_PGSQL::fetchToCache_Collation(CMBase* object, CMMiscInfo, STMiscParams*) {
    if (serverVersionOf(object) < 90100) return 0;
    return fillDatabaseCache(object, collationStatement(),
                             [](CMCatalog_PGSQL& database, ICSDataset& dataset, CMDataset::RowList& rows) {
                                 database.collationCache.clear();
                                 for (CMDatasetRow* row : rows.items()) {
                                     database.collationCache.emplace_back(dataset.obtainStringData(row, "collname"),
                                                                          dataset.obtainStringData(row, "nspname"));
                                 }
                             });
}

std::int32_t CSMiscFetcher_PGSQL::obtainFromCache_Collation(CMBase* object, CMMiscInfo, STMiscParams* params,
                                                            CSMiscResultList& list) {
    const auto* named = dynamic_cast<const STMiscSchemaName*>(params);
    const std::string schemaName = named != nullptr ? textOf(named->schemaName) : "";
    if (CMCatalog_PGSQL* database = findAncestorOfType<CMCatalog_PGSQL>(object)) {
        Accessor accessor = accessorOf(database);
        LockScope lock(accessor.get(), false);
        for (const auto& [collation, schema] : database->collationCache) {
            if (equalIgnoringCase(schema, schemaName)) list.push_back({collation, -1});
        }
    }
    list.push_back({"", -1});
    sortMiscListByName(list);
    return 0;
}

std::int32_t CSMiscFetcher_PGSQL::fetchToCache_ForeignDataWrapper(CMBase* object, CMMiscInfo, STMiscParams*) {
    return fillDatabaseCache(object, foreignDataWrapperStatement(),
                             [](CMCatalog_PGSQL& database, ICSDataset& dataset, CMDataset::RowList& rows) {
                                 database.foreignDataWrapperCache.clear();
                                 for (CMDatasetRow* row : rows.items()) {
                                     database.foreignDataWrapperCache.push_back(
                                         dataset.obtainStringData(row, "fdwname"));
                                 }
                             });
}

std::int32_t CSMiscFetcher_PGSQL::obtainFromCache_ForeignDataWrapper(CMBase* object, CMMiscInfo,
                                                                     STMiscParams* params, CSMiscResultList& list) {
    if (CMCatalog_PGSQL* database = findAncestorOfType<CMCatalog_PGSQL>(object)) {
        Accessor accessor = accessorOf(database);
        LockScope lock(accessor.get(), false);
        for (const std::string& name : database->foreignDataWrapperCache) list.push_back({name, -1});
    }
    const auto* options = dynamic_cast<const STMiscListOptions*>(params);
    if (options != nullptr && options->insertDefaultItem) list.push_back({"", -1});
    sortMiscListByName(list);
    removeRepeatedItems(list);
    return 0;
}

std::int32_t CSMiscFetcher_PGSQL::fetchToCache_OperatorFamily(CMBase* object, CMMiscInfo, STMiscParams*) {
    return fillDatabaseCache(object, operatorFamilyStatement(),
                             [](CMCatalog_PGSQL& database, ICSDataset& dataset, CMDataset::RowList& rows) {
                                 database.operatorFamilyCache.clear();
                                 for (CMDatasetRow* row : rows.items()) {
                                     database.operatorFamilyCache.push_back(
                                         {indexMethodCode(dataset.obtainStringData(row, "method")),
                                          dataset.obtainStringData(row, "family_name")});
                                 }
                             });
}

std::int32_t CSMiscFetcher_PGSQL::obtainFromCache_OperatorFamily(CMBase* object, CMMiscInfo, STMiscParams* params,
                                                                 CSMiscResultList& list) {
    const auto* method = dynamic_cast<const STMiscIndexMethod*>(params);
    CMCatalog_PGSQL* database = findAncestorOfType<CMCatalog_PGSQL>(object);
    if (database != nullptr && method != nullptr) {
        Accessor accessor = accessorOf(database);
        LockScope lock(accessor.get(), false);
        for (const CMOperatorFamilyCacheEntry_PGSQL& family : database->operatorFamilyCache) {
            if (family.indexMethod == method->indexMethod) list.push_back({family.name, -1});
        }
    }
    list.push_back({"", -1});
    sortMiscListByName(list);
    return 0;
}

std::int32_t CSMiscFetcher_PGSQL::fetchToCache_Type(CMBase* object, CMMiscInfo, STMiscParams* params) {
    const auto* filter = dynamic_cast<const STMiscTypeFilter*>(params);
    if (filter == nullptr || filter->useCatalogQuery) {
        return fillDatabaseCache(object, typeStatement(),
                                 [](CMCatalog_PGSQL& database, ICSDataset& dataset, CMDataset::RowList& rows) {
                                     database.typeCache.clear();
                                     for (CMDatasetRow* row : rows.items()) {
                                         database.typeCache.push_back({dataset.obtainUInt(row, "oid"),
                                                                       dataset.obtainStringData(row, "typname"),
                                                                       dataset.obtainStringData(row, "nspname"),
                                                                       dataset.obtainStringData(row, "typtype")});
                                     }
                                 });
    }
    CMSchema_PGSQL* schema = listedSchema(object, nullptr, textOf(filter->schemaName));
    if (schema == nullptr) return 0;
    std::int32_t code = 0;
    if (filter->includeBaseTypes || filter->includeCompositeTypes || filter->includeEnumTypes ||
        filter->includePseudoTypes || filter->includeRangeTypes) {
        code = fetchObjectsOf(schema, 515, CMFetchScope::Direct, CMFetchDetailLevel::ListColumns);
    }
    if (filter->includeDomains && code == 0) {
        code = fetchObjectsOf(schema, 103, CMFetchScope::Direct, CMFetchDetailLevel::ListColumns);
    }
    return code;
}

std::int32_t CSMiscFetcher_PGSQL::obtainFromCache_Type(CMBase* object, CMMiscInfo, STMiscParams* params,
                                                       CSMiscResultList& list) {
    const auto* filter = dynamic_cast<const STMiscTypeFilter*>(params);
    if (filter == nullptr) return 0;
    const std::string schemaName = textOf(filter->schemaName);
    if (filter->useCatalogQuery) {
        if (filter->includeCommonTypes && schemaName.empty()) {
            appendFixedMiscList_PGSQL(miPGDataTypes, serverVersionOf(object), object, nullptr, list);
        } else if (CMCatalog_PGSQL* database = findAncestorOfType<CMCatalog_PGSQL>(object)) {
            const std::string typeName = textOf(filter->typeName);
            // Multiranges come with the ranges they are made of.
            const std::pair<char, bool> kKinds[] = {
                {'b', filter->includeBaseTypes},   {'c', filter->includeCompositeTypes},
                {'d', filter->includeDomains},     {'e', filter->includeEnumTypes},
                {'p', filter->includePseudoTypes}, {'r', filter->includeRangeTypes},
                {'m', filter->includeRangeTypes}};
            Accessor accessor = accessorOf(database);
            LockScope lock(accessor.get(), false);
            for (const CMTypeCacheEntry_PGSQL& type : database->typeCache) {
                if (!equalIgnoringCase(type.nspname, schemaName)) continue;
                bool left = false;
                for (const auto& [letter, wanted] : kKinds) {
                    if (!wanted && equalIgnoringCase(type.typtype, std::string(1, letter))) left = true;
                }
                if (left || (!typeName.empty() && !equalIgnoringCase(type.typname, typeName))) continue;
                list.push_back({type.typname, static_cast<std::int64_t>(type.oid)});
            }
        }
    } else if (CMSchema_PGSQL* schema = listedSchema(object, nullptr, schemaName)) {
        const bool someTypes = filter->includeBaseTypes || filter->includeCompositeTypes || filter->includeEnumTypes ||
                               filter->includePseudoTypes;
        if (someTypes || filter->includeRangeTypes) {
            appendChildren(schema, kSchemaTypes, list, [&](CMBase* type, ICSPropertyAccessor& accessor) {
                switch (type->getObjectType()) {
                    case 516:
                        // An array type: a base type with an element type and variable length.
                        return filter->includeArrayTypes || accessor.getString(CMType_PGSQL::PropElement, -1).empty() ||
                               accessor.getInt(CMType_PGSQL::PropInternalLength, -1) != -1;
                    case 517: return filter->includeCompositeTypes;
                    case 519: return filter->includeEnumTypes;
                    case 520: return filter->includePseudoTypes;
                    case 521: return filter->includeRangeTypes;
                    default: return true;
                }
            });
        }
        if (filter->includeDomains) appendChildren(schema, kSchemaDomains, list, nullptr);
    }
    if (filter->insertDefaultItem) list.push_back({"", 0});
    sortByTypeName(list);
    removeRepeatedItems(list);
    return 0;
}

// ---- column lists ----

namespace {

struct FieldRequest {
    std::string schemaName;
    std::string objectName;
    bool insertDefaultItem = false;
};

FieldRequest fieldRequestOf(STMiscParams* params) {
    const auto* options = dynamic_cast<const STMiscFieldListOptions*>(params);
    if (options == nullptr) return {};
    return {textOf(options->schemaName), textOf(options->objectName), options->insertDefaultItem};
}

}  // namespace

std::string CSMiscFetcher_PGSQL::materializedViewFieldStatement(const std::string& schemaName,
                                                                const std::string& viewName) {
    ICSSQLHelper* helper = m_appFactory->getSQLHelperFactory()->sharedSQLHelper(2);
    std::string statement =
        "SELECT t.relname, a.attname FROM pg_attribute a JOIN pg_class t on a.attrelid = t.oid JOIN pg_namespace s "
        "on t.relnamespace = s.oid WHERE t.relkind = 'm' AND a.attnum > 0 AND NOT a.attisdropped ";
    if (!viewName.empty()) statement += "AND t.relname = '" + helper->escapeString(viewName) + "' ";
    statement += "AND s.nspname = '" + helper->escapeString(schemaName) + "' ORDER BY t.relname, a.attnum";
    return statement;
}

std::string CSMiscFetcher_PGSQL::viewFieldStatement(const std::string& schemaName, const std::string& viewName) {
    ICSSQLHelper* helper = m_appFactory->getSQLHelperFactory()->sharedSQLHelper(2);
    std::string statement =
        "SELECT cl.table_schema AS schema_name, cl.table_name as view_name, cl.column_name AS column_name, "
        "cl.udt_name AS data_type FROM information_schema.columns cl WHERE cl.table_schema = '" +
        helper->escapeString(schemaName) + "' ";
    if (!viewName.empty()) statement += "AND cl.table_name = '" + helper->escapeString(viewName) + "' ";
    statement += "ORDER BY cl.table_schema, cl.table_name, cl.ordinal_position";
    return statement;
}

std::int32_t CSMiscFetcher_PGSQL::fetchViewColumns(CMBase* object, CMMiscInfo kind, STMiscParams* params) {
    const bool materialized = kind == miPGMaterializedViewFields;
    const FieldRequest request = fieldRequestOf(params);
    CMSchema_PGSQL* schema = schemaNamed(findAncestorOfType<CMCatalog_PGSQL>(object), request.schemaName);
    if (schema == nullptr) return 0;
    const auto viewNamed = [&](const std::string& name) -> CMBase* {
        if (name.empty()) return nullptr;
        Accessor accessor = accessorOf(schema);
        LockScope lock(accessor.get(), false);
        if (materialized) return schema->findMaterializedView(name);
        return schema->findView(name);
    };
    // A view the model does not hold: every relation of the schema is read, and only the known ones kept.
    const std::string known = viewNamed(request.objectName) != nullptr ? request.objectName : "";
    const std::string statement = materialized ? materializedViewFieldStatement(request.schemaName, known)
                                               : viewFieldStatement(request.schemaName, known);
    const char* relationColumn = materialized ? "relname" : "view_name";
    return _fetchDatasets(object, statement, [&](ICSDataset* dataset, CMDataset::RowList* rows, int, int) {
        Accessor current;
        CMBase* view = nullptr;
        std::string previous;
        bool first = true;
        for (CMDatasetRow* row : rows->items()) {
            const std::string relation = dataset->obtainStringData(row, relationColumn);
            if (first || relation != previous) {
                first = false;
                previous = relation;
                if (current != nullptr) current->endLock();
                current.reset();
                view = viewNamed(relation);
                if (view != nullptr) {
                    current = accessorOf(view);
                    current->beginWrite();
                    if (materialized) {
                        static_cast<CMMaterializedView_PGSQL*>(view)->columnCache.clear();
                    } else {
                        static_cast<CMView_PGSQL*>(view)->columnCache.clear();
                    }
                }
            }
            if (view == nullptr) continue;
            if (materialized) {
                static_cast<CMMaterializedView_PGSQL*>(view)->columnCache.push_back(
                    dataset->obtainStringData(row, "attname"));
            } else {
                static_cast<CMView_PGSQL*>(view)->columnCache.emplace_back(
                    dataset->obtainStringData(row, "column_name"), dataset->obtainStringData(row, "data_type"));
            }
        }
        if (current != nullptr) current->endLock();
    });
}

void CSMiscFetcher_PGSQL::obtainViewColumns(CMBase* object, CMMiscInfo kind, STMiscParams* params,
                                            CSMiscResultList& list) {
    const FieldRequest request = fieldRequestOf(params);
    CMSchema_PGSQL* schema = schemaNamed(findAncestorOfType<CMCatalog_PGSQL>(object), request.schemaName);
    if (schema == nullptr || request.objectName.empty()) return;
    CMBase* view = nullptr;
    {
        Accessor accessor = accessorOf(schema);
        LockScope lock(accessor.get(), false);
        view = kind == miPGMaterializedViewFields
                   ? static_cast<CMBase*>(schema->findMaterializedView(request.objectName))
                   : static_cast<CMBase*>(schema->findView(request.objectName));
    }
    if (view == nullptr) return;
    {
        Accessor accessor = accessorOf(view);
        LockScope lock(accessor.get(), false);
        if (auto* materialized = dynamic_cast<CMMaterializedView_PGSQL*>(view)) {
            for (const std::string& column : materialized->columnCache) list.push_back({column, 0});
        } else if (auto* plain = dynamic_cast<CMView_PGSQL*>(view)) {
            for (const auto& [column, dataType] : plain->columnCache) list.push_back({column, 0});
        }
    }
    if (request.insertDefaultItem) list.push_front({"", 0});
}

std::int32_t CSMiscFetcher_PGSQL::fetchToCache_MaterializedViewField(CMBase* object, CMMiscInfo kind,
                                                                     STMiscParams* params) {
    return fetchViewColumns(object, kind, params);
}

std::int32_t CSMiscFetcher_PGSQL::fetchToCache_ViewField(CMBase* object, CMMiscInfo kind, STMiscParams* params) {
    return fetchViewColumns(object, kind, params);
}

std::int32_t CSMiscFetcher_PGSQL::obtainFromCache_MaterializedViewField(CMBase* object, CMMiscInfo kind,
                                                                        STMiscParams* params,
                                                                        CSMiscResultList& list) {
    obtainViewColumns(object, kind, params, list);
    return 0;
}

std::int32_t CSMiscFetcher_PGSQL::obtainFromCache_ViewField(CMBase* object, CMMiscInfo kind, STMiscParams* params,
                                                            CSMiscResultList& list) {
    obtainViewColumns(object, kind, params, list);
    return 0;
}

std::int32_t CSMiscFetcher_PGSQL::fetchToCache_TableField(CMBase* object, CMMiscInfo, STMiscParams* params) {
    const FieldRequest request = fieldRequestOf(params);
    CMCatalog_PGSQL* database = findAncestorOfType<CMCatalog_PGSQL>(object);
    CMSchema_PGSQL* schema = schemaNamed(database, request.schemaName);
    if (schema == nullptr) {
        return fetchObjectsOf(database, 487, CMFetchScope::WholeCatalog, CMFetchDetailLevel::Names);
    }
    if (request.objectName.empty()) {
        return fetchObjectsOf(schema, 487, CMFetchScope::WholeCatalog, CMFetchDetailLevel::Names);
    }
    CMTable_PGSQL* table = nullptr;
    {
        Accessor accessor = accessorOf(schema);
        LockScope lock(accessor.get(), false);
        table = schema->findTable(request.objectName);
    }
    return fetchObjectsOf(table, 487, CMFetchScope::Direct, CMFetchDetailLevel::Names);
}

std::int32_t CSMiscFetcher_PGSQL::obtainFromCache_TableField(CMBase* object, CMMiscInfo, STMiscParams* params,
                                                             CSMiscResultList& list) {
    const FieldRequest request = fieldRequestOf(params);
    CMSchema_PGSQL* schema = schemaNamed(findAncestorOfType<CMCatalog_PGSQL>(object), request.schemaName);
    CMTable_PGSQL* table = nullptr;
    if (schema != nullptr && !request.objectName.empty()) {
        Accessor accessor = accessorOf(schema);
        LockScope lock(accessor.get(), false);
        table = schema->findTable(request.objectName);
    }
    if (table != nullptr) appendChildren(table, kTableFields, list, nullptr);
    if (request.insertDefaultItem) list.push_front({"", 0});
    return 0;
}

// ---- routine and operator lists ----

std::int32_t CSMiscFetcher_PGSQL::fetchToCache_Function(CMBase* object, CMMiscInfo, STMiscParams* params) {
    const auto* filter = dynamic_cast<const STMiscFunctionFilter*>(params);
    const std::string schemaName = filter != nullptr ? textOf(filter->schemaName) : "";
    if (schemaName.empty()) {
        return fetchObjectsOf(findAncestorOfType<CMCatalog_PGSQL>(object), 139, CMFetchScope::WholeCatalog,
                              CMFetchDetailLevel::Names);
    }
    return fetchObjectsOf(schemaOfRequest(object, schemaName), 139, CMFetchScope::Direct,
                          CMFetchDetailLevel::ListColumns);
}

std::int32_t CSMiscFetcher_PGSQL::fetchToCache_SchemaFunction(CMBase* object, CMMiscInfo, STMiscParams* params) {
    const auto* named = dynamic_cast<const STMiscSchemaName*>(params);
    const std::string schemaName = named != nullptr ? textOf(named->schemaName) : "";
    if (schemaName.empty()) {
        return fetchObjectsOf(findAncestorOfType<CMCatalog_PGSQL>(object), 139, CMFetchScope::WholeCatalog,
                              CMFetchDetailLevel::ListColumns);
    }
    return fetchObjectsOf(schemaOfRequest(object, schemaName), 139, CMFetchScope::Direct,
                          CMFetchDetailLevel::ListColumns);
}

std::int32_t CSMiscFetcher_PGSQL::fetchToCache_Operator(CMBase* object, CMMiscInfo, STMiscParams*) {
    return fetchObjectsOf(findAncestorOfType<CMCatalog_PGSQL>(object), 301, CMFetchScope::WholeCatalog,
                          CMFetchDetailLevel::ListColumns);
}

std::int32_t CSMiscFetcher_PGSQL::fetchToCache_OperatorClass(CMBase* object, CMMiscInfo, STMiscParams*) {
    return fetchObjectsOf(findAncestorOfType<CMCatalog_PGSQL>(object), 303, CMFetchScope::WholeCatalog,
                          CMFetchDetailLevel::Names);
}

std::int32_t CSMiscFetcher_PGSQL::obtainFromCache_Function(CMBase* object, CMMiscInfo kind, STMiscParams* params,
                                                           CSMiscResultList& list) {
    const auto* filter = dynamic_cast<const STMiscFunctionFilter*>(params);
    if (filter == nullptr) return 0;
    const std::string schemaName = textOf(filter->schemaName);
    const std::string returnTypeSchema = textOf(filter->returnTypeSchema);
    const std::string returnType = textOf(filter->returnType);
    const std::string argumentOIDs = textOf(filter->argumentTypeOIDs);
    const std::string argumentTypes = textOf(filter->argumentTypes);
    const bool withoutTrigger = kind == miPGFunctionsWithoutTrigger && equalIgnoringCase(schemaName, "pg_catalog");
    ICSSQLHelper* helper = m_appFactory->getSQLHelperFactory()->sharedSQLHelper(2);
    if (CMSchema_PGSQL* schema = schemaOfRequest(object, schemaName)) {
        appendChildren(schema, kSchemaFunctions, list, [&](CMBase*, ICSPropertyAccessor& function) {
            const std::string name = function.getString(CMFunction_PGSQL::PropName, -1);
            if (!returnTypeSchema.empty() &&
                !equalIgnoringCase(returnTypeSchema, function.getString(CMFunction_PGSQL::PropReturnTypeSchema, -1))) {
                return false;
            }
            if (!returnType.empty() &&
                !equalIgnoringCase(returnType, function.getString(CMFunction_PGSQL::PropReturnType, -1))) {
                return false;
            }
            if (filter->argumentCount >= 0 &&
                filter->argumentCount != function.getInt(CMFunction_PGSQL::PropParameterCount, -1)) {
                return false;
            }
            if (!equalIgnoringCase(argumentOIDs, "all") &&
                !equalIgnoringCase(argumentOIDs, function.getString(CMFunction_PGSQL::PropParameterText, -1))) {
                return false;
            }
            if (!equalIgnoringCase(argumentTypes, "all") &&
                !equalIgnoringCase(argumentTypes,
                                   function.getString(CMFunction_PGSQL::PropQualifiedInputArgumentTypes, -1))) {
                return false;
            }
            if (withoutTrigger && equalIgnoringCase(name, "trigger")) return false;
            const std::int32_t routineKind = function.getInt(CMFunction_PGSQL::PropKind, -1);
            return (routineKind == 1 && filter->includeFunctions) || (routineKind == 0 && filter->includeProcedures);
        }, [&](ICSPropertyAccessor& function) {
            const std::string name = function.getString(CMFunction_PGSQL::PropName, -1);
            if (!filter->includeArguments) return name;
            return helper->quoteIdentifier(name) + "(" +
                   function.getString(CMFunction_PGSQL::PropSignatureArgumentTypes, -1) + ")";
        });
    }
    if (filter->insertDefaultItem) list.push_back({"", 0});
    sortMiscListByName(list);
    collapseRepeatedNames(list);
    return 0;
}

std::int32_t CSMiscFetcher_PGSQL::obtainFromCache_SchemaFunction(CMBase* object, CMMiscInfo, STMiscParams* params,
                                                                 CSMiscResultList& list) {
    const auto* named = dynamic_cast<const STMiscSchemaName*>(params);
    const std::string schemaName = named != nullptr ? textOf(named->schemaName) : "";
    if (CMSchema_PGSQL* schema = schemaOfRequest(object, schemaName)) {
        appendChildren(schema, kSchemaFunctions, list, nullptr, [](ICSPropertyAccessor& function) {
            return function.getString(CMFunction_PGSQL::PropDisplayName, -1);
        });
    }
    sortMiscListByName(list);
    collapseRepeatedNames(list);
    return 0;
}

std::int32_t CSMiscFetcher_PGSQL::obtainFromCache_Operator(CMBase* object, CMMiscInfo, STMiscParams* params,
                                                           CSMiscResultList& list) {
    const auto* filter = dynamic_cast<const STMiscOperatorFilter*>(params);
    if (filter == nullptr) return 0;
    CMSchema_PGSQL* schema = schemaNamed(findAncestorOfType<CMCatalog_PGSQL>(object), textOf(filter->schemaName));
    if (schema == nullptr) return 0;
    const std::string leftSchema = textOf(filter->leftTypeSchema);
    const std::string left = textOf(filter->leftType);
    const std::string rightSchema = textOf(filter->rightTypeSchema);
    const std::string right = textOf(filter->rightType);
    const bool matchOperands = !left.empty() || !right.empty();
    const bool noOperandGiven = leftSchema.empty() && left.empty() && rightSchema.empty() && right.empty();
    ICSSQLHelper* helper = m_appFactory->getSQLHelperFactory()->sharedSQLHelper(2);
    const auto operandText = [&](const std::string& typeSchema, const std::string& type) -> std::string {
        if (type.empty()) return "NONE";
        if (typeSchema == "pg_catalog") return type == "SET" ? helper->quoteIdentifier(type) : type;
        return helper->quoteIdentifier(typeSchema) + "." + helper->quoteIdentifier(type);
    };
    Accessor schemaAccessor = accessorOf(schema);
    LockScope schemaLock(schemaAccessor.get(), false);
    const std::int32_t count = schemaAccessor->getCount(kSchemaOperators);
    for (std::int32_t index = 0; index < count; ++index) {
        auto* op = dynamic_cast<CMBase*>(schemaAccessor->getObject(kSchemaOperators, index));
        Accessor accessor = accessorOf(op);
        if (accessor == nullptr) continue;
        LockScope lock(accessor.get(), false);
        const std::string opLeftSchema = accessor->getString(CMOperator_PGSQL::PropLeftTypeSchema, -1);
        const std::string opLeft = accessor->getString(CMOperator_PGSQL::PropLeftType, -1);
        const std::string opRightSchema = accessor->getString(CMOperator_PGSQL::PropRightTypeSchema, -1);
        const std::string opRight = accessor->getString(CMOperator_PGSQL::PropRightType, -1);
        if (matchOperands && (leftSchema != opLeftSchema || left != opLeft || rightSchema != opRightSchema ||
                              right != opRight)) {
            continue;
        }
        const std::string name = accessor->getString(CMOperator_PGSQL::PropName, -1);
        const auto oid = static_cast<std::int64_t>(accessor->getUInt(CMOperator_PGSQL::PropOid, -1));
        if (filter->includeArguments) {
            list.push_back(
                {name + "(" + operandText(opLeftSchema, opLeft) + ", " + operandText(opRightSchema, opRight) + ")",
                 oid});
        } else {
            list.push_back({name, noOperandGiven ? -1 : oid});
        }
    }
    sortMiscListByName(list);
    removeRepeatedItems(list);
    return 0;
}

std::int32_t CSMiscFetcher_PGSQL::obtainFromCache_OperatorClass(CMBase* object, CMMiscInfo, STMiscParams* params,
                                                                CSMiscResultList& list) {
    const auto* filter = dynamic_cast<const STMiscOperatorClassFilter*>(params);
    CMCatalog_PGSQL* database = findAncestorOfType<CMCatalog_PGSQL>(object);
    CMSchema_PGSQL* schema = nullptr;
    if (filter != nullptr && database != nullptr) {
        // The first schema of exactly that name, in list order.
        const std::string schemaName = textOf(filter->schemaName);
        Accessor accessor = accessorOf(database);
        LockScope lock(accessor.get(), false);
        const std::int32_t count = accessor->getCount(kDatabaseSchemas);
        for (std::int32_t index = 0; index < count && schema == nullptr; ++index) {
            auto* candidate = dynamic_cast<CMSchema_PGSQL*>(accessor->getObject(kDatabaseSchemas, index));
            Accessor candidateAccessor = accessorOf(candidate);
            if (candidateAccessor == nullptr) continue;
            LockScope candidateLock(candidateAccessor.get(), false);
            if (candidateAccessor->getString(kName, -1) == schemaName) schema = candidate;
        }
    }
    if (schema != nullptr) {
        appendChildren(schema, kSchemaOperatorClasses, list, [&](CMBase*, ICSPropertyAccessor& operatorClass) {
            const std::int32_t method = operatorClass.getInt(CMOperatorClass_PGSQL::PropIndexMethod, -1);
            return method == filter->indexMethod || (filter->indexMethod == 0 && method == 2);
        });
        for (STMiscResult& item : list) item.value = -1;
    }
    list.push_back({"", -1});
    sortMiscListByName(list);
    return 0;
}
