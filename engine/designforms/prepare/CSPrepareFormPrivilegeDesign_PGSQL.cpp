// The prepare forms of roles, groups and the server's privilege collection.
#include "engine/designforms/prepare/CSPrepareFormPrivilegeDesign_PGSQL.h"

#include <memory>
#include <vector>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/fetchers/ICSCatalogPrivilegeFetcher.h"
#include "engine/fetchers/ICSObjectFetcher.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMGroup_PGSQL.h"
#include "engine/model/CMPrivilegeCollection_PGSQL.h"
#include "engine/model/CMPrivilegeDesignForm_PGSQL.h"
#include "engine/model/CMRole_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/model/ICSDesignForm.h"
#include "engine/model/tools/CMPrivilegeCollectionBase_PGSQL.h"
#include "engine/runtime/ObjectTypes.h"

namespace {

using Scope = CSPropertyAccessorScope;
using Collection = CMPrivilegeCollectionBase_PGSQL;
namespace Kind = CSPrivilegeFetcherKind;

// The order in which a grantee's lists are emptied and copied.
constexpr int kGranteeListOrder[] = {
    Collection::PrivilegesOnDatabases,     Collection::PrivilegesOnSchemas,
    Collection::PrivilegesOnTablespaces,   Collection::PrivilegesOnLanguages,
    Collection::PrivilegesOnFunctions,     Collection::PrivilegesOnTables,
    Collection::PrivilegesOnViews,         Collection::PrivilegesOnMaterializedViews,
    Collection::PrivilegesOnSequences,     Collection::PrivilegesOnColumns,
    Collection::PrivilegesOnForeignServers, Collection::PrivilegesOnForeignDataWrappers,
};

// The order in which the collection's merges run.
constexpr int kMergeOrder[] = {
    Collection::PrivilegesOnDatabases,          Collection::PrivilegesOnSchemas,
    Collection::PrivilegesOnLanguages,          Collection::PrivilegesOnForeignDataWrappers,
    Collection::PrivilegesOnForeignServers,     Collection::PrivilegesOnTablespaces,
    Collection::PrivilegesOnSequences,          Collection::PrivilegesOnTables,
    Collection::PrivilegesOnViews,              Collection::PrivilegesOnMaterializedViews,
    Collection::PrivilegesOnColumns,            Collection::PrivilegesOnFunctions,
};

struct ScopeKind {
    const char* name;
    std::int32_t kind;
};

// Fetches, in the model's order, the grants of every scope the model lists whose kind word is in the table;
// the first failure's code ends the walk.
template <std::size_t N, class Fetch>
std::int32_t fetchListedScopes(const CMPrivilegeDesignForm_PGSQL* model, const ScopeKind (&kinds)[N], Fetch fetch) {
    for (const auto& [name, scope] : model->privilegeKindsToFetch) {
        for (const ScopeKind& known : kinds) {
            if (name != known.name) continue;
            if (std::int32_t code = fetch(known.kind, scope)) return code;
        }
    }
    return 0;
}

// Empties the twelve grant lists (the caller holds the write lock of the collection's tree); the entries go to
// the discard, since a window may still show them.
template <class Discard>
void emptyGrantLists(Collection* collection, Discard discard) {
    if (collection == nullptr) return;
    for (int kind : kGranteeListOrder) {
        const std::vector<CMPrivilege_PGSQL*> entries = collection->getPrivileges(kind)->items();
        collection->clearPrivileges(kind);
        for (CMPrivilege_PGSQL* entry : entries) discard(entry);
    }
}

CMPrivilegeDesignForm_PGSQL* privilegeModelOf(CMDesignForm* model) {
    return dynamic_cast<CMPrivilegeDesignForm_PGSQL*>(model);
}

}  // namespace

// Grantees.

CMBase* CSPrepareFormGranteeDesign_PGSQL::obtainParentHolder(CMBase* object) {
    return findAncestorOfType<CMServer_PGSQL>(object);
}

std::int32_t fetchGranteePrivileges(ICSAppFactory* appFactory, CMContext* context, std::int32_t kind, CMBase* grantee,
                                    const std::string& database) {
    std::unique_ptr<ICSObjectFetcher> fetcher(appFactory->getObjectFetcherFactory()->createFetcher(kind, context));
    if (fetcher == nullptr || grantee == nullptr) return 0;
    std::int32_t result = 0;
    if (kind == Kind::Databases || kind == Kind::Tablespaces) {
        result = fetcher->fetchObjects(grantee, CMFetchScope::Direct, CMFetchDetailLevel::ListColumns);
    } else if (auto* inCatalog = dynamic_cast<ICSCatalogPrivilegeFetcher*>(fetcher.get())) {
        result = inCatalog->fetchObjectsInCatalog(grantee, database);
    }
    return result > 0 ? result : 0;
}

std::int32_t CSPrepareFormGranteeDesign_PGSQL::fetchPrivilegesOfKind(std::int32_t kind, CMBase* grantee,
                                                                    CMBase* scope) {
    CMCatalog_PGSQL* database = findAncestorOfType<CMCatalog_PGSQL>(scope);
    return fetchGranteePrivileges(m_appFactory, m_context, kind, grantee,
                                  database != nullptr ? database->name : std::string());
}

std::int32_t CSPrepareFormGranteeDesign_PGSQL::fetchGrantee(CMBase* grantee, int detailLevel) {
    if (grantee == nullptr) return 0;
    std::unique_ptr<ICSObjectFetcher> fetcher(
        m_appFactory->getObjectFetcherFactory()->createFetcher(grantee->getObjectType(), m_context));
    if (fetcher == nullptr) return 0;
    const std::int32_t result = fetcher->fetchObjects(grantee, CMFetchScope::Direct, detailLevel);
    return result > 0 ? result : 0;
}

void CSPrepareFormGranteeDesign_PGSQL::emptyPrivileges(Collection* grantee) {
    emptyGrantLists(grantee, [this](CMObject* entry) { discard(entry); });
}

std::int32_t CSPrepareFormGranteeDesign_PGSQL::fetchDesignedObject(ICSForm* form) {
    CMDesignForm* model = modelOf(form);
    if (model == nullptr) return 0;
    auto* designed = dynamic_cast<CMBase*>(model->designedObject);
    if (designed == nullptr || model->designMode != CMDesignForm::DesignDuplicate)
        return CSPrepareForm::fetchDesignedObject(form);
    const std::int32_t result = _fetchObjectDetails(form, designed);
    _prepareDuplicateFromSource(form, designed);
    CMBase* created = newObject(obtainParentHolder(dynamic_cast<CMBase*>(model->editedObject)));
    if (created != nullptr) {
        _initNewObject(created);
        setBaseline(model, created);
    }
    model->modified = false;
    model->prepared = true;
    return result;
}

void CSPrepareFormGranteeDesign_PGSQL::_prepareDuplicateFromSource(ICSForm* form, CMBase* source) {
    CMDesignForm* model = modelOf(form);
    if (model == nullptr || source == nullptr) return;
    if (model->ownsCopies && model->editedObject != model->uneditedObject) discard(model->editedObject);
    CMBase* copy = nullptr;
    {
        Scope read(m_appFactory, source, Scope::Lock::Read);
        copy = source->copy();
    }
    model->editedObject = copy;
    if (model->objectChangedCallback) model->objectChangedCallback(form, copy);
    if (copy == nullptr) return;
    auto* design = dynamic_cast<ICSDesignForm*>(form);
    const std::string base = copy->name;
    std::string candidate = base + "_Copy";
    for (int number = 1; design != nullptr && !design->isNameAvailable(candidate); ++number)
        candidate = base + "_Copy" + std::to_string(number);
    copy->name = candidate;
    copy->oldName = candidate;
    clearDuplicateSecrets(copy);
}

// Roles.

CSPrepareForm* CSPrepareFormRoleDesign_PGSQL::make(ICSAppFactory* appFactory, CMContext* context) {
    return new CSPrepareFormRoleDesign_PGSQL(appFactory, context);
}

CMBase* CSPrepareFormRoleDesign_PGSQL::newObject(CMBase* parent) {
    auto* role = new CMRole_PGSQL;
    role->setParent(parent);
    return role;
}

CMBase* CSPrepareFormRoleDesign_PGSQL::findDesignedObject(CMBase* holder, CMDesignForm* model) {
    auto* server = dynamic_cast<CMServer_PGSQL*>(holder);
    auto* edited = model != nullptr ? dynamic_cast<CMBase*>(model->editedObject) : nullptr;
    return server != nullptr && edited != nullptr ? server->findRole(edited->name) : nullptr;
}

void CSPrepareFormRoleDesign_PGSQL::clearDuplicateSecrets(CMBase* object) {
    if (auto* role = dynamic_cast<CMRole_PGSQL*>(object)) role->setPassword(std::string());
}

std::int32_t CSPrepareFormRoleDesign_PGSQL::prepareExisting(ICSForm* form, CMBase* object) {
    CMDesignForm* model = modelOf(form);
    if (model == nullptr) return 0;
    if (model->prepared || model->preparationBlocked) return kAlreadyPrepared;
    model->designMode = CMDesignForm::DesignExisting;
    model->preparedServerVersion = serverVersionOf(object);
    model->designedObject = object;
    {
        Scope write(m_appFactory, object, Scope::Lock::Write);
        emptyPrivileges(dynamic_cast<Collection*>(object));
    }
    _copyToBaseline(form, object);
    _afterPrepare(form);
    model->modified = false;
    model->prepared = false;
    return 0;
}

std::int32_t CSPrepareFormRoleDesign_PGSQL::_fetchObjectDetails(ICSForm* form, CMBase* object) {
    if (std::int32_t code = fetchGrantee(object, CMFetchDetailLevel::Detail)) return code;
    CMPrivilegeDesignForm_PGSQL* model = privilegeModelOf(modelOf(form));
    if (model == nullptr) return 0;
    static constexpr ScopeKind kKinds[] = {
        {"catalog", Kind::Databases},         {"tablespace", Kind::Tablespaces},
        {"schema", Kind::Schemas},            {"schemaChildObject", Kind::SchemaChildObjects},
        {"field", Kind::Columns},             {"function", Kind::Functions},
        {"procedure", Kind::Functions},       {"language", Kind::Languages},
        {"foreignserver", Kind::ForeignServers}, {"foreigndatawrapper", Kind::ForeignDataWrappers},
    };
    return fetchListedScopes(model, kKinds, [&](std::int32_t kind, CMBase* scope) {
        return fetchPrivilegesOfKind(kind, object, scope);
    });
}

std::int32_t CSPrepareFormRoleDesign_PGSQL::reprepareAfterSave(ICSForm* form, bool rebuild) {
    CMDesignForm* model = modelOf(form);
    CMBase* holder = nullptr;
    std::int32_t code = 0;
    if (!refreshHolderOfEdited(model, &holder, &code)) return code;
    CMBase* found = nullptr;
    {
        Scope read(m_appFactory, holder, Scope::Lock::Read);
        found = findDesignedObject(holder, model);
    }
    if (found == nullptr) return 0;
    const std::int32_t result = designFound(form, model, found);
    {
        Scope write(m_appFactory, found, Scope::Lock::Write);
        emptyPrivileges(dynamic_cast<Collection*>(found));
    }
    if (CMPrivilegeDesignForm_PGSQL* privileges = privilegeModelOf(model)) {
        privileges->privilegeKindsToFetch.clear();
        privileges->loadedDatabaseNames.clear();
    }
    settleFound(form, model, found, rebuild);
    return result;
}

// Groups.

CSPrepareForm* CSPrepareFormGroupDesign_PGSQL::make(ICSAppFactory* appFactory, CMContext* context) {
    return new CSPrepareFormGroupDesign_PGSQL(appFactory, context);
}

CMBase* CSPrepareFormGroupDesign_PGSQL::newObject(CMBase* parent) {
    auto* group = new CMGroup_PGSQL;
    group->setParent(parent);
    return group;
}

CMBase* CSPrepareFormGroupDesign_PGSQL::findDesignedObject(CMBase* holder, CMDesignForm* model) {
    auto* server = dynamic_cast<CMServer_PGSQL*>(holder);
    auto* edited = model != nullptr ? dynamic_cast<CMBase*>(model->editedObject) : nullptr;
    return server != nullptr && edited != nullptr ? server->findGroup(edited->name) : nullptr;
}

std::int32_t CSPrepareFormGroupDesign_PGSQL::_fetchObjectDetails(ICSForm* form, CMBase* object) {
    if (std::int32_t code = fetchGrantee(object, CMFetchDetailLevel::DetailWithChildren)) return code;
    CMPrivilegeDesignForm_PGSQL* model = privilegeModelOf(modelOf(form));
    if (model == nullptr || model->privilegeKindsToFetch.empty()) {
        const bool tablespaces = serverVersionOf(object) >= 80000;
        for (std::int32_t kind : {Kind::Databases, Kind::Tablespaces, Kind::Schemas, Kind::SchemaChildObjects,
                                  Kind::Functions, Kind::Languages}) {
            if (kind == Kind::Tablespaces && !tablespaces) continue;
            if (std::int32_t code = fetchPrivilegesOfKind(kind, object, nullptr)) return code;
        }
        return 0;
    }
    static constexpr ScopeKind kKinds[] = {
        {"catalog", Kind::Databases},  {"tablespace", Kind::Tablespaces},
        {"schema", Kind::Schemas},     {"schemaChildObject", Kind::SchemaChildObjects},
        {"function", Kind::Functions}, {"language", Kind::Languages},
    };
    return fetchListedScopes(model, kKinds, [&](std::int32_t kind, CMBase* scope) {
        return fetchPrivilegesOfKind(kind, object, scope);
    });
}

std::int32_t CSPrepareFormGroupDesign_PGSQL::reprepareAfterSave(ICSForm* form, bool rebuild) {
    CMDesignForm* model = modelOf(form);
    CMBase* holder = nullptr;
    std::int32_t code = 0;
    if (!refreshHolderOfEdited(model, &holder, &code)) return code;
    auto* edited = dynamic_cast<Collection*>(model->editedObject);
    Collection* found = nullptr;
    {
        // The found group's grant lists change here: a write lock, so no reader sees them half made.
        Scope write(m_appFactory, holder, Scope::Lock::Write);
        found = dynamic_cast<Collection*>(findDesignedObject(holder, model));
        if (found != nullptr) {
            emptyPrivileges(found);
            if (edited != nullptr) {
                for (int kind : kGranteeListOrder) {
                    for (CMPrivilege_PGSQL* entry : edited->getPrivileges(kind)->items())
                        found->addPrivilege(kind, entry->copy());
                }
            }
        }
    }
    if (found == nullptr) return 0;
    const std::int32_t result = designFound(form, model, found);
    if (CMPrivilegeDesignForm_PGSQL* privileges = privilegeModelOf(model)) privileges->privilegeKindsToFetch.clear();
    settleFound(form, model, found, rebuild);
    return result;
}

// The privilege collection.

CSPrepareForm* CSPrepareFormPrivilegeCollectionDesign_PGSQL::make(ICSAppFactory* appFactory, CMContext* context) {
    return new CSPrepareFormPrivilegeCollectionDesign_PGSQL(appFactory, context);
}

CMBase* CSPrepareFormPrivilegeCollectionDesign_PGSQL::obtainParentHolder(CMBase* object) {
    return findAncestorOfType<CMServer_PGSQL>(object);
}

CMBase* CSPrepareFormPrivilegeCollectionDesign_PGSQL::findDesignedObject(CMBase* holder, CMDesignForm*) {
    auto* server = dynamic_cast<CMServer_PGSQL*>(holder);
    return server != nullptr ? server->getPrivilegeCollection() : nullptr;
}

std::int32_t CSPrepareFormPrivilegeCollectionDesign_PGSQL::prepareExisting(ICSForm* form, CMBase* object) {
    CMDesignForm* model = modelOf(form);
    if (model == nullptr) return 0;
    if (model->prepared || model->preparationBlocked) return kAlreadyPrepared;
    model->designMode = CMDesignForm::DesignExisting;
    {
        Scope write(m_appFactory, object, Scope::Lock::Write);
        emptyGrantLists(dynamic_cast<Collection*>(object), [this](CMObject* entry) { discard(entry); });
        if (CMServer* server = findAncestorOfType<CMServer>(object); object != nullptr)
            object->name = "@" + (server != nullptr ? server->name : std::string());
    }
    model->preparedServerVersion = serverVersionOf(object);
    model->designedObject = object;
    _copyToBaseline(form, object);
    _afterPrepare(form);
    model->modified = false;
    model->prepared = false;
    return 0;
}

void CSPrepareFormPrivilegeCollectionDesign_PGSQL::_copyObjects(CMBase* source, CMBase* target) {
    auto* from = dynamic_cast<Collection*>(source);
    auto* to = dynamic_cast<Collection*>(target);
    if (from == nullptr || to == nullptr || from == to) return;
    // Copies are taken under the source's read lock and merged under the target's write lock, one after the other:
    // both may lie in the same tree.
    std::vector<std::pair<int, CMPrivilege_PGSQL*>> copies;
    {
        Scope read(m_appFactory, from, Scope::Lock::Read);
        for (int kind : kMergeOrder) {
            for (CMPrivilege_PGSQL* entry : from->getPrivileges(kind)->items()) copies.emplace_back(kind, entry->copy());
        }
    }
    Scope write(m_appFactory, to, Scope::Lock::Write);
    for (auto& [kind, copy] : copies) {
        const std::string key = copy->getUniqueIdentifier();
        bool present = false;
        for (CMPrivilege_PGSQL* entry : to->getPrivileges(kind)->items()) {
            if (entry->getUniqueIdentifier() == key) {
                present = true;
                break;
            }
        }
        if (present) {
            delete copy;
        } else {
            to->addPrivilege(kind, copy);
        }
    }
}

void CSPrepareFormPrivilegeCollectionDesign_PGSQL::_copyToBaseline(ICSForm* form, CMBase* object) {
    CMDesignForm* model = modelOf(form);
    if (model == nullptr || object == nullptr) return;
    if (auto* baseline = dynamic_cast<CMBase*>(model->uneditedObject)) {
        _copyObjects(object, baseline);
        return;
    }
    CSPrepareForm::_copyToBaseline(form, object);
}

void CSPrepareFormPrivilegeCollectionDesign_PGSQL::_afterPrepare(ICSForm* form) {
    CMDesignForm* model = modelOf(form);
    if (model == nullptr) return;
    auto* editing = dynamic_cast<CMBase*>(model->editedObject);
    if (editing != nullptr && editing != model->uneditedObject) {
        _copyObjects(dynamic_cast<CMBase*>(model->uneditedObject), editing);
        if (model->objectChangedCallback) model->objectChangedCallback(form, editing);
        return;
    }
    CSPrepareForm::_afterPrepare(form);
}

std::int32_t CSPrepareFormPrivilegeCollectionDesign_PGSQL::_fetchPrivileges(CMBase* collection, CMBase* database,
                                                                           std::int32_t objectKind) {
    CMServer_PGSQL* server = findAncestorOfType<CMServer_PGSQL>(collection);
    if (server == nullptr) return 0;
    const bool roles = server->getServerVersion() > 80099;
    bool noRoles = false, noGroups = false, noUsers = false;
    {
        Scope read(m_appFactory, server, Scope::Lock::Read);
        noRoles = server->getRoles()->count() == 0;
        noGroups = server->getGroups()->count() == 0;
        noUsers = server->getUsers()->count() == 0;
    }
    auto fetchGrantees = [&](std::int32_t type) {
        std::unique_ptr<ICSObjectFetcher> fetcher(m_appFactory->getObjectFetcherFactory()->createFetcher(type, m_context));
        // The privilege fetch goes on whatever this answers.
        if (fetcher != nullptr) fetcher->fetchObjects(server, CMFetchScope::Direct, CMFetchDetailLevel::Detail);
    };
    if (roles) {
        if (noRoles) fetchGrantees(ObjectType::CMRole_PGSQL);
    } else {
        if (noGroups) fetchGrantees(ObjectType::CMGroup_PGSQL);
        if (noUsers) fetchGrantees(ObjectType::CMUser_PGSQL);
    }
    std::int32_t fetcherKind = 0;
    switch (objectKind) {
        case 21: fetcherKind = Kind::Databases; break;
        case 501: fetcherKind = Kind::Tablespaces; break;
        case 130: fetcherKind = Kind::ForeignDataWrappers; break;
        case 131: fetcherKind = Kind::ForeignServers; break;
        case 139: fetcherKind = Kind::Functions; break;
        case 256: fetcherKind = Kind::Languages; break;
        case 406: fetcherKind = Kind::Schemas; break;
        case 266: case 412: case 476: case 477: case 478: case 479: case 544:
            fetcherKind = Kind::SchemaChildObjects;
            break;
        case 487: fetcherKind = Kind::Columns; break;
        default: return 0;
    }
    CMCatalog_PGSQL* catalog = findAncestorOfType<CMCatalog_PGSQL>(database);
    return fetchGranteePrivileges(m_appFactory, m_context, fetcherKind, collection,
                                  catalog != nullptr ? catalog->name : std::string());
}

std::int32_t CSPrepareFormPrivilegeCollectionDesign_PGSQL::preparePrivileges(ICSForm* form, CMBase* database,
                                                                            std::int32_t objectKind) {
    CMDesignForm* model = modelOf(form);
    auto* designed = model != nullptr ? dynamic_cast<CMBase*>(model->designedObject) : nullptr;
    if (designed == nullptr) return 0;
    const std::int32_t result = _fetchPrivileges(designed, database, objectKind);
    _copyToBaseline(form, designed);
    _afterPrepare(form);
    model->modified = false;
    model->prepared = true;
    return result;
}

std::int32_t CSPrepareFormPrivilegeCollectionDesign_PGSQL::reprepareAfterSave(ICSForm* form, bool) {
    CMDesignForm* model = modelOf(form);
    if (model == nullptr) return 0;
    for (CMObject* object : {model->uneditedObject, model->editedObject, model->designedObject}) {
        auto* collection = dynamic_cast<Collection*>(object);
        if (collection == nullptr) continue;
        Scope write(m_appFactory, collection, Scope::Lock::Write);
        emptyGrantLists(collection, [this](CMObject* entry) { discard(entry); });
    }
    return 0;
}
