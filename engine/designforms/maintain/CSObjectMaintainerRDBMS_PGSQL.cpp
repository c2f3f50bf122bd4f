// The PostgreSQL maintainer.
#include "engine/designforms/maintain/CSObjectMaintainerRDBMS_PGSQL.h"

#include <memory>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/fetchers/ICSObjectFetcher.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMMaterializedView_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/runtime/ICSSQLHelper.h"

namespace {

constexpr std::int32_t kPostgreSQL = 2;

struct DatabaseAction {
    std::int32_t code;
    const char* statement;  // the quoted database name follows where `named` is set
    bool named;
    const char* logPrefix;
    const char* suffix;  // after the statement's name
};

constexpr DatabaseAction kDatabaseActions[] = {
    {0, "ANALYZE VERBOSE", false, "ANALYZE", ""},
    {1, "VACUUM VERBOSE", false, "VACUUM", ""},
    {2, "VACUUM VERBOSE ANALYZE", false, "VACUUM ANALYZE", ""},
    {3, "VACUUM FULL VERBOSE", false, "VACUUM FULL", ""},
    {4, "VACUUM FULL VERBOSE ANALYZE", false, "VACUUM FULL ANALYZE", ""},
    {5, "VACUUM FREEZE VERBOSE", false, "VACUUM FREEZE", ""},
    {6, "VACUUM FREEZE VERBOSE ANALYZE", false, "VACUUM FREEZE ANALYZE", ""},
    {7, "REINDEX DATABASE ", true, "REINDEX DATABASE", ""},
    {8, "ALTER DATABASE ", true, "ALLOW DATABASE", " WITH ALLOW_CONNECTIONS = TRUE"},
    {9, "ALTER DATABASE ", true, "DISALLOW DATABASE", " WITH ALLOW_CONNECTIONS = FALSE"},
};

struct RelationAction {
    std::int32_t code;
    const char* keywords;
    const char* suffix;
    const char* logPrefix;
};

constexpr RelationAction kRelationActions[] = {
    {19, "ANALYZE VERBOSE ", "", "ANALYZE TABLE"},
    {28, "VACUUM VERBOSE ", "", "VACUUM TABLE"},
    {29, "VACUUM VERBOSE ANALYZE ", "", "VACUUM ANALYZE TABLE"},
    {30, "VACUUM FULL VERBOSE ", "", "VACUUM FULL TABLE"},
    {31, "VACUUM FULL VERBOSE ANALYZE ", "", "VACUUM FULL ANALYZE TABLE"},
    {32, "VACUUM FREEZE VERBOSE ", "", "VACUUM FREEZE TABLE"},
    {33, "VACUUM FREEZE VERBOSE ANALYZE ", "", "VACUUM FREEZE ANALYZE TABLE"},
    {34, "REINDEX TABLE ", "", "REINDEX TABLE"},
    {68, "ANALYZE VERBOSE ", "", "ANALYZE MATERIALIZED VIEW"},
    {69, "VACUUM VERBOSE ", "", "VACUUM MATERIALIZED VIEW"},
    {70, "VACUUM VERBOSE ANALYZE ", "", "VACUUM ANALYZE MATERIALIZED VIEW"},
    {71, "VACUUM FULL VERBOSE ", "", "VACUUM FULL MATERIALIZED VIEW"},
    {72, "VACUUM FULL VERBOSE ANALYZE ", "", "VACUUM FULL ANALYZE MATERIALIZED VIEW"},
    {73, "VACUUM FREEZE VERBOSE ", "", "VACUUM FREEZE MATERIALIZED VIEW"},
    {74, "VACUUM FREEZE VERBOSE ANALYZE ", "", "VACUUM FREEZE ANALYZE MATERIALIZED VIEW"},
    {75, "REINDEX TABLE ", "", "REINDEX MATERIALIZED VIEW"},
    {84, "REFRESH MATERIALIZED VIEW ", " WITH NO DATA", "REFRESH MATERIALIZED VIEW"},
    {85, "REFRESH MATERIALIZED VIEW ", " WITH DATA", "REFRESH MATERIALIZED VIEW"},
    {86, "REFRESH MATERIALIZED VIEW CONCURRENTLY ", " WITH DATA", "REFRESH MATERIALIZED VIEW CONCURRENTLY"},
};

const DatabaseAction* databaseAction(std::int32_t code) {
    for (const DatabaseAction& action : kDatabaseActions)
        if (action.code == code) return &action;
    return nullptr;
}

const RelationAction* relationAction(std::int32_t code) {
    for (const RelationAction& action : kRelationActions)
        if (action.code == code) return &action;
    return nullptr;
}

const char* extensionStatement(std::int32_t code) {
    if (code == CSObjectMaintainerRDBMS_PGSQL::InstallDebugger) return "CREATE EXTENSION pldbgapi";
    if (code == CSObjectMaintainerRDBMS_PGSQL::InstallForeignDataWrapper) return "CREATE EXTENSION postgres_fdw";
    return nullptr;
}

}  // namespace

CSObjectMaintainerRDBMS_PGSQL::CSObjectMaintainerRDBMS_PGSQL(ICSAppFactory* appFactory, CMContext* context)
    : CSObjectMaintainerRDBMS(appFactory, context) {}

ICSObjectMaintainer* CSObjectMaintainerRDBMS_PGSQL::make(ICSAppFactory* appFactory, CMBase* object) {
    return new CSObjectMaintainerRDBMS_PGSQL(appFactory, dynamic_cast<CMContext*>(object));
}

CMBase* CSObjectMaintainerRDBMS_PGSQL::sessionObject(std::int32_t action, CMBase* object) {
    if (action == AllowConnections || action == DisallowConnections) {
        // ALTER DATABASE runs from the server's own session, never inside the database it names.
        CMServer_PGSQL* server = findAncestorOfType<CMServer_PGSQL>(object);
        return server != nullptr ? static_cast<CMBase*>(server) : object;
    }
    if (relationAction(action) != nullptr) {
        // Relations of one database share that database's session.
        CMCatalog* database = findAncestorOfType<CMCatalog>(object);
        return database != nullptr ? static_cast<CMBase*>(database) : object;
    }
    return object;
}

std::string CSObjectMaintainerRDBMS_PGSQL::schemaNameOf(CMBase* object) {
    CMSchema_PGSQL* schema = findAncestorOfType<CMSchema_PGSQL>(object);
    if (schema == nullptr) return {};
    std::unique_ptr<ICSPropertyAccessor> accessor(
        m_appFactory->getPropertyAccessorFactory()->createPropertyAccessor(schema));
    if (accessor == nullptr) return schema->name;
    accessor->beginRead();
    std::string name = accessor->getString(0, -1);
    accessor->endLock();
    return name;
}

void CSObjectMaintainerRDBMS_PGSQL::buildStatements(const std::vector<CMBase*>& objects, std::int32_t action,
                                                    std::vector<CSMaintainStatement>& statements) {
    if (objects.empty()) return;
    ICSSQLHelper* helper = m_appFactory->getSQLHelperFactory()->sharedSQLHelper(kPostgreSQL);
    if (helper == nullptr) return;
    const auto quote = [helper](const std::string& name) { return helper->quoteIdentifier(name, 0); };

    if (const char* extension = extensionStatement(action)) {
        statements.push_back({extension, extension, sessionObject(action, objects.front())});
        return;
    }
    const DatabaseAction* onDatabase = databaseAction(action);
    const RelationAction* onRelation = relationAction(action);
    if (onDatabase == nullptr && onRelation == nullptr) return;

    std::vector<std::string> names;
    collectObjectNames(objects, names);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const std::string& name = names[i];
        CSMaintainStatement item;
        item.sessionObject = sessionObject(action, objects[i]);
        if (onDatabase != nullptr) {
            item.statement = onDatabase->statement;
            if (onDatabase->named) item.statement += quote(name) + onDatabase->suffix;
            item.logLine = std::string(onDatabase->logPrefix) + " \"" + name + "\"";
            if (action == AllowConnections || action == DisallowConnections) item.logLine += " CONNECTION";
        } else {
            const std::string schema = schemaNameOf(objects[i]);
            item.statement = std::string(onRelation->keywords) + quote(schema) + "." + quote(name) + onRelation->suffix;
            item.logLine = std::string(onRelation->logPrefix) + " \"" + schema + "." + name + "\"";
        }
        statements.push_back(std::move(item));
    }
}

std::int32_t CSObjectMaintainerRDBMS_PGSQL::afterExecute(CMBase* firstObject) {
    if (firstObject == nullptr) return 0;
    CMBase* container = nullptr;
    std::int32_t fetchedKind = 0;
    if (dynamic_cast<CMCatalog_PGSQL*>(firstObject) != nullptr) {
        container = findAncestorOfType<CMServer_PGSQL>(firstObject);
        fetchedKind = firstObject->getObjectType();
    } else if (dynamic_cast<CMTable_PGSQL*>(firstObject) != nullptr ||
               dynamic_cast<CMMaterializedView_PGSQL*>(firstObject) != nullptr) {
        container = findAncestorOfType<CMSchema_PGSQL>(firstObject);
        fetchedKind = firstObject->getObjectType();
    }
    if (container == nullptr) return 0;
    std::unique_ptr<ICSObjectFetcher> fetcher(
        m_appFactory->getObjectFetcherFactory()->createFetcher(fetchedKind, m_context));
    if (fetcher == nullptr) return 0;
    return fetcher->fetchObjects(container, 0, 1);
}
