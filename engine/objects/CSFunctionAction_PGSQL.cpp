// The run statement, the debuggability check and the paste of PostgreSQL functions and procedures, and the factory
// of run actions.
#include "engine/objects/CSFunctionAction_PGSQL.h"

#include <memory>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/fetchers/CMMiscInfo_PGSQL.h"
#include "engine/fetchers/CSTypeNames_PGSQL.h"
#include "engine/fetchers/ICSMiscFetcher.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMFunction_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMServer.h"
#include "engine/objects/ObjectActionSupport.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/DatabaseTypes.h"
#include "engine/runtime/ICSSQLHelper.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/runtime/StringCompare.h"
#include "engine/sqltext/CSSQLHelper.h"

namespace {

constexpr char kDebuggerFunction[] = "pldbg_oid_debug";
// The first server whose CALL takes an argument for a procedure's OUT parameters.
constexpr std::int64_t kProcedureOutArgumentsVersion = 140000;

}  // namespace

std::string CSFunctionAction::buildRunSQL(CMBase*) { return {}; }

CSFunctionAction_PGSQL::CSFunctionAction_PGSQL(ICSAppFactory* appFactory, CMContext* context)
    : CSObjectCopier(appFactory, context), CSFunctionAction(appFactory), m_ownAppFactory(appFactory) {}

std::int32_t CSFunctionAction_PGSQL::pasteObject(CMBase* source, CMBase* target, bool, CMBase** newObject) {
    if (dynamic_cast<CMFunction_PGSQL*>(source) == nullptr || target == nullptr) return 0;
    std::int32_t routineKind = CMFunction_PGSQL::KindFunction;
    {
        CSPropertyAccessorScope scope(m_ownAppFactory, source, CSPropertyAccessorScope::Lock::Read);
        routineKind = scope->getInt(CMFunction_PGSQL::PropKind, -1);
    }
    std::string newName;
    if (const std::int32_t status = generateCopyName(source, target, newName); status >= 1) return status;

    PastePlan plan;
    plan.copyParent = findAncestorOfType<CMSchema>(target);
    plan.listId = CMSchema_PGSQL::PropFunctions;
    // The stored definition names the source routine; the copy is written from its properties under its new name.
    plan.fromProperties = true;
    plan.adjust = [routineKind](ICSPropertyAccessor& copy) {
        copy.setInt(CMFunction_PGSQL::PropKind, routineKind, -1);
        return 0;
    };
    CMBase* made = nullptr;
    const std::int32_t status = pasteRenamedCopy(source, target, newName, plan, &made);
    if (auto* function = dynamic_cast<CMFunction_PGSQL*>(made)) {
        CSPropertyAccessorScope scope(m_ownAppFactory, function, CSPropertyAccessorScope::Lock::Write);
        scope->setInt(CMFunction_PGSQL::PropKind, routineKind, -1);
    }
    if (made != nullptr && newObject != nullptr) *newObject = made;
    return status;
}

std::string CSFunctionAction_PGSQL::buildRunSQL(CMBase* object) {
    auto* function = dynamic_cast<CMFunction_PGSQL*>(object);
    if (function == nullptr) return {};
    std::string schemaName;
    if (CMSchema* schema = findAncestorOfType<CMSchema>(function)) {
        CSPropertyAccessorScope scope(m_ownAppFactory, schema, CSPropertyAccessorScope::Lock::Read);
        schemaName = scope->getString(CMSchema::PropName, -1);
    }
    const CMServer* server = findAncestorOfType<CMServer>(function);
    const std::int64_t version = server == nullptr ? 0
                                                   : static_cast<std::int64_t>(server->getServerVersion() > 0
                                                                                   ? server->getServerVersion()
                                                                                   : server->getServerVersionNumber());
    std::string sql;
    CSPropertyAccessorScope scope(m_ownAppFactory, function, CSPropertyAccessorScope::Lock::Read);
    buildRunSQLText(m_ownAppFactory, schemaName, scope->getString(CMFunction_PGSQL::PropName, -1),
                    scope->getInt(CMFunction_PGSQL::PropKind, -1), version, function, sql);
    return sql;
}

std::int32_t CSFunctionAction_PGSQL::buildRunSQLText(ICSAppFactory* appFactory, const std::string& schemaName,
                                                     const std::string& functionName, std::int32_t routineKind,
                                                     std::int64_t serverVersion, CMFunction_PGSQL* function,
                                                     std::string& sql) {
    ICSSQLHelper* helper = appFactory->getSQLHelperFactory()->sharedSQLHelper(DatabaseType::PostgreSQL);
    const bool procedure = routineKind == CMFunction_PGSQL::KindProcedure;
    const int literalVersion = serverVersion > 0 ? static_cast<int>(serverVersion) : -1;

    std::string arguments;
    // Once a parameter is left to its default, every later argument must say which parameter it is for.
    bool named = false;
    for (CMFunctionParam* param : *function->getParameters()) {
        std::string value;
        if (param->mode == CMFunctionParam::ModeOut) {
            if (!procedure || serverVersion < kProcedureOutArgumentsVersion) continue;
            value = "NULL";
        } else if (param->mode != CMFunctionParam::ModeIn && param->mode != CMFunctionParam::ModeInOut) {
            continue;
        } else if (param->defaultState == 0) {
            named = true;
            continue;
        } else if (param->defaultState == 1) {
            value = "NULL";
        } else {
            value = quoteStringLiteral_PGSQL(param->text1, literalVersion);
        }
        if (named) {
            if (param->name.empty()) {
                sql.clear();
                return objectaction::reportError(
                    appFactory, "A parameter after one left to its default has no name; the call cannot name it.\n");
            }
            value = helper->quoteIdentifier(param->name) + " => " + value;
        }
        arguments += value + ", ";
    }
    if (!arguments.empty()) arguments.resize(arguments.size() - 2);

    sql = procedure ? "CALL " : "SELECT ";
    sql += helper->quoteIdentifier(schemaName) + "." + helper->quoteIdentifier(functionName) + "(" + arguments + ");";
    return 0;
}

std::int32_t CSFunctionAction_PGSQL::checkDebuggable(CMBase* object) {
    auto* function = dynamic_cast<CMFunction_PGSQL*>(object);
    if (function == nullptr) return 0;
    {
        CSPropertyAccessorScope scope(m_ownAppFactory, function, CSPropertyAccessorScope::Lock::Read);
        if (!isEqualStringIgnoreCase(scope->getString(CMFunction_PGSQL::PropLanguage, -1), "plpgsql")) {
            return objectaction::reportError(m_ownAppFactory, "Only pl/pgsql functions can be debugged\n");
        }
    }
    auto* schema = findAncestorOfType<CMSchema_PGSQL>(function);
    std::string schemaName;
    if (schema != nullptr) {
        // The support function the debugger's server extension installs: pldbg_oid_debug(oid) returning int4.
        CMFunction_PGSQL probe;
        probe.name = kDebuggerFunction;
        probe.returnType = "int4";
        probe.returnTypeSchema = "pg_catalog";
        auto* param = new CMFunctionParam;
        param->name = "functionoid";
        param->typeName = "oid";
        param->typeSchema = "pg_catalog";
        param->builtinTypeName = "oid";
        // The argument type written as the function fetcher writes it, so that the identifiers compare.
        param->formattedType = qualifiedTypeName_PGSQL(
            *m_ownAppFactory->getSQLHelperFactory()->sharedSQLHelper(DatabaseType::PostgreSQL), {"oid", "pg_catalog"});
        param->mode = CMFunctionParam::ModeIn;
        probe.getParameters()->add(param);
        CSPropertyAccessorScope scope(m_ownAppFactory, schema, CSPropertyAccessorScope::Lock::Read);
        schemaName = scope->getString(CMSchema::PropName, -1);
        if (schema->findFunction(probe.getUniqueIdentifier()) != nullptr) return 0;
    }

    std::unique_ptr<ICSMiscFetcher> fetcher(m_ownAppFactory->getMiscFetcherFactory()->createFetcher(
        miPGFunctions, findAncestorOfType<CMContext>(function)));
    if (fetcher != nullptr) {
        for (const std::string& name : {schemaName, std::string("public")}) {
            if (name.empty()) continue;
            STMiscSchemaName request;
            request.schemaName = name.c_str();
            CSMiscResultList found;
            // A failed query gives no names; its error is not the answer.
            if (const std::int32_t status =
                    fetcher->fetchMiscInfo(function, miPGSchemaFunctions, true, &request, found);
                status >= 1) {
                discardEngineError(m_ownAppFactory, static_cast<std::uint32_t>(status));
                continue;
            }
            for (const STMiscResult& entry : found) {
                if (entry.name.find(kDebuggerFunction) != std::string::npos) return 0;
            }
        }
    }
    return objectaction::reportError(m_ownAppFactory, "Debugger plugin is not installed or enabeld\n");
}

ICSFunctionAction* CSRunnableObjectActionFactory::create(std::int32_t objectType, CMContext* context) {
    if (objectType != ObjectType::CMFunction_PGSQL) return nullptr;
    return new CSFunctionAction_PGSQL(m_appFactory, context);
}
