// The saver of roles, users, groups and the privilege collection.
#include "engine/designforms/save/CSPrivilegeSaveInRemote_PGSQL.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <utility>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/datasets/ICSConnRDBMS.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMDesignForm.h"
#include "engine/model/CMGroup_PGSQL.h"
#include "engine/model/CMPrivilegeDesignForm_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/model/tools/CMPrivilegeCollectionBase_PGSQL.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/ICSSQLHelper.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/runtime/StringCompare.h"
#include "engine/runtime/StringTransform.h"
#include "engine/sqltext/CMSQLs.h"
#include "engine/accessors/ICSSQLService.h"

namespace {

using Collection = CMPrivilegeCollectionBase_PGSQL;

std::string lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Grants on databases and tablespaces concern the whole server.
bool isServerWide(const std::string& kind) { return kind == "catalog" || kind == "tablespace"; }

// The keyword of a type code as the statements write it, and whether it takes a column list.
struct TypeWord {
    std::int32_t code;
    const char* keyword;
    bool columns;
};
constexpr TypeWord kTypeWords[] = {
    {1, "CONNECT", false},   {2, "CREATE", false}, {3, "DELETE", false},  {4, "EXECUTE", false},
    {5, "INSERT", true},     {6, "REFERENCES", true}, {7, "SELECT", true}, {8, "TEMPORARY", false},
    {9, "TRIGGER", false},   {10, "TRUNCATE", false}, {11, "UPDATE", true}, {12, "USAGE", false},
    {13, "RULE", false},
};

CMCatalog_PGSQL* findDatabase(CMServer_PGSQL* server, const std::string& name) {
    if (server == nullptr) return nullptr;
    for (CMHolder* holder : server->getCatalogs()->items()) {
        auto* catalog = dynamic_cast<CMCatalog_PGSQL*>(holder);
        if (catalog != nullptr && catalog->name == name) return catalog;
    }
    return nullptr;
}

}  // namespace

std::vector<int> CSPrivilegeSaveInRemote_PGSQL::listsOf(CMBase* grantee) {
    const std::int32_t type = grantee != nullptr ? grantee->getObjectType() : 0;
    if (type == ObjectType::CMPrivilegeCollection_PGSQL || type == ObjectType::CMRole_PGSQL) {
        return {Collection::PrivilegesOnDatabases,     Collection::PrivilegesOnSchemas,
                Collection::PrivilegesOnTablespaces,   Collection::PrivilegesOnLanguages,
                Collection::PrivilegesOnFunctions,     Collection::PrivilegesOnTables,
                Collection::PrivilegesOnViews,         Collection::PrivilegesOnMaterializedViews,
                Collection::PrivilegesOnSequences,     Collection::PrivilegesOnColumns,
                Collection::PrivilegesOnForeignDataWrappers, Collection::PrivilegesOnForeignServers};
    }
    if (type == ObjectType::CMUser_PGSQL || type == ObjectType::CMGroup_PGSQL) {
        return {Collection::PrivilegesOnDatabases, Collection::PrivilegesOnSchemas,
                Collection::PrivilegesOnTablespaces, Collection::PrivilegesOnLanguages,
                Collection::PrivilegesOnFunctions, Collection::PrivilegesOnTables,
                Collection::PrivilegesOnViews,     Collection::PrivilegesOnSequences};
    }
    return {};
}

void CSPrivilegeSaveInRemote_PGSQL::_setObjectName(CMBase* object, const std::string& name) {
    if (object == nullptr) return;
    object->name = name;
    if (object->getObjectType() == ObjectType::CMPrivilegeCollection_PGSQL) return;
    auto* grantee = dynamic_cast<Collection*>(object);
    if (grantee == nullptr) return;
    for (int kind = 0; kind < Collection::PrivilegeKindCount; ++kind) {
        for (CMPrivilege_PGSQL* entry : grantee->getPrivileges(kind)->items()) entry->grantee = name;
    }
}

std::string CSPrivilegeSaveInRemote_PGSQL::quote(const std::string& name) {
    ICSSQLHelper* helper = m_sqlHelperFactory->sharedSQLHelper(2);
    return helper->quoteIdentifier(name, static_cast<int>(m_serverVersion));
}

bool CSPrivilegeSaveInRemote_PGSQL::_listsAreEqual(const CMPrivilege_PGSQL::TypeStateList& a,
                                                   const CMPrivilege_PGSQL::TypeStateList& b) {
    if (a.count() != b.count()) return false;
    auto sorted = [](const CMPrivilege_PGSQL::TypeStateList& list) {
        std::vector<std::pair<std::int32_t, std::int32_t>> states;
        for (const CMPrivilegeTypeState* state : list.items()) states.emplace_back(state->type, state->grantOption);
        std::stable_sort(states.begin(), states.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
        return states;
    };
    return sorted(a) == sorted(b);
}

std::string CSPrivilegeSaveInRemote_PGSQL::_obtainPrivilegeListText(const Codes& codes, const std::string& column) {
    std::string text;
    for (const TypeWord& word : kTypeWords) {
        if (codes.count(word.code) == 0) continue;
        text += ", ";
        text += word.keyword;
        if (word.columns && !column.empty()) text += "(" + quote(column) + ")";
    }
    return text.size() >= 2 ? text.substr(2) : text;
}

void CSPrivilegeSaveInRemote_PGSQL::addStatement(const std::string& verb, const Codes& codes,
                                                 const CMPrivilege_PGSQL& entry, const std::string& direction,
                                                 const std::string& tail) {
    const std::string kind = lowered(entry.objectKind);
    const std::string list = _obtainPrivilegeListText(codes, kind == "field" ? entry.columnOrArguments : std::string());
    if (list.empty()) return;
    std::string target;
    const std::string qualified = quote(entry.schema) + "." + quote(entry.object);
    if (kind == "catalog") {
        target = "DATABASE " + quote(entry.object);
    } else if (kind == "schema") {
        target = "SCHEMA " + quote(entry.object);
    } else if (kind == "language") {
        target = "LANGUAGE " + quote(entry.object);
    } else if (kind == "foreigndatawrapper") {
        target = "FOREIGN DATA WRAPPER " + quote(entry.object);
    } else if (kind == "foreignserver") {
        target = "FOREIGN SERVER " + quote(entry.object);
    } else if (kind == "tablespace") {
        target = "TABLESPACE " + quote(entry.object);
    } else if (kind == "sequence") {
        target = (m_serverVersion >= 80200 ? "SEQUENCE " : "") + qualified;
    } else if (kind == "view" || kind == "table" || kind == "field" || kind == "mview") {
        target = "TABLE " + qualified;
    } else if (kind == "function" || kind == "procedure") {
        target = (kind == "function" ? "FUNCTION " : "PROCEDURE ") + qualified + "(" + entry.columnOrArguments + ")";
    }
    const bool group = findAncestorOfType<CMGroup_PGSQL>(const_cast<CMPrivilege_PGSQL*>(&entry)) != nullptr ||
                       entry.groupGrantee;
    std::string text = verb + list + " ON " + target + direction + (group ? "GROUP " : "") + quote(entry.grantee) + tail;
    const bool childObject = kind == "table" || kind == "view" || kind == "mview" || kind == "sequence";
    m_pending.push_back({childObject ? "schemaChildObject" : kind, entry.database, std::move(text)});
}

void CSPrivilegeSaveInRemote_PGSQL::_obtainGrantSQLs(const CMPrivilege_PGSQL& entry) {
    Codes withOption, without;
    for (const CMPrivilegeTypeState* state : entry.getTypeStates()->items()) {
        if (state->type == 0) continue;
        (state->grantOption == 1 ? withOption : without).insert(state->type);
    }
    if (!withOption.empty()) addStatement("GRANT ", withOption, entry, " TO ", " WITH GRANT OPTION");
    if (!without.empty()) addStatement("GRANT ", without, entry, " TO ", "");
}

void CSPrivilegeSaveInRemote_PGSQL::_obtainAlterSQLs(const CMPrivilege_PGSQL& newEntry,
                                                     const CMPrivilege_PGSQL& oldEntry) {
    auto find = [](const CMPrivilege_PGSQL& entry, std::int32_t code) -> const CMPrivilegeTypeState* {
        for (const CMPrivilegeTypeState* state : entry.getTypeStates()->items()) {
            if (state->type == code) return state;
        }
        return nullptr;
    };
    Codes grantWithOption, grant, revoke, revokeOption;
    for (const CMPrivilegeTypeState* state : newEntry.getTypeStates()->items()) {
        if (state->type == 0) continue;
        const CMPrivilegeTypeState* old = find(oldEntry, state->type);
        if (old == nullptr) {
            (state->grantOption == 1 ? grantWithOption : grant).insert(state->type);
        } else if (old->grantOption == 0 && state->grantOption == 1) {
            grantWithOption.insert(state->type);
        }
    }
    for (const CMPrivilegeTypeState* state : oldEntry.getTypeStates()->items()) {
        if (state->type == 0) continue;
        const CMPrivilegeTypeState* now = find(newEntry, state->type);
        if (now == nullptr) {
            revoke.insert(state->type);
        } else if (now->grantOption == 0 && state->grantOption == 1) {
            revokeOption.insert(state->type);
        }
    }
    if (!revokeOption.empty()) addStatement("REVOKE GRANT OPTION FOR ", revokeOption, newEntry, " FROM ", "");
    if (!revoke.empty()) addStatement("REVOKE ", revoke, newEntry, " FROM ", "");
    if (!grantWithOption.empty()) addStatement("GRANT ", grantWithOption, newEntry, " TO ", " WITH GRANT OPTION");
    if (!grant.empty()) addStatement("GRANT ", grant, newEntry, " TO ", "");
}

void CSPrivilegeSaveInRemote_PGSQL::_grantEntriesOf(int kind) {
    auto* edited = dynamic_cast<Collection*>(m_edited);
    if (edited == nullptr) return;
    for (const CMPrivilege_PGSQL* entry : edited->getPrivileges(kind)->items()) _obtainGrantSQLs(*entry);
}

void CSPrivilegeSaveInRemote_PGSQL::_diffEntriesOf(int kind) {
    auto* edited = dynamic_cast<Collection*>(m_edited);
    auto* baseline = dynamic_cast<Collection*>(m_baseline);
    if (edited == nullptr) return;
    const Collection::PrivilegeList* before = baseline != nullptr ? baseline->getPrivileges(kind) : nullptr;
    for (const CMPrivilege_PGSQL* entry : edited->getPrivileges(kind)->items()) {
        if (before == nullptr || before->count() == 0) {
            _obtainGrantSQLs(*entry);
            continue;
        }
        const std::string identity = entry->getUniqueIdentifier();
        bool matched = false;
        for (const CMPrivilege_PGSQL* old : before->items()) {
            if (old->getUniqueIdentifier() != identity) continue;
            matched = true;
            if (!_listsAreEqual(*entry->getTypeStates(), *old->getTypeStates())) _obtainAlterSQLs(*entry, *old);
        }
        if (!matched) _obtainGrantSQLs(*entry);
    }
}

std::int32_t CSPrivilegeSaveInRemote_PGSQL::generate(CMDesignForm* model, CMSQLs& sqls, bool creating) {
    m_pending.clear();
    m_edited = dynamic_cast<CMBase*>(model->getEditingObject());
    m_baseline = dynamic_cast<CMBase*>(model->getBaselineObject());
    const CMServer* server = findAncestorOfType<CMServer>(m_edited);
    m_serverVersion = server != nullptr ? static_cast<std::int64_t>(server->getServerVersion()) : 0;
    if (m_edited == nullptr) return 0;
    // The collection has no statements of its own.
    const bool ownStatements = m_edited->getObjectType() != ObjectType::CMPrivilegeCollection_PGSQL;
    std::int32_t code = 0;
    if (ownStatements) code = creating ? _generateCreateSQLs(sqls) : _generateAlterSQLs(sqls);
    if (code != 0) return code;
    if (m_editingAccessor != nullptr) m_editingAccessor->beginRead();
    if (!creating && m_baselineAccessor != nullptr) m_baselineAccessor->beginRead();
    for (int kind : listsOf(m_edited)) {
        if (creating) {
            _grantEntriesOf(kind);
        } else {
            _diffEntriesOf(kind);
        }
    }
    if (!creating && m_baselineAccessor != nullptr) m_baselineAccessor->endLock();
    if (m_editingAccessor != nullptr) m_editingAccessor->endLock();
    return 0;
}

std::int32_t CSPrivilegeSaveInRemote_PGSQL::_obtainPrivilegeCreateSQLs(CMDesignForm* model, CMSQLs& sqls) {
    return generate(model, sqls, true);
}

std::int32_t CSPrivilegeSaveInRemote_PGSQL::_obtainPrivilegeAlterSQLs(CMDesignForm* model, CMSQLs& sqls) {
    return generate(model, sqls, false);
}

std::int32_t CSPrivilegeSaveInRemote_PGSQL::save(CMDesignForm* model, bool forceCreate, std::int32_t& state) {
    state = kSaveStateNothing;
    if (model == nullptr) return 0;
    const std::int32_t mode = model->getDesignMode();
    const bool creating = forceCreate || mode == CMDesignForm::DesignNew || mode == CMDesignForm::DesignDuplicate;
    CMSQLs sqls;
    _beginSave(model);
    CMBase* editing = dynamic_cast<CMBase*>(model->getEditingObject());
    std::int32_t code = 0;
    if (editing == nullptr) {
        code = static_cast<std::int32_t>(reportEngineError(m_appFactory, "", "The designer holds no object to save."));
    } else {
        _setObjectName(editing, editing->name);
        code = creating ? _obtainPrivilegeCreateSQLs(model, sqls) : _obtainPrivilegeAlterSQLs(model, sqls);
    }
    if (code == 0) code = _execute(model, editing, sqls, state);
    _endSave(model);
    return code;
}

std::int32_t CSPrivilegeSaveInRemote_PGSQL::obtainSQLPreview(CMDesignForm* model, bool forceCreate, std::string& name,
                                                             std::string& text) {
    text.clear();
    if (model == nullptr) return 0;
    if (name.empty()) name = kUntitled;
    const std::int32_t mode = model->getDesignMode();
    const bool creating = forceCreate || mode == CMDesignForm::DesignNew || mode == CMDesignForm::DesignDuplicate;
    CMSQLs sqls;
    _beginSave(model);
    CMBase* editing = dynamic_cast<CMBase*>(model->getEditingObject());
    std::string remembered;
    std::int32_t code = 0;
    if (editing != nullptr) {
        remembered = editing->name;
        _setObjectName(editing, creating ? name : editing->name);
        code = creating ? _obtainPrivilegeCreateSQLs(model, sqls) : _obtainPrivilegeAlterSQLs(model, sqls);
    }
    _endSave(model);
    for (const PendingStatement& statement : m_pending) sqls.addAlterSQL(statement.text);
    text = previewText(model, sqls);
    if (editing != nullptr && creating) _setObjectName(editing, remembered);
    return code;
}

std::int32_t CSPrivilegeSaveInRemote_PGSQL::_execute(CMDesignForm* model, CMBase* object, CMSQLs& sqls,
                                                     std::int32_t& state) {
    state = kSaveStateNothing;
    auto* server = findAncestorOfType<CMServer_PGSQL>(object);
    // Every grant must run where its object lives: a database the connection does not hold is refused before any
    // statement is sent.
    for (const PendingStatement& statement : m_pending) {
        if (isServerWide(statement.kind)) continue;
        if (statement.database.empty() || findDatabase(server, statement.database) == nullptr) {
            return static_cast<std::int32_t>(reportEngineError(
                m_appFactory, "",
                "The grants cannot be saved: the database \"" + statement.database +
                    "\" is not part of this connection."));
        }
    }
    std::int32_t ownState = kSaveStateNothing;
    if (const std::int32_t code = CSObjectSaveInRemote_PGSQL::_execute(model, object, sqls, ownState)) {
        state = ownState;
        return code;
    }
    // From here on the grantee's own statements are on the server.
    bool anyDone = !sqls.dropSQLs().empty() || !sqls.createSQLs().empty() || !sqls.alterSQLs().empty() ||
                   !sqls.comments().empty();
    auto* privileges = dynamic_cast<CMPrivilegeDesignForm_PGSQL*>(model);
    std::vector<std::pair<CMObject*, HolderSession>> sessions;
    std::int32_t code = 0;
    bool broken = false;
    for (const PendingStatement& statement : m_pending) {
        CMCatalog_PGSQL* database = isServerWide(statement.kind) ? nullptr : findDatabase(server, statement.database);
        CMObject* holder = database != nullptr ? static_cast<CMObject*>(database) : static_cast<CMObject*>(server);
        auto held = std::find_if(sessions.begin(), sessions.end(),
                                 [holder](const auto& entry) { return entry.first == holder; });
        if (held == sessions.end()) {
            HolderSession opened;
            if ((code = openHolderSession(holder, opened)) != 0) break;
            sessions.emplace_back(holder, opened);
            held = sessions.end() - 1;
        }
        const std::string sent = trimString(statement.text);
        if ((code = held->second.connection->executeAndDiscard(sent)) != 0) {
            broken = outcomeUnknown(held->second.connection);
            code = reportFailedStatement(code, sent);
            break;
        }
        anyDone = true;
        if (privileges == nullptr) continue;
        auto& scopes = privileges->privilegeKindsToFetch;
        const bool known = std::any_of(scopes.begin(), scopes.end(), [&](const auto& scope) {
            if (database == nullptr) return scope.second == nullptr && scope.first == statement.kind;
            return scope.second != nullptr && isEqualStringIgnoreCase(scope.first, statement.kind) &&
                   scope.second->name == database->name;
        });
        if (!known) scopes.emplace_back(statement.kind, database);
    }
    for (auto& [holder, held] : sessions) closeHolderSession(held, broken);
    if (code == 0) {
        state = kSaveStateComplete;
    } else {
        state = anyDone || broken ? kSaveStatePartial : kSaveStateNothing;
    }
    return code;
}
