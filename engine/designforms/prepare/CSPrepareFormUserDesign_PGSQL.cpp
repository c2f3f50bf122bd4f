// The user designer's prepare form.
#include "engine/designforms/prepare/CSPrepareFormUserDesign_PGSQL.h"

#include <memory>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/fetchers/ICSCatalogPrivilegeFetcher.h"
#include "engine/fetchers/ICSObjectFetcher.h"
#include "engine/model/CMPrivilegeDesignForm_PGSQL.h"

namespace {

// The grant lists a saved user takes over from the editing user, in the order they are copied.
constexpr int kCopiedKinds[] = {
    CMPrivilegeCollectionBase_PGSQL::PrivilegesOnDatabases,
    CMPrivilegeCollectionBase_PGSQL::PrivilegesOnSchemas,
    CMPrivilegeCollectionBase_PGSQL::PrivilegesOnTablespaces,
    CMPrivilegeCollectionBase_PGSQL::PrivilegesOnLanguages,
    CMPrivilegeCollectionBase_PGSQL::PrivilegesOnFunctions,
    CMPrivilegeCollectionBase_PGSQL::PrivilegesOnTables,
    CMPrivilegeCollectionBase_PGSQL::PrivilegesOnViews,
    CMPrivilegeCollectionBase_PGSQL::PrivilegesOnMaterializedViews,
    CMPrivilegeCollectionBase_PGSQL::PrivilegesOnSequences,
    CMPrivilegeCollectionBase_PGSQL::PrivilegesOnColumns,
    CMPrivilegeCollectionBase_PGSQL::PrivilegesOnForeignServers,
    CMPrivilegeCollectionBase_PGSQL::PrivilegesOnForeignDataWrappers,
};

// The name of the database the scope object lies in; empty (every database) without one.
std::string databaseOf(CMBase* scope) {
    CMCatalog_PGSQL* catalog = findAncestorOfType<CMCatalog_PGSQL>(scope);
    return catalog != nullptr ? catalog->name : std::string();
}

}  // namespace

CSPrepareForm* CSPrepareFormUserDesign_PGSQL::make(ICSAppFactory* appFactory, CMContext* context) {
    return new CSPrepareFormUserDesign_PGSQL(appFactory, context);
}

std::int32_t CSPrepareFormUserDesign_PGSQL::fetchPrivilegesOfKind(std::int32_t kind, CMBase* user,
                                                                  const std::string& database) {
    std::unique_ptr<ICSObjectFetcher> fetcher(m_appFactory->getObjectFetcherFactory()->createFetcher(kind, m_context));
    if (fetcher == nullptr) return 0;
    std::int32_t result = 0;
    if (kind == kDatabasePrivileges || kind == kTablespacePrivileges) {
        result = fetcher->fetchObjects(user, CMFetchScope::Direct, CMFetchDetailLevel::ListColumns);
    } else if (auto* inCatalog = dynamic_cast<ICSCatalogPrivilegeFetcher*>(fetcher.get())) {
        result = inCatalog->fetchObjectsInCatalog(user, database);
    }
    return result > 0 ? result : 0;
}

std::int32_t CSPrepareFormUserDesign_PGSQL::_fetchObjectDetails(ICSForm* form, CMBase* object) {
    if (std::int32_t code = CSPrepareForm::_fetchObjectDetails(form, object)) return code;
    auto* model = dynamic_cast<CMPrivilegeDesignForm_PGSQL*>(modelOf(form));
    if (model == nullptr || model->privilegeKindsToFetch.empty()) {
        CMServer_PGSQL* server = findAncestorOfType<CMServer_PGSQL>(object);
        const bool tablespaces = server != nullptr && server->getServerVersion() >= 80000;
        for (std::int32_t kind : {kDatabasePrivileges, kTablespacePrivileges, kSchemaPrivileges,
                                  kSchemaChildObjectPrivileges, kFunctionPrivileges, kLanguagePrivileges}) {
            if (kind == kTablespacePrivileges && !tablespaces) continue;
            if (std::int32_t code = fetchPrivilegesOfKind(kind, object, std::string())) return code;
        }
        return 0;
    }
    struct KindName {
        const char* name;
        std::int32_t kind;
    };
    static constexpr KindName kKinds[] = {
        {"catalog", kDatabasePrivileges},         {"tablespace", kTablespacePrivileges},
        {"schema", kSchemaPrivileges},            {"schemaChildObject", kSchemaChildObjectPrivileges},
        {"function", kFunctionPrivileges},        {"language", kLanguagePrivileges},
    };
    for (const auto& [name, scope] : model->privilegeKindsToFetch) {
        for (const KindName& known : kKinds) {
            if (name != known.name) continue;
            if (std::int32_t code = fetchPrivilegesOfKind(known.kind, object, databaseOf(scope))) return code;
        }
    }
    return 0;
}

bool CSPrepareFormUserDesign_PGSQL::isNameFree(CMBase* holder, const std::string& name) {
    auto* server = dynamic_cast<CMHolder*>(holder);
    return server == nullptr || server->findObject(ObjectType::CMUser_PGSQL, name) == nullptr;
}

void CSPrepareFormUserDesign_PGSQL::_prepareDuplicateFromSource(ICSForm* form, CMBase* source) {
    CMDesignForm* model = modelOf(form);
    if (model == nullptr || source == nullptr) return;
    if (model->ownsCopies && model->editedObject != model->uneditedObject) discard(model->editedObject);
    auto* user = dynamic_cast<CMUser_PGSQL*>(source->copy());
    model->editedObject = user;
    if (model->objectChangedCallback) model->objectChangedCallback(form, model->editedObject);
    if (user == nullptr) return;
    CMBase* holder = obtainParentHolder(source);
    std::string candidate = user->name + "_Copy";
    {
        CSPropertyAccessorScope read(m_appFactory, holder, CSPropertyAccessorScope::Lock::Read);
        for (int number = 1; !isNameFree(holder, candidate); ++number) {
            candidate = user->name + "_Copy" + std::to_string(number);
        }
    }
    user->name = candidate;
    user->oldName = candidate;
    user->setPassword(std::string());
}

std::int32_t CSPrepareFormUserDesign_PGSQL::reprepareAfterSave(ICSForm* form, bool rebuild) {
    CMDesignForm* model = modelOf(form);
    CMBase* holder = nullptr;
    std::int32_t code = 0;
    if (!refreshHolderOfEdited(model, &holder, &code)) return code;
    auto* edited = dynamic_cast<CMUser_PGSQL*>(model->editedObject);
    CMUser_PGSQL* found = nullptr;
    {
        // The found user's grant lists change here: a write lock, so no reader of the tree sees them half made.
        CSPropertyAccessorScope write(m_appFactory, holder, CSPropertyAccessorScope::Lock::Write);
        found = dynamic_cast<CMUser_PGSQL*>(findDesignedObject(holder, model));
        if (found != nullptr && edited != nullptr) {
            for (int kind : kCopiedKinds) {
                CMPrivilegeCollectionBase_PGSQL::PrivilegeList* old = found->getPrivileges(kind);
                const std::vector<CMPrivilege_PGSQL*> replaced = old->items();
                found->clearPrivileges(kind);
                // A window may still show the old entries: they are deleted later, not here.
                for (CMPrivilege_PGSQL* entry : replaced) discard(entry);
                for (CMPrivilege_PGSQL* entry : edited->getPrivileges(kind)->items()) {
                    found->addPrivilege(kind, entry->copy());
                }
            }
        }
    }
    if (found == nullptr) return 0;
    // The grants are read for the kinds the model names, which are then forgotten.
    const std::int32_t result = adoptFound(form, model, found, rebuild);
    if (auto* privileges = dynamic_cast<CMPrivilegeDesignForm_PGSQL*>(model)) privileges->privilegeKindsToFetch.clear();
    return result;
}
