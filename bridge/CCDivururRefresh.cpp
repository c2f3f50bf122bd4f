// The controller's object-list fetches: guarded catalog, file and virtual-group fetches, one refresh per list
// kind chaining them and posting the holder's list-fetched event, and the detail fetches of tables and views.
#include <array>
#include <memory>
#include <string>
#include <utility>

#include "bridge/CCDivurur.h"
#include "engine/fetchers/ICSFileFetcher.h"
#include "engine/fetchers/ICSObjectFetcher.h"
#include "engine/model/CMCatalog.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMHolder.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMSchema.h"
#include "engine/model/CMServer.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/ICSOperationCenter.h"
#include "engine/runtime/ICSVirtualGroupService.h"

namespace {

// A kind for each database kind 1 to 8, then the kind of every other value; 0 where the list has none.
using KindsByDatabase = std::array<std::int32_t, 9>;

constexpr KindsByDatabase kFunctionKinds{136, 139, 138, 136, 140, 137, 136, 141, 136};
constexpr KindsByDatabase kIndexKinds{0, 226, 225, 227, 228, 0, 0, 229, 0};
constexpr KindsByDatabase kTableKinds{470, 476, 472, 481, 482, 469, 470, 471, 470};
constexpr KindsByDatabase kViewKinds{541, 544, 543, 545, 546, 540, 541, 542, 541};
constexpr KindsByDatabase kTriggerKinds{504, 506, 505, 507, 508, 503, 504, 504, 504};
constexpr KindsByDatabase kUserKinds{530, 532, 531, 533, 530, 528, 530, 530, 530};
constexpr KindsByDatabase kRoleKinds{395, 395, 394, 395, 393, 391, 395, 395, 395};
constexpr KindsByDatabase kSchemaKinds{404, 406, 405, 407, 408, 402, 404, 404, 404};
constexpr KindsByDatabase kTableFieldKinds{485, 487, 486, 488, 484, 483, 485, 485, 485};
constexpr KindsByDatabase kHolderTableKinds{470, 476, 472, 481, 482, 469, 470, 470, 470};
constexpr KindsByDatabase kHolderIndexKinds{224, 226, 225, 227, 228, 223, 224, 224, 224};
constexpr KindsByDatabase kHolderViewKinds{541, 544, 543, 545, 546, 540, 541, 541, 541};
constexpr KindsByDatabase kHolderFieldKinds{485, 487, 486, 485, 484, 483, 485, 485, 485};
constexpr KindsByDatabase kHolderPrimaryKeyKinds{319, 319, 318, 319, 321, 319, 319, 319, 319};
constexpr KindsByDatabase kHolderForeignKeyKinds{125, 124, 124, 124, 124, 124, 124, 124, 124};

std::int32_t kindFor(const KindsByDatabase& kinds, std::int32_t databaseKind) {
    return databaseKind >= 1 && databaseKind <= 8 ? kinds[static_cast<std::size_t>(databaseKind - 1)] : kinds[8];
}

// One list of objects fetched under a holder of one class, with nothing chained and no event.
enum class HolderClass { Server, Database, Schema, Any };
struct PlainList {
    std::int32_t firstCode;
    std::int32_t lastCode;
    HolderClass holder;
    std::int32_t kind;              // the kind fetched; 0: chosen by database kind
    const KindsByDatabase* byKind;  // when kind is 0
    const char* operation;
};

// Lists whose kind differs only for one database kind.
constexpr KindsByDatabase kCatalogKinds{22, 21, 22, 22, 22, 22, 22, 22, 22};
constexpr KindsByDatabase kSequenceKinds{411, 412, 411, 411, 411, 411, 411, 411, 411};
constexpr KindsByDatabase kSynonymKinds{461, 461, 460, 461, 461, 461, 461, 461, 461};
constexpr KindsByDatabase kTablespaceKinds{501, 501, 500, 501, 501, 501, 501, 501, 501};
constexpr KindsByDatabase kTypeKinds{510, 515, 510, 510, 510, 510, 510, 510, 510};

const PlainList kPlainLists[] = {
    {0, 0, HolderClass::Schema, 0, nullptr, CSOperationName::FetchAggregateList},
    {8, 8, HolderClass::Database, 8, nullptr, CSOperationName::FetchApplicationRoleList},
    {9, 9, HolderClass::Database, 9, nullptr, CSOperationName::FetchAssemblyList},
    {14, 14, HolderClass::Server, 14, nullptr, CSOperationName::FetchBackupDeviceList},
    {20, 20, HolderClass::Database, 20, nullptr, CSOperationName::FetchCastList},
    {21, 22, HolderClass::Server, 0, &kCatalogKinds, CSOperationName::FetchSchemaList},
    {48, 48, HolderClass::Schema, 48, nullptr, CSOperationName::FetchConversionList},
    {49, 49, HolderClass::Database, 49, nullptr, CSOperationName::FetchDatabaseTriggerList},
    {53, 53, HolderClass::Schema, 53, nullptr, CSOperationName::FetchDatabaseLinkList},
    {101, 101, HolderClass::Server, 101, nullptr, CSOperationName::FetchDirectoryList},
    {103, 103, HolderClass::Schema, 103, nullptr, CSOperationName::FetchDomainList},
    {132, 132, HolderClass::Database, 131, nullptr, CSOperationName::FetchForeignServerList},
    {149, 149, HolderClass::Server, 149, nullptr, CSOperationName::FetchGroupList},
    {244, 244, HolderClass::Schema, 244, nullptr, CSOperationName::FetchJavaList},
    {256, 256, HolderClass::Database, 256, nullptr, CSOperationName::FetchLanguageList},
    {257, 257, HolderClass::Server, 257, nullptr, CSOperationName::FetchLinkedServerList},
    {260, 260, HolderClass::Server, 260, nullptr, CSOperationName::FetchLoginList},
    {267, 267, HolderClass::Schema, 267, nullptr, CSOperationName::FetchMaterializedViewLogList},
    {268, 268, HolderClass::Database, 268, nullptr, CSOperationName::FetchMediaSetList},
    {301, 301, HolderClass::Schema, 301, nullptr, CSOperationName::FetchOperatorList},
    {303, 303, HolderClass::Schema, 303, nullptr, CSOperationName::FetchOperatorClassList},
    {306, 306, HolderClass::Schema, 306, nullptr, CSOperationName::FetchPackageList},
    {310, 310, HolderClass::Database, 310, nullptr, CSOperationName::FetchPartitionFunctionList},
    {312, 312, HolderClass::Database, 312, nullptr, CSOperationName::FetchPartitionSchemeList},
    {375, 375, HolderClass::Server, 375, nullptr, CSOperationName::FetchPublicDatabaseLinkList},
    {376, 376, HolderClass::Server, 376, nullptr, CSOperationName::FetchPublicSynonymList},
    {385, 385, HolderClass::Schema, 385, nullptr, CSOperationName::FetchRecycleBinList},
    {392, 392, HolderClass::Server, 0, &kRoleKinds, CSOperationName::FetchRoleList},
    {394, 395, HolderClass::Server, 0, &kRoleKinds, CSOperationName::FetchRoleList},
    {402, 408, HolderClass::Any, 0, &kSchemaKinds, CSOperationName::FetchSchemaList},
    {411, 412, HolderClass::Schema, 0, &kSequenceKinds, CSOperationName::FetchSequenceList},
    {434, 434, HolderClass::Server, 434, nullptr, CSOperationName::FetchServerTriggerList},
    {460, 461, HolderClass::Schema, 0, &kSynonymKinds, CSOperationName::FetchSynonymList},
    {500, 501, HolderClass::Server, 0, &kTablespaceKinds, CSOperationName::FetchTablespaceList},
    {510, 510, HolderClass::Schema, 0, &kTypeKinds, CSOperationName::FetchTypeList},
    {515, 515, HolderClass::Schema, 0, &kTypeKinds, CSOperationName::FetchTypeList},
    {528, 533, HolderClass::Server, 0, &kUserKinds, CSOperationName::FetchUserList},
    {549, 549, HolderClass::Schema, 549, nullptr, CSOperationName::FetchXMLSchemaList},
};

CMObject* asClass(CMObject* object, HolderClass holder) {
    switch (holder) {
        case HolderClass::Server: return dynamic_cast<CMServer*>(object);
        case HolderClass::Database: return dynamic_cast<CMCatalog*>(object);
        case HolderClass::Schema: return dynamic_cast<CMSchema*>(object);
        case HolderClass::Any: return object;
    }
    return nullptr;
}

bool inRange(std::int32_t code, std::int32_t first, std::int32_t last) { return code >= first && code <= last; }

}  // namespace

bool CCDivurur::fetchObjects(CMObject* parent, std::int32_t scope, std::int32_t objectType, std::int32_t detailLevel,
                             const std::string& operationName, bool fetchOption) {
    auto* object = dynamic_cast<CMBase*>(parent);
    if (object == nullptr || m_appFactory == nullptr) return false;
    ICSOperationCenter* operations = m_appFactory->getOperationCenterFactory()->getShared();
    // The look for a running fetch and the begin are one step, so two callers never both fetch.
    const std::int32_t operation = operations->startOperationUnlessRunning(operationName, object);
    if (operation == -1) return true;
    std::int32_t code = 0;
    {
        std::unique_ptr<ICSObjectFetcher> fetcher(
            m_appFactory->getObjectFetcherFactory()->createFetcher(objectType, m_context));
        if (fetcher) {
            fetcher->setFetchOption(fetchOption);
            code = fetcher->fetchObjects(object, scope, detailLevel);
        }
    }
    if (code > 0) notifyError(code, nullptr);
    operations->endOperation(operation);
    return code <= 0;
}

bool CCDivurur::fetchObjectsNamed(CMObject* parent, std::int32_t scope, std::int32_t objectType,
                                  std::string operationName) {
    return fetchObjects(parent, scope, objectType, CMFetchDetailLevel::ListColumns, operationName, true);
}

bool CCDivurur::fetchFiles(CMObject* holder, std::int32_t fileKind, const std::string& operationName,
                           bool fetchOption) {
    if (holder == nullptr || m_appFactory == nullptr) return false;
    ICSOperationCenter* operations = m_appFactory->getOperationCenterFactory()->getShared();
    const std::int32_t operation = operations->startOperationUnlessRunning(operationName, holder);
    if (operation == -1) return true;
    std::int32_t code = 0;
    {
        std::unique_ptr<ICSFileFetcher> fetcher(m_appFactory->getFileFetcherFactory()->create(fileKind));
        if (fetcher) {
            fetcher->setFetchOption(fetchOption ? 1 : 0);
            code = fetcher->fetchFiles(holder);
        }
    }
    if (code > 0) notifyError(code, nullptr);
    operations->endOperation(operation);
    return code <= 0;
}

bool CCDivurur::fetchFilesNamed(CMObject* holder, std::int32_t fileKind, std::string operationName,
                                bool fetchOption) {
    return fetchFiles(holder, fileKind, operationName, fetchOption);
}

bool CCDivurur::fetchVirtualGroups(CMObject* object, std::int32_t groupKind, const std::string& operationName,
                                   bool fetchOption) {
    auto* holder = dynamic_cast<CMHolder*>(object);
    if (holder == nullptr || m_appFactory == nullptr) return true;
    ICSOperationCenter* operations = m_appFactory->getOperationCenterFactory()->getShared();
    const std::int32_t operation = operations->startOperationUnlessRunning(operationName, holder);
    if (operation == -1) return true;
    {
        std::unique_ptr<ICSVirtualGroupService> service(m_appFactory->getVirtualGroupServiceFactory()->create());
        if (service) {
            service->setNotifyEnabled(fetchOption);
            service->fetchVirtualGroups(holder, groupKind);
        }
    }
    operations->endOperation(operation);
    // The cloud account is never signed in here, so there are no cloud groups to bring in afterwards.
    return true;
}

bool CCDivurur::fetchUnguarded(CMObject* parent, std::int32_t scope, std::int32_t objectType,
                               std::int32_t detailLevel) {
    auto* object = dynamic_cast<CMBase*>(parent);
    if (object == nullptr || m_appFactory == nullptr) return false;
    std::int32_t code = 0;
    {
        std::unique_ptr<ICSObjectFetcher> fetcher(
            m_appFactory->getObjectFetcherFactory()->createFetcher(objectType, m_context));
        if (fetcher) code = fetcher->fetchObjects(object, scope, detailLevel);
    }
    if (code > 0) {
        notifyError(code, nullptr);
        return false;
    }
    return true;
}

namespace {

// Runs the steps of a chain while each returns true; true only when the last one ran and succeeded.
template <typename... Steps>
bool chain(Steps&&... steps) {
    return (... && steps());
}

// A list (of objects, or of files when filesFirst), then its profiles and its virtual groups (0: none), then the
// holder's event with the list's kind, posted whether or not the chain succeeded. A missing holder runs nothing.
bool listWithGroups(CCDivurur& controller, CMObject* object, const char* event, std::int32_t kind,
                    const char* operation, std::int32_t profileKind, const char* profileOperation,
                    std::int32_t groupKind, bool filesFirst) {
    if (object == nullptr) return false;
    const bool done = chain(
        [&] {
            return filesFirst ? controller.fetchFiles(object, kind, operation, false)
                              : controller.fetchObjects(object, 0, kind, 1, operation, false);
        },
        [&] { return profileKind == 0 || controller.fetchFiles(object, profileKind, profileOperation, false); },
        [&] {
            return groupKind == 0 ||
                   controller.fetchVirtualGroups(object, groupKind, CSOperationName::FetchVirtualGroupList, false);
        });
    std::int32_t posted = kind;
    controller.postNotification(event, object, &posted);
    return done;
}

}  // namespace

bool CCDivurur::refreshTables(CMObject* object, bool quickPass) {
    auto* schema = dynamic_cast<CMSchema*>(object);
    if (schema == nullptr) return false;
    const std::int32_t database = objectServerType(schema);
    std::int32_t kind = kindFor(kTableKinds, database);
    bool done = true;
    if (quickPass && (database == 1 || database == 6 || database == 8)) {
        done = fetchObjects(schema, 0, kind, CMFetchDetailLevel::Names, CSOperationName::FetchTableList, true);
    }
    if (done) {
        done = chain(
            [&] { return fetchObjects(schema, 0, kind, 1, CSOperationName::FetchTableList, false); },
            [&] { return fetchFiles(schema, 370, CSOperationName::FetchTableImportProfileList, false); },
            [&] { return fetchFiles(schema, 369, CSOperationName::FetchTableExportProfileList, false); },
            [&] { return fetchVirtualGroups(schema, 2, CSOperationName::FetchVirtualGroupList, false); });
    }
    postNotification(CSNotificationName::SchemaObjectListFetched, schema, &kind);
    return done;
}

bool CCDivurur::refreshViews(CMObject* object, bool quickPass) {
    auto* schema = dynamic_cast<CMSchema*>(object);
    if (schema == nullptr) return false;
    const std::int32_t database = objectServerType(schema);
    std::int32_t kind = kindFor(kViewKinds, database);
    bool done = true;
    if (quickPass && (database == 1 || database == 6)) {
        done = fetchObjects(schema, 0, kind, CMFetchDetailLevel::Names, CSOperationName::FetchViewList, true);
    }
    if (done) {
        done = chain(
            [&] { return fetchObjects(schema, 0, kind, 1, CSOperationName::FetchViewList, false); },
            [&] { return fetchFiles(schema, 371, CSOperationName::FetchViewExportProfileList, false); },
            [&] { return fetchVirtualGroups(schema, 3, CSOperationName::FetchVirtualGroupList, false); });
    }
    postNotification(CSNotificationName::SchemaObjectListFetched, schema, &kind);
    return done;
}

bool CCDivurur::refreshDatabaseUsers(CMObject* object) {
    if (auto* database = dynamic_cast<CMCatalog*>(object)) {
        return fetchObjectsNamed(database, 0, 50, CSOperationName::FetchDatabaseUserList);
    }
    if (auto* schema = dynamic_cast<CMSchema*>(object)) {
        return fetchObjectsNamed(schema, 0, 529, CSOperationName::FetchDatabaseUserList);
    }
    return false;
}

bool CCDivurur::refreshDatabaseRoles(CMObject* object) {
    if (auto* database = dynamic_cast<CMCatalog*>(object)) {
        return fetchObjectsNamed(database, 0, 51, CSOperationName::FetchDatabaseRoleList);
    }
    if (auto* schema = dynamic_cast<CMSchema*>(object)) {
        std::int32_t kind = 392;
        postNotification(CSNotificationName::SchemaObjectListFetched, schema, &kind);
        return fetchObjectsNamed(schema, 0, 392, CSOperationName::FetchDatabaseRoleList);
    }
    return false;
}

bool CCDivurur::refreshQueries(CMObject* holder) {
    if (holder == nullptr) return false;
    const bool done = chain(
        [&] { return fetchFiles(holder, 377, CSOperationName::FetchQueryList, false); },
        [&] { return fetchFiles(holder, 367, CSOperationName::FetchQueryExportProfileList, false); },
        [&] { return fetchVirtualGroups(holder, 9, CSOperationName::FetchVirtualGroupList, false); });
    std::int32_t kind = 377;
    const char* event = nullptr;
    if (dynamic_cast<CMServer*>(holder) != nullptr) {
        event = CSNotificationName::ServerObjectListFetched;
    } else if (dynamic_cast<CMCatalog*>(holder) != nullptr) {
        event = CSNotificationName::CatalogObjectListFetched;
    } else if (dynamic_cast<CMSchema*>(holder) != nullptr) {
        event = CSNotificationName::SchemaObjectListFetched;
    }
    // A holder of another class has no list event that any window listens to: nothing is posted.
    if (event != nullptr) postNotification(event, holder, &kind);
    // Saved queries of a cloud project would be synchronised now; the cloud account is never signed in here, so
    // the answer is whether the holder lies in a project.
    return done && objectProject(holder) != nullptr;
}

bool CCDivurur::refreshModels(CMObject* object) {
    return listWithGroups(*this, dynamic_cast<CMProject*>(object), CSNotificationName::ProjectObjectListFetched, 270,
                          CSOperationName::FetchModelList, 0, nullptr, 13, true);
}

bool CCDivurur::refreshSnippets(CMObject* holder) {
    return fetchFiles(holder, 435, CSOperationName::FetchSnippetList, true);
}

bool CCDivurur::refreshGridFSBuckets(CMObject* object) {
    return listWithGroups(*this, dynamic_cast<CMSchema*>(object), CSNotificationName::SchemaObjectListFetched, 146,
                          CSOperationName::FetchGridFSBucketList, 0, nullptr, 16, false);
}

bool CCDivurur::refreshMapReduces(CMObject* object) {
    return listWithGroups(*this, dynamic_cast<CMSchema*>(object), CSNotificationName::SchemaObjectListFetched, 263,
                          CSOperationName::FetchMapReduceList, 0, nullptr, 15, true);
}

bool CCDivurur::refreshTableFields(CMObject* table) {
    return fetchUnguarded(table, 0, kindFor(kTableFieldKinds, objectServerType(table)), 1);
}

bool CCDivurur::refreshTablesOfHolder(CMObject* object, std::int32_t scope, bool withChildren) {
    return fetchObjects(object, scope, kindFor(kHolderTableKinds, objectServerType(object)),
                        withChildren ? 3 : 2, CSOperationName::FetchTables, true);
}

bool CCDivurur::refreshIndexesOfHolder(CMObject* object, std::int32_t scope) {
    return fetchObjects(object, scope, kindFor(kHolderIndexKinds, objectServerType(object)), 2,
                        CSOperationName::FetchIndexes, true);
}

bool CCDivurur::refreshViewsOfHolder(CMObject* object, std::int32_t scope) {
    return fetchObjects(object, scope, kindFor(kHolderViewKinds, objectServerType(object)), 2,
                        CSOperationName::FetchViews, true);
}

bool CCDivurur::refreshFieldsOfHolder(CMObject* object, std::int32_t scope) {
    return fetchUnguarded(object, scope, kindFor(kHolderFieldKinds, objectServerType(object)), 2);
}

bool CCDivurur::refreshPrimaryKeysOfHolder(CMObject* object, std::int32_t scope) {
    return fetchUnguarded(object, scope, kindFor(kHolderPrimaryKeyKinds, objectServerType(object)), 2);
}

bool CCDivurur::refreshForeignKeysOfHolder(CMObject* object, std::int32_t scope) {
    return fetchUnguarded(object, scope, kindFor(kHolderForeignKeyKinds, objectServerType(object)), 2);
}

bool CCDivurur::refreshRulesOfHolder(CMObject* object, std::int32_t scope) {
    return fetchUnguarded(object, scope, 389, 2);
}

bool CCDivurur::refreshTriggersOfHolder(CMObject* object, std::int32_t scope) {
    return fetchUnguarded(object, scope, kindFor(kTriggerKinds, objectServerType(object)), 2);
}

bool CCDivurur::refreshObjectList(std::int32_t objectType, CMObject* holder) {
    for (const PlainList& list : kPlainLists) {
        if (!inRange(objectType, list.firstCode, list.lastCode)) continue;
        CMObject* target = asClass(holder, list.holder);
        if (target == nullptr) return false;
        const std::int32_t kind = list.kind != 0 || list.byKind == nullptr
                                      ? list.kind
                                      : kindFor(*list.byKind, objectServerType(target));
        return fetchObjectsNamed(target, 0, kind, list.operation);
    }
    auto* schema = dynamic_cast<CMSchema*>(holder);
    const std::int32_t database = objectServerType(holder);
    const char* schemaEvent = CSNotificationName::SchemaObjectListFetched;
    if (objectType == 15 || objectType == 362) {
        return listWithGroups(*this, schema, schemaEvent, 15, CSOperationName::FetchBackupList, 362,
                              CSOperationName::FetchBackupProfileList, 11, true);
    }
    if (objectType == 50) return refreshDatabaseUsers(holder);
    if (objectType == 51) return refreshDatabaseRoles(holder);
    if (objectType == 58 || objectType == 363) {
        return listWithGroups(*this, dynamic_cast<CMServer*>(holder), CSNotificationName::ServerObjectListFetched, 58,
                              CSOperationName::FetchDataPumpList, 363, CSOperationName::FetchDataPumpExportProfileList,
                              0, false);
    }
    if (objectType == 106 || objectType == 107) {
        return listWithGroups(*this, schema, schemaEvent, database == 1 ? 107 : 106, CSOperationName::FetchEventList, 0,
                              nullptr, 5, false);
    }
    if (inRange(objectType, 136, 141)) {
        return listWithGroups(*this, schema, schemaEvent, kindFor(kFunctionKinds, database),
                              CSOperationName::FetchFunctionList, 0, nullptr, 4, false);
    }
    if (inRange(objectType, 223, 229)) {
        // Databases without an index list of their own (MySQL, MariaDB) get nothing.
        const std::int32_t kind = kindFor(kIndexKinds, database);
        if (kind == 0) return false;
        return listWithGroups(*this, schema, schemaEvent, kind, CSOperationName::FetchIndexList, 0, nullptr, 6, false);
    }
    if (objectType == 265 || objectType == 266 || objectType == 366) {
        return listWithGroups(*this, schema, schemaEvent, database == 2 ? 266 : 265,
                              CSOperationName::FetchMaterializedViewList, 366,
                              CSOperationName::FetchMaterializedViewExportProfileList, 14, false);
    }
    if (objectType == 270) return refreshModels(holder);
    if (objectType == 367 || objectType == 377) return refreshQueries(holder);
    if (objectType == 368 || objectType == 443) {
        return listWithGroups(*this, dynamic_cast<CMCatalog*>(holder), CSNotificationName::CatalogObjectListFetched, 443,
                              CSOperationName::FetchSQLServerBackupList, 368,
                              CSOperationName::FetchSQLServerBackupProfileList, 8, false);
    }
    if (objectType == 369 || objectType == 370 || inRange(objectType, 469, 482)) return refreshTables(holder, false);
    if (objectType == 371 || inRange(objectType, 540, 546)) return refreshViews(holder, false);
    if (objectType == 386) {
        return listWithGroups(*this, schema, schemaEvent, 386, CSOperationName::FetchReportList, 0, nullptr, 10, true);
    }
    if (objectType == 401) {
        return listWithGroups(*this, dynamic_cast<CMContext*>(holder), CSNotificationName::ContextObjectListFetched, 401,
                              CSOperationName::FetchScheduleList, 0, nullptr, 12, true);
    }
    if (inRange(objectType, 483, 488)) return refreshTableFields(holder);
    if (inRange(objectType, 503, 508)) {
        return listWithGroups(*this, schema, schemaEvent, kindFor(kTriggerKinds, database), CSOperationName::FetchTriggerList,
                              0, nullptr, 7, false);
    }
    return false;
}
