// Making and naming jumps, which windows may become jumps, and the favorite, continue and auto-save lists.
#include "engine/session/CSJumpManager.h"

#include <map>
#include <memory>
#include <set>
#include <string_view>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/formats/COJson.h"
#include "engine/formats/ICSSerializer.h"
#include "engine/model/CMAutoSaveJumps.h"
#include "engine/model/CMCatalog.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMFile.h"
#include "engine/model/CMJump.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMSchema.h"
#include "engine/model/CMServer.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/FormTypes.h"
#include "engine/runtime/ICSGarbageCenter.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ICSObjectFactory.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/session/CSCoreJumpManagers.h"
#include "engine/session/CSJumpReadWrite.h"

namespace {

// The three captions of an object kind; an empty text means the kind has no such caption.
struct Captions {
    std::string newCaption;
    std::string designCaption;
    std::string openCaption;
};

struct CaptionRow {
    std::initializer_list<std::string_view> words;  // stored object-type words of the kinds
    const char* newCaption;
    const char* designCaption;
    const char* openCaption;
};

// Captions by the stored word of the object kind.
const std::map<std::string, Captions, std::less<>>& captionTable() {
    static const std::map<std::string, Captions, std::less<>> table = [] {
        const CaptionRow rows[] = {
            {{"Aggregate_PGSQL"}, "New Aggregate", "Design Aggregate", ""},
            {{"ApplicationRole_MSSQL"}, "", "Design Application Role", ""},
            {{"Assembly_MSSQL"}, "New Assembly", "Design Assembly", ""},
            {{"BackupDevice_MSSQL"}, "New Backup Device", "Design Backup Device", ""},
            {{"Cast_PGSQL"}, "New Cast", "Design Cast", ""},
            {{"Catalog_PGSQL", "Catalog_MSSQL"}, "New Catalog", "Edit Catalog", ""},
            {{"Conversion_PGSQL"}, "New Conversion", "Design Conversion", ""},
            {{"DatabaseTrigger_MSSQL", "ServerTrigger_MSSQL", "Trigger_MARIADB", "Trigger_MYSQL", "Trigger_ORA",
              "Trigger_PGSQL", "Trigger_SQLITE", "Trigger_MSSQL"},
             "New Trigger",
             "Design Trigger",
             ""},
            {{"DatabaseUser_MSSQL"}, "New Database User", "Design Database User", ""},
            {{"DatabaseRole_MSSQL"}, "New Database Role", "Design Database Role", ""},
            {{"DatabaseLink_ORA"}, "New Database link", "Design Database link", ""},
            {{"Directory_ORA"}, "New Directory", "Design Directory", ""},
            {{"Domain_PGSQL"}, "New Domain", "Design Domain", ""},
            {{"Event_MARIADB", "Event_MYSQL"}, "New Event", "Design Event", ""},
            {{"ForeignServer_PGSQL"}, "New Foreign Server", "Design Foreign Server", ""},
            {{"Function_MYSQL", "Function_MARIADB", "Function_ORA", "Function_PGSQL", "Function_MSSQL",
              "Function_MONGODB"},
             "New Function",
             "Design Function",
             ""},
            {{"Group_PGSQL"}, "New Group", "Design Group", ""},
            {{"Index_ORA", "Index_PGSQL", "Index_SQLITE", "Index_MSSQL", "Index_MONGODB"},
             "New Index",
             "Design Index",
             ""},
            {{"Java_ORA"}, "New Java", "Design Java", ""},
            {{"Language_PGSQL"}, "New Language", "Design Language", ""},
            {{"LinkedServer_MSSQL"}, "New Linked Server", "Design Linked Server", ""},
            {{"Login_MSSQL"}, "New Login", "Design Login", ""},
            {{"MapReduce_MONGODB"}, "New Map Reduce", "Design Map Reduce", "Open Map Reduce"},
            {{"MaterializedView_ORA", "MaterializedView_PGSQL"},
             "New Materialized View",
             "Design Materialized View",
             "Open Materialized View"},
            {{"MaterializedViewLog_ORA"}, "New Materialized View Log", "Design Materialized View Log", ""},
            {{"Model"}, "New Model", "Design Model", ""},
            {{"Operator_PGSQL"}, "New Operator", "Design Operator", ""},
            {{"OperatorClass_PGSQL"}, "New Operator Class", "Design Operator Class", ""},
            {{"Package_ORA"}, "New Package", "Design Package", ""},
            {{"PackageBody_ORA"}, "", "Design Package Body", ""},
            {{"PartitionFunction_MSSQL"}, "New Partition Function", "Design Partition Function", ""},
            {{"PartitionScheme_MSSQL"}, "New Partition Scheme", "Design Partition Scheme", ""},
            {{"PrivilegeCollection_MARIADB", "PrivilegeCollection_MONGODB", "PrivilegeCollection_MSSQL",
              "PrivilegeCollection_MYSQL", "PrivilegeCollection_PGSQL", "PrivilegeCollection_ORA"},
             "",
             "Privilege Manager",
             ""},
            {{"PublicDatabaseLink_ORA"}, "New Public Database Link", "Design Public Database Link", ""},
            {{"PublicSynonym_ORA"}, "New Public Synonym", "Design Public Synonym", ""},
            {{"Query"}, "New Query", "Design Query", ""},
            {{"Report"}, "New Report", "Design Report", "Open Report"},
            {{"Role_MONGODB", "Role_ORA", "Role_PGSQL"}, "New Role", "Edit Role", ""},
            {{"Role_MSSQL"}, "", "Edit Server Role", ""},
            {{"Schedule"}, "New Schedule", "Design Schedule", ""},
            {{"Schema_MARIADB", "Schema_MYSQL", "Schema_ORA", "Schema_SQLITE"}, "New Database", "Edit Database", ""},
            {{"Schema_PGSQL", "Schema_MSSQL"}, "New Schema", "Edit Schema", ""},
            {{"Sequence_ORA", "Sequence_PGSQL"}, "New Sequence", "Design Sequence", ""},
            {{"Synonym_ORA", "Synonym_MSSQL"}, "New Synonym", "Design Synonym", ""},
            {{"Table_MARIADB", "Table_MYSQL", "Table_ORA", "TableNormal_ORA", "TableExternal_ORA",
              "TableIndexOrganized_ORA", "Table_PGSQL", "TableNormal_PGSQL", "TableForeign_PGSQL",
              "TablePartitioned_PGSQL", "Table_SQLITE", "Table_MSSQL"},
             "New Table",
             "Design Table",
             "Open Table"},
            {{"TableRedshiftExternal_PGSQL"}, "", "", "Open Table"},
            {{"Table_MONGODB"}, "New Collection", "Design Collection", "Open Collection"},
            {{"GridFS_MONGODB"}, "", "", "Open Bucket"},
            {{"Tablespace_ORA", "Tablespace_PGSQL"}, "New Tablespace", "Design Tablespace", ""},
            {{"Type_ORA", "TypeCollection_ORA", "TypeObject_ORA", "Type_PGSQL", "TypeBase_PGSQL", "TypeComposite_PGSQL",
              "TypeEnum_PGSQL", "TypePseudo_PGSQL", "TypeRange_PGSQL"},
             "New Type",
             "Design Type",
             ""},
            {{"TypeBody_ORA"}, "", "Design Type Body", ""},
            {{"User_MARIADB", "User_MONGODB", "User_MYSQL", "User_ORA", "User_PGSQL", "User_SQLITE"},
             "New User",
             "Edit User",
             ""},
            {{"View_MARIADB", "View_MYSQL", "View_MONGODB", "View_ORA", "View_PGSQL", "View_SQLITE", "View_MSSQL"},
             "New View",
             "Design View",
             "Open View"},
            {{"XMLSchema_ORA"}, "New XML Schema", "Design XML Schema", ""},
        };
        std::map<std::string, Captions, std::less<>> built;
        for (const CaptionRow& row : rows) {
            for (std::string_view word : row.words) {
                built.emplace(std::string(word), Captions{row.newCaption, row.designCaption, row.openCaption});
            }
        }
        return built;
    }();
    return table;
}

const Captions* captionsOf(std::int32_t objectType) {
    const std::string word = objectTypeName(objectType);
    if (word.empty()) return nullptr;
    auto found = captionTable().find(word);
    return found != captionTable().end() ? &found->second : nullptr;
}

// The object kinds whose design forms can become jumps, by stored word.
bool isJumpableDesignKind(std::int32_t objectType) {
    static const std::set<std::string, std::less<>> words = {
        "Aggregate_PGSQL",
        "Assembly_MSSQL",
        "BackupDevice_MSSQL",
        "Cast_PGSQL",
        "Conversion_PGSQL",
        "DatabaseTrigger_MSSQL",
        "DatabaseLink_ORA",
        "Directory_ORA",
        "Domain_PGSQL",
        "Event_MARIADB",
        "Event_MYSQL",
        "ForeignServer_PGSQL",
        "Function_MYSQL",
        "Function_MARIADB",
        "Function_ORA",
        "Function_PGSQL",
        "Function_MSSQL",
        "Function_MONGODB",
        "Group_PGSQL",
        "Index_ORA",
        "Index_PGSQL",
        "Index_SQLITE",
        "Index_MSSQL",
        "Index_MONGODB",
        "Java_ORA",
        "Language_PGSQL",
        "LinkedServer_MSSQL",
        "MapReduce_MONGODB",
        "MaterializedView_ORA",
        "MaterializedView_PGSQL",
        "MaterializedViewLog_ORA",
        "Model",
        "Operator_PGSQL",
        "OperatorClass_PGSQL",
        "Package_ORA",
        "PartitionFunction_MSSQL",
        "PartitionScheme_MSSQL",
        "PrivilegeCollection_MARIADB",
        "PrivilegeCollection_MONGODB",
        "PrivilegeCollection_MSSQL",
        "PrivilegeCollection_MYSQL",
        "PrivilegeCollection_PGSQL",
        "PrivilegeCollection_ORA",
        "PublicDatabaseLink_ORA",
        "PublicSynonym_ORA",
        "Query",
        "Role_MONGODB",
        "Role_ORA",
        "Role_PGSQL",
        "Schedule",
        "Sequence_ORA",
        "Sequence_PGSQL",
        "ServerTrigger_MSSQL",
        "Synonym_ORA",
        "Synonym_MSSQL",
        "Table_MARIADB",
        "Table_MYSQL",
        "Table_MONGODB",
        "Table_ORA",
        "TableNormal_ORA",
        "TableExternal_ORA",
        "TableIndexOrganized_ORA",
        "Table_PGSQL",
        "TableNormal_PGSQL",
        "TableForeign_PGSQL",
        "TablePartitioned_PGSQL",
        "TableRedshiftExternal_PGSQL",
        "Table_SQLITE",
        "Table_MSSQL",
        "Tablespace_ORA",
        "Tablespace_PGSQL",
        "Trigger_ORA",
        "Trigger_PGSQL",
        "Trigger_SQLITE",
        "Trigger_MSSQL",
        "Type_ORA",
        "TypeCollection_ORA",
        "TypeObject_ORA",
        "Type_PGSQL",
        "TypeBase_PGSQL",
        "TypeComposite_PGSQL",
        "TypeCompositeMember_PGSQL",
        "TypeEnum_PGSQL",
        "TypePseudo_PGSQL",
        "TypeRange_PGSQL",
        "User_MARIADB",
        "User_MONGODB",
        "User_MYSQL",
        "User_ORA",
        "User_PGSQL",
        "User_SQLITE",
        "View_MARIADB",
        "View_MYSQL",
        "View_MONGODB",
        "View_ORA",
        "View_PGSQL",
        "View_SQLITE",
        "View_MSSQL",
        "XMLSchema_ORA",
    };
    // The auto-save list has no stored word of its own.
    if (objectType == ObjectType::CMAutoSaveJumps) return true;
    const std::string word = objectTypeName(objectType);
    return !word.empty() && words.count(word) > 0;
}

bool isBodyDesign(std::int32_t formType) {
    return formType == FormType::TypeBodyDesign_ORA || formType == FormType::PackageBodyDesign_ORA;
}

}  // namespace

CSJumpManager::CSJumpManager(ICSAppFactory* appFactory, CMContext* context)
    : m_context(context), m_appFactory(appFactory) {}

CMJump* CSJumpManager::newJump() {
    CMObject* made = m_appFactory->getObjectFactory()->createObject(ObjectType::CMJump);
    auto* jump = dynamic_cast<CMJump*>(made);
    if (jump == nullptr) delete made;
    return jump;
}

void CSJumpManager::fillHolderPath(CMHolderPath& path, CMBase* object) {
    CMHolder* holder = findAncestorOfType<CMHolder>(object);
    if (holder == nullptr) return;
    // Each level under its own read lock, one at a time.
    if (CMProject* project = findAncestorOfType<CMProject>(holder)) {
        CSPropertyAccessorScope lock(m_appFactory, project, CSPropertyAccessorScope::Lock::Read);
        path.projectOwnerId = project->ownerAccountId;
        path.projectName = project->name;
        path.projectKind = project->kind;
        path.projectId = project->cloudProjectId;
    }
    if (CMServer* server = findAncestorOfType<CMServer>(holder)) {
        CSPropertyAccessorScope lock(m_appFactory, server, CSPropertyAccessorScope::Lock::Read);
        path.connectionId = server->connectionId;
        path.serverType = server->getServerType();
        path.serverName = server->name;
    }
    if (CMCatalog* catalog = findAncestorOfType<CMCatalog>(holder)) {
        CSPropertyAccessorScope lock(m_appFactory, catalog, CSPropertyAccessorScope::Lock::Read);
        path.catalogName = catalog->name;
    }
    if (CMSchema* schema = findAncestorOfType<CMSchema>(holder)) {
        CSPropertyAccessorScope lock(m_appFactory, schema, CSPropertyAccessorScope::Lock::Read);
        path.schemaName = schema->name;
    }
}

void CSJumpManager::fillFormObject(CMJump* jump, CMBase* object, std::int32_t formType, CMJumpFollowUpInfo* followUp) {
    // The body designers reopen on the package or type that holds the body.
    CMBase* formObject = object;
    if (formObject != nullptr && isBodyDesign(formType)) formObject = formObject->getParent();
    if (formObject != nullptr) {
        std::unique_ptr<ICSSerializer> serializer(
            m_appFactory->getSerializerFactory()->create(formObject->getObjectType()));
        if (serializer) {
            jump->setFormObjectJson(serializer->serialize(formObject));
            jump->formObjectType = formObject->getObjectType();
        }
    }
    if (followUp != nullptr) jump->setFollowUpInfo(followUp);
}

CMJump* CSJumpManager::createJump(CMBase* object, const std::string& name, std::int32_t formType,
                                  std::int32_t windowLevel, CMJumpFollowUpInfo* followUp) {
    CMJump* jump = newJump();
    if (jump == nullptr) {
        delete followUp;
        return nullptr;
    }
    if (!name.empty()) {
        jump->name = name;
    } else if (object != nullptr) {
        jump->name = buildJumpName(formType, object);
    }
    if (object != nullptr) fillHolderPath(*jump->getHolderPath(), object);
    jump->formType = formType;
    jump->windowLevel = windowLevel;
    fillFormObject(jump, object, formType, followUp);
    return jump;
}

CMJump* CSJumpManager::createJumpWithPath(const CMHolderPath* path, CMBase* object, const std::string& name,
                                          std::int32_t formType, std::int32_t windowLevel,
                                          CMJumpFollowUpInfo* followUp) {
    CMJump* jump = newJump();
    if (jump == nullptr) {
        delete followUp;
        return nullptr;
    }
    jump->name = name;
    if (path != nullptr) jump->getHolderPath()->assign(*path);
    jump->formType = formType;
    jump->windowLevel = windowLevel;
    fillFormObject(jump, object, formType, followUp);
    return jump;
}

bool CSJumpManager::isJumpable(std::int32_t formType, CMBase* object) {
    switch (formType) {
        case FormType::GridFS_MONGODB:
        case FormType::ModelDesign:
        case FormType::PackageBodyDesign_ORA:
        case FormType::TableView:
        case FormType::TypeBodyDesign_ORA:
        case FormType::QueryView:
        case FormType::ReportView:
        case FormType::ReportDesign:
            return true;
        case FormType::DesignForm:
            return object != nullptr && isJumpableDesignKind(object->getObjectType());
        default:
            return false;
    }
}

std::string CSJumpManager::newObjectCaption(std::int32_t objectType) {
    const Captions* captions = captionsOf(objectType);
    return captions != nullptr ? captions->newCaption : std::string();
}

std::string CSJumpManager::designObjectCaption(std::int32_t objectType) {
    const Captions* captions = captionsOf(objectType);
    return captions != nullptr ? captions->designCaption : std::string();
}

std::string CSJumpManager::openObjectCaption(std::int32_t objectType) {
    const Captions* captions = captionsOf(objectType);
    return captions != nullptr ? captions->openCaption : std::string();
}

std::string CSJumpManager::queryJumpName(CMFile* query) {
    if (query == nullptr) return {};
    if (!query->name.empty()) return "Design Query " + query->name;
    const std::string path = query->getPath();
    return path.empty() ? "New Query" : "Open " + path;
}

std::string CSJumpManager::modelJumpName(CMFile* model) {
    if (model == nullptr) return {};
    const std::string path = model->getPath();
    return path.empty() ? "New Model" : "Open " + path;
}

std::string CSJumpManager::buildJumpName(std::int32_t formType, CMBase* object) {
    if (object == nullptr) return {};
    auto designName = [&](std::int32_t objectType) {
        return object->name.empty() ? newObjectCaption(objectType)
                                    : designObjectCaption(objectType) + " " + object->name;
    };
    switch (formType) {
        case FormType::DesignForm:
        case FormType::ReportDesign:
            return designName(object->getObjectType());
        case FormType::PackageBodyDesign_ORA:
            return designName(ObjectType::CMPackageBody_ORA);
        case FormType::TypeBodyDesign_ORA:
            return designName(ObjectType::CMTypeBody_ORA);
        case FormType::GridFS_MONGODB:
        case FormType::TableView:
        case FormType::ReportView:
            return openObjectCaption(object->getObjectType()) + " " + object->name;
        case FormType::ModelDesign:
            return modelJumpName(dynamic_cast<CMFile*>(object));
        case FormType::QueryView:
            return queryJumpName(dynamic_cast<CMFile*>(object));
        default:
            return {};
    }
}

void CSJumpManager::discard(CMJump* jump) {
    if (jump != nullptr) m_appFactory->getGarbageCenterFactory()->getShared()->addGarbage(jump);
}

void CSJumpManager::postListChanged(std::int32_t listCode) {
    // The code lives on this frame while the synchronous delivery runs.
    std::int32_t code = listCode;
    m_appFactory->getNotificationCenterFactory()->getShared()->postNotification(
        CSNotificationName::ContextObjectListFetched, m_context, &code);
}

ICSJumpReadWrite* CSJumpManager::newReadWrite() {
    return m_appFactory->getJumpReadWriteFactory()->createJumpReadWrite();
}

CSFavoriteJumpManager::CSFavoriteJumpManager(ICSAppFactory* appFactory, CMContext* context)
    : CSJumpManager(appFactory, context) {
    m_jumps = context->getFavoriteJumps();
}

void CSFavoriteJumpManager::setJumpAt(std::int32_t index, CMJump* jump) {
    {
        CSPropertyAccessorScope lock(m_appFactory, m_context, CSPropertyAccessorScope::Lock::Write);
        CMJump* slot = m_jumps->at(static_cast<std::uint64_t>(index));
        // A slot set to itself keeps its content (resetting first would empty the source).
        if (jump != slot) {
            // The slot's own lock keeps a jump being carried out from reading it half replaced.
            CSPropertyAccessorScope slotLock(m_appFactory, slot, CSPropertyAccessorScope::Lock::Write);
            slot->reset();
            if (jump != nullptr) slot->assign(*jump);
        }
        std::unique_ptr<ICSJumpReadWrite> store(newReadWrite());
        store->writeJumps(m_jumps, CMJumpListType::Favorites, index);
    }
    postListChanged(ObjectType::JumpListFavorites);
}

void CSFavoriteJumpManager::clearJumpAt(std::int32_t index) {
    {
        CSPropertyAccessorScope lock(m_appFactory, m_context, CSPropertyAccessorScope::Lock::Write);
        CMJump* slot = m_jumps->at(static_cast<std::uint64_t>(index));
        {
            CSPropertyAccessorScope slotLock(m_appFactory, slot, CSPropertyAccessorScope::Lock::Write);
            slot->reset();
        }
        std::unique_ptr<ICSJumpReadWrite> store(newReadWrite());
        store->writeJumps(m_jumps, CMJumpListType::Favorites, index);
    }
    postListChanged(ObjectType::JumpListFavorites);
}

void CSFavoriteJumpManager::clearAllJumps() {
    {
        CSPropertyAccessorScope lock(m_appFactory, m_context, CSPropertyAccessorScope::Lock::Write);
        for (CMJump* jump : m_jumps->items()) {
            CSPropertyAccessorScope slotLock(m_appFactory, jump, CSPropertyAccessorScope::Lock::Write);
            jump->reset();
        }
        std::unique_ptr<ICSJumpReadWrite> store(newReadWrite());
        store->writeJumps(m_jumps, CMJumpListType::Favorites, -1);
    }
    postListChanged(ObjectType::JumpListFavorites);
}

void CSFavoriteJumpManager::storeJumps() {
    CSPropertyAccessorScope lock(m_appFactory, m_context, CSPropertyAccessorScope::Lock::Read);
    std::unique_ptr<ICSJumpReadWrite> store(newReadWrite());
    store->writeJumps(m_jumps, CMJumpListType::Favorites, -1);
}

void CSFavoriteJumpManager::loadJumps() {
    {
        CSPropertyAccessorScope lock(m_appFactory, m_context, CSPropertyAccessorScope::Lock::Write);
        std::unique_ptr<ICSJumpReadWrite> store(newReadWrite());
        store->readJumps(m_jumps, CMJumpListType::Favorites, -1);
    }
    postListChanged(ObjectType::JumpListFavorites);
}

CSContinueJumpManager::CSContinueJumpManager(ICSAppFactory* appFactory, CMContext* context)
    : CSJumpManager(appFactory, context) {
    m_jumps = context->getContinueJumps();
}

void CSContinueJumpManager::addJump(CMJump* jump) {
    CSPropertyAccessorScope lock(m_appFactory, m_context, CSPropertyAccessorScope::Lock::Write);
    // The list owns its jumps: one pointer listed twice would be deleted twice.
    if (jump != nullptr && m_jumps->find<CMJump*>(jump, [](CMJump* a, CMJump* b) { return a == b; }) == nullptr) {
        m_jumps->add(jump);
    }
}

void CSContinueJumpManager::removeAllJumps() {
    CSPropertyAccessorScope lock(m_appFactory, m_context, CSPropertyAccessorScope::Lock::Write);
    for (CMJump* jump : m_jumps->items()) discard(jump);
    m_jumps->clear();
}

void CSContinueJumpManager::storeJumps() {
    CSPropertyAccessorScope lock(m_appFactory, m_context, CSPropertyAccessorScope::Lock::Read);
    std::unique_ptr<ICSJumpReadWrite> store(newReadWrite());
    store->writeJumps(m_jumps, CMJumpListType::Continues, -1);
}

void CSContinueJumpManager::loadJumps() {
    CSPropertyAccessorScope lock(m_appFactory, m_context, CSPropertyAccessorScope::Lock::Write);
    std::unique_ptr<ICSJumpReadWrite> store(newReadWrite());
    store->readJumps(m_jumps, CMJumpListType::Continues, -1);
}

CSAutoSaveJumpManager::CSAutoSaveJumpManager(ICSAppFactory* appFactory, CMContext* context)
    : CSJumpManager(appFactory, context), m_autoSaves(context->getAutoSaveJumps()) {}

void CSAutoSaveJumpManager::addJump(CMJump* jump) {
    CSPropertyAccessorScope lock(m_appFactory, m_autoSaves, CSPropertyAccessorScope::Lock::Write);
    // The list owns its jumps: one pointer listed twice would be deleted twice.
    COList<CMJump*>* jumps = m_autoSaves->getJumps();
    if (jump != nullptr && jumps->find<CMJump*>(jump, [](CMJump* a, CMJump* b) { return a == b; }) == nullptr) {
        m_autoSaves->insertJump(jump, -1);
    }
}

void CSAutoSaveJumpManager::updateJump(CMJump* jump, CMJump* source) {
    if (jump == nullptr || source == nullptr) return;
    {
        CSPropertyAccessorScope jumpLock(m_appFactory, jump, CSPropertyAccessorScope::Lock::Write);
        jump->assign(*source);
    }
    CSPropertyAccessorScope lock(m_appFactory, m_autoSaves, CSPropertyAccessorScope::Lock::Write);
    const auto& jumps = m_autoSaves->getJumps()->items();
    for (std::size_t position = 0; position < jumps.size(); ++position) {
        if (jumps[position] != jump) continue;
        std::unique_ptr<ICSJumpReadWrite> store(m_appFactory->getJumpReadWriteFactory()->createAutoSaveJumpReadWrite());
        store->writeJumps(m_autoSaves->getJumps(), CMJumpListType::AutoSaves, static_cast<std::int32_t>(position));
        return;
    }
}

void CSAutoSaveJumpManager::removeJump(CMJump* jump) {
    CSPropertyAccessorScope lock(m_appFactory, m_autoSaves, CSPropertyAccessorScope::Lock::Write);
    const auto& jumps = m_autoSaves->getJumps()->items();
    for (std::size_t position = 0; position < jumps.size(); ++position) {
        if (jumps[position] != jump) continue;
        std::unique_ptr<ICSJumpReadWrite> store(m_appFactory->getJumpReadWriteFactory()->createAutoSaveJumpReadWrite());
        store->clearJumps(m_autoSaves->getJumps(), CMJumpListType::AutoSaves, static_cast<std::int32_t>(position));
        // Only a listed jump belongs to the list: one removed before is in the garbage centre already.
        m_autoSaves->removeJump(jump);
        discard(jump);
        return;
    }
}

void CSAutoSaveJumpManager::removeAllJumps() {
    CSPropertyAccessorScope lock(m_appFactory, m_autoSaves, CSPropertyAccessorScope::Lock::Write);
    std::unique_ptr<ICSJumpReadWrite> store(m_appFactory->getJumpReadWriteFactory()->createAutoSaveJumpReadWrite());
    store->clearJumps(m_autoSaves->getJumps(), CMJumpListType::AutoSaves, -1);
    for (CMJump* jump : m_autoSaves->getJumps()->items()) discard(jump);
    m_autoSaves->removeAllJumps();
}

void CSAutoSaveJumpManager::loadJumps() {
    CSPropertyAccessorScope lock(m_appFactory, m_autoSaves, CSPropertyAccessorScope::Lock::Write);
    COList<CMJump*> loaded;
    std::unique_ptr<ICSJumpReadWrite> store(m_appFactory->getJumpReadWriteFactory()->createAutoSaveJumpReadWrite());
    store->readJumps(&loaded, CMJumpListType::AutoSaves, -1);
    for (CMJump* jump : loaded) m_autoSaves->insertJump(jump, -1);
    m_autoSaves->sort();
}

ICSJumpManager* CSJumpManagerFactory::create(std::int32_t kind, CMContext* context) {
    if (context == nullptr) return nullptr;
    switch (kind) {
        case 0:
            return new CSFavoriteJumpManager(m_appFactory, context);
        case 1:
            return new CSRecentJumpManager(m_appFactory, context);
        case 2:
            return new CSContinueJumpManager(m_appFactory, context);
        case 3:
            return new CSStartupJumpManager(m_appFactory, context);
        case 4:
            return new CSAutoSaveJumpManager(m_appFactory, context);
        case 5:
            return new CSJumpManager(m_appFactory, context);
        default:
            return nullptr;
    }
}
