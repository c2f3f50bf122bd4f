// The aggregate designer's and the privilege manager's design forms.
#include "engine/session/CSPrivilegeDesignForms_PGSQL.h"

#include <memory>
#include <set>
#include <vector>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/designforms/CSPrepareForm.h"
#include "engine/designforms/prepare/CSPrepareFormPrivilegeDesign_PGSQL.h"
#include "engine/model/CMAggregateInputType_PGSQL.h"
#include "engine/model/CMAggregate_PGSQL.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMDesignForm.h"
#include "engine/model/CMPrivilegeDesignForm_PGSQL.h"
#include "engine/model/CMServer.h"
#include "engine/model/tools/CMPrivilegeCollectionBase_PGSQL.h"
#include "engine/runtime/ICSGarbageCenter.h"
#include "engine/runtime/ICSSQLHelper.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/session/CSFunctionDesignForm.h"

namespace {
constexpr int kPostgreSQL = 2;
}  // namespace

ICSDesignForm* CSAggregateDesignForm_PGSQL::make(ICSAppFactory* appFactory, CMContext* context) {
    auto model = std::make_unique<CMDesignForm>(ObjectType::CMDesignForm);
    auto* form = new CSAggregateDesignForm_PGSQL(appFactory, context, model.get());
    model.release();
    return form;
}

std::int32_t CSAggregateDesignForm_PGSQL::save(bool saveAsNew, std::int32_t* status, std::int32_t* refreshResult) {
    auto* aggregate = m_model != nullptr ? dynamic_cast<CMAggregate_PGSQL*>(m_model->getEditingObject()) : nullptr;
    if (aggregate != nullptr) {
        ICSSQLHelper* helper = m_appFactory->getSQLHelperFactory()->sharedSQLHelper(kPostgreSQL);
        const CMServer* server = findAncestorOfType<CMServer>(aggregate);
        const int version = server != nullptr ? static_cast<int>(server->getServerVersion()) : 0;
        CSPropertyAccessorScope write(m_appFactory, aggregate, CSPropertyAccessorScope::Lock::Write);
        for (CMAggregateInputType_PGSQL* input : aggregate->getInputTypes()->items()) {
            // Built-in types under their catalog names ("integer" in quotes names no type; "char" is a catalog type
            // of its own); a type without a schema is left to the search path.
            const bool builtin =
                (input->typeSchema.empty() || input->typeSchema == "pg_catalog") && input->name != "char";
            const std::string type =
                builtin ? CSFunctionDesignForm_PGSQL::catalogTypeName(input->name, 0) : input->name;
            input->formattedType =
                (input->typeSchema.empty() ? std::string() : helper->quoteIdentifier(input->typeSchema, version) + ".") +
                helper->quoteIdentifier(type, version);
        }
    }
    return CSDesignForm::save(saveAsNew, status, refreshResult);
}

ICSDesignForm* CSPrivilegeCollectionDesignForm_PGSQL::make(ICSAppFactory* appFactory, CMContext* context) {
    auto model = std::make_unique<CMPrivilegeDesignForm_PGSQL>();
    auto* form = new CSPrivilegeCollectionDesignForm_PGSQL(appFactory, context, model.get());
    model.release();
    return form;
}

std::int32_t CSPrivilegeCollectionDesignForm_PGSQL::loadPrivileges(CMBase* object, const std::string&,
                                                                   std::int32_t objectKind) {
    std::unique_ptr<CSPrepareForm> made(
        m_appFactory->getPrepareFormFactory()->createPrepareForm(ObjectType::CMPrivilegeCollection_PGSQL, m_context));
    auto* prepare = dynamic_cast<CSPrepareFormPrivilegeCollectionDesign_PGSQL*>(made.get());
    if (prepare == nullptr) return 0;
    CMBase* database = findAncestorOfType<CMCatalog_PGSQL>(object);
    if (database == nullptr) database = object;
    return prepare->preparePrivileges(this, database, objectKind);
}

ICSDesignForm* makeGranteeDesignForm_PGSQL(ICSAppFactory* appFactory, CMContext* context) {
    auto model = std::make_unique<CMPrivilegeDesignForm_PGSQL>();
    auto* form = new CSDesignForm(appFactory, context, model.get());
    model.release();
    return form;
}

ICSDesignForm* CSRoleDesignForm_PGSQL::make(ICSAppFactory* appFactory, CMContext* context) {
    auto model = std::make_unique<CMPrivilegeDesignForm_PGSQL>();
    auto* form = new CSRoleDesignForm_PGSQL(appFactory, context, model.get());
    model.release();
    return form;
}

std::int32_t CSRoleDesignForm_PGSQL::fetchPrivilegesOfCatalog(const std::string& database) {
    using Collection = CMPrivilegeCollectionBase_PGSQL;
    namespace Kind = CSPrivilegeFetcherKind;
    auto* model = dynamic_cast<CMPrivilegeDesignForm_PGSQL*>(m_model);
    if (model == nullptr || model->isNew()) return 0;
    auto* designed = dynamic_cast<Collection*>(model->getDesignedObject());
    auto* baseline = dynamic_cast<Collection*>(model->getBaselineObject());
    auto* edited = dynamic_cast<Collection*>(model->getEditingObject());
    if (designed == nullptr) return 0;
    const std::set<std::string> loaded = model->loadedDatabaseNames;
    if (loaded.count(database) != 0) return 0;

    // The server-wide lists of the designer's roles are replaced below; the old entries may still be on show.
    ICSGarbageCenter* garbage = m_appFactory->getGarbageCenterFactory()->getShared();
    for (Collection* role : {edited, baseline}) {
        if (role == nullptr) continue;
        CSPropertyAccessorScope write(m_appFactory, role, CSPropertyAccessorScope::Lock::Write);
        for (int kind : {Collection::PrivilegesOnDatabases, Collection::PrivilegesOnTablespaces}) {
            const std::vector<CMPrivilege_PGSQL*> entries = role->getPrivileges(kind)->items();
            role->clearPrivileges(kind);
            for (CMPrivilege_PGSQL* entry : entries) {
                if (garbage != nullptr) {
                    garbage->addGarbage(entry);
                } else {
                    delete entry;
                }
            }
        }
    }

    const CMServer* server = findAncestorOfType<CMServer>(designed);
    const std::uint64_t version = server != nullptr ? server->getServerVersion() : 0;
    std::vector<std::int32_t> kinds = {Kind::Databases, Kind::Tablespaces, Kind::Schemas, Kind::SchemaChildObjects};
    if (version >= 80400) kinds.push_back(Kind::Columns);
    kinds.push_back(Kind::Functions);
    kinds.push_back(Kind::Languages);
    if (version >= 90100) {
        kinds.push_back(Kind::ForeignServers);
        kinds.push_back(Kind::ForeignDataWrappers);
    }
    for (std::int32_t kind : kinds) {
        if (const std::int32_t code = fetchGranteePrivileges(m_appFactory, m_context, kind, designed, database))
            return code;
    }

    // Copies are made under the designed role's read lock and added under the write locks of the designer's roles
    // afterwards: they may lie in the same tree.
    static constexpr int kOrder[] = {
        Collection::PrivilegesOnDatabases,     Collection::PrivilegesOnSchemas,
        Collection::PrivilegesOnTablespaces,   Collection::PrivilegesOnLanguages,
        Collection::PrivilegesOnFunctions,     Collection::PrivilegesOnTables,
        Collection::PrivilegesOnViews,         Collection::PrivilegesOnMaterializedViews,
        Collection::PrivilegesOnSequences,     Collection::PrivilegesOnColumns,
        Collection::PrivilegesOnForeignDataWrappers, Collection::PrivilegesOnForeignServers,
    };
    const bool everyDatabaseLoaded = loaded.count(std::string()) != 0;
    std::vector<std::pair<int, CMPrivilege_PGSQL*>> forBaseline, forEdited;
    {
        CSPropertyAccessorScope read(m_appFactory, designed, CSPropertyAccessorScope::Lock::Read);
        for (int kind : kOrder) {
            const bool serverWide =
                kind == Collection::PrivilegesOnDatabases || kind == Collection::PrivilegesOnTablespaces;
            for (const CMPrivilege_PGSQL* entry : designed->getPrivileges(kind)->items()) {
                if (!serverWide) {
                    if (!database.empty() && entry->database != database) continue;
                    if (everyDatabaseLoaded || loaded.count(entry->database) != 0) continue;
                }
                forBaseline.emplace_back(kind, entry->copy());
                forEdited.emplace_back(kind, entry->copy());
            }
        }
    }
    auto add = [this](Collection* role, std::vector<std::pair<int, CMPrivilege_PGSQL*>>& copies) {
        if (role == nullptr) {
            for (auto& [kind, copy] : copies) delete copy;
            return;
        }
        CSPropertyAccessorScope write(m_appFactory, role, CSPropertyAccessorScope::Lock::Write);
        for (auto& [kind, copy] : copies) role->addPrivilege(kind, copy);
    };
    add(baseline, forBaseline);
    add(edited, forEdited);
    model->loadedDatabaseNames.insert(database);
    return 0;
}
