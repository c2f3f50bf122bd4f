// Emptying, truncating and pasting PostgreSQL tables.
#include "engine/objects/CSTableAction_PGSQL.h"

#include <memory>
#include <vector>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/model/CMCatalog.h"
#include "engine/model/CMIndex_PGSQL.h"
#include "engine/model/CMPartition_PGSQL.h"
#include "engine/model/CMPrimaryKey_PGSQL.h"
#include "engine/model/CMRule_PGSQL.h"
#include "engine/model/CMSQLGenParam.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMServer.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/model/CMTrigger_PGSQL.h"
#include "engine/objects/ObjectActionSupport.h"
#include "engine/runtime/DatabaseTypes.h"
#include "engine/runtime/ICSSQLHelper.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/sqlgen/CSObjectSQLBuilder.h"
#include "engine/sqltext/CMSQLs.h"
#include "engine/sqltext/CSSQLHelper.h"

namespace {

constexpr char kRowsOnlyWithinADatabase[] =
    "A table's rows can be pasted only into a schema of the database that holds the table.";

std::string nameOf(ICSAppFactory* appFactory, CMBase* object) {
    if (object == nullptr) return {};
    CSPropertyAccessorScope scope(appFactory, object, CSPropertyAccessorScope::Lock::Read);
    return scope->getString(0, -1);
}

// Every statement of the list, in script order.
std::vector<std::string> statementsOf(const CMSQLs& sqls) {
    std::vector<std::string> statements;
    CMSQLs::Statements all;
    sqls.copyTo(&all);
    for (const std::string& statement : all) statements.push_back(statement);
    return statements;
}

}  // namespace

CSTableAction_PGSQL::CSTableAction_PGSQL(ICSAppFactory* appFactory, CMContext* context, bool* cascadeOption)
    : CSObjectDeleter(appFactory, context, cascadeOption),
      CSObjectRenamer(appFactory, context),
      CSObjectCopier(appFactory, context),
      m_ownAppFactory(appFactory) {}

std::unique_ptr<CMSQLs> CSTableAction_PGSQL::buildEmptySQL(const COList<CMBase*>& tables) {
    return buildStatementPerTable(tables, "DELETE FROM ");
}

std::unique_ptr<CMSQLs> CSTableAction_PGSQL::buildTruncateSQL(const COList<CMBase*>& tables) {
    return buildStatementPerTable(tables, "TRUNCATE ");
}

std::unique_ptr<CMSQLs> CSTableAction_PGSQL::buildStatementPerTable(const COList<CMBase*>& tables,
                                                                    const std::string& keyword) {
    if (tables.count() == 0) return nullptr;
    const std::string schemaName = nameOf(m_ownAppFactory, findAncestorOfType<CMSchema>(tables.at(0)));
    std::unique_ptr<ICSSQLHelper> helper(
        m_ownAppFactory->getSQLHelperFactory()->createSQLHelper(DatabaseType::PostgreSQL));
    auto sqls = std::make_unique<CMSQLs>();
    for (CMBase* table : tables) {
        sqls->addAlterSQL(keyword + helper->quoteIdentifier(schemaName) + "." +
                          helper->quoteIdentifier(nameOf(m_ownAppFactory, table)));
    }
    return sqls;
}

bool CSTableAction_PGSQL::needsListRefetch(const COList<CMBase*>& objects) {
    for (CMBase* object : objects) {
        if (object != nullptr && object->getObjectType() == ObjectType::CMTablePartitioned_PGSQL) return true;
    }
    return false;
}

std::int32_t CSTableAction_PGSQL::pasteObject(CMBase* source, CMBase* target, bool copyData, CMBase** newObject) {
    auto* table = dynamic_cast<CMTable_PGSQL*>(source);
    if (table == nullptr || target == nullptr) return 0;
    const std::int32_t objectType = table->getObjectType();
    const std::string tableName = nameOf(m_ownAppFactory, table);
    const std::string sourceSchemaName = nameOf(m_ownAppFactory, findAncestorOfType<CMSchema>(table));
    CMServer* targetServer = findAncestorOfType<CMServer>(target);
    CMSchema* targetSchema = findAncestorOfType<CMSchema>(target);
    const std::string targetSchemaName = nameOf(m_ownAppFactory, targetSchema);
    ICSSQLHelper* helper = m_ownAppFactory->getSQLHelperFactory()->sharedSQLHelper(DatabaseType::PostgreSQL);

    // The rows are read by the target's session under the source's schema and table names, which name the source
    // only inside its own database; elsewhere they would name another table or none.
    const bool copiesRows = copyData && objectType != ObjectType::CMTableForeign_PGSQL;
    if (copiesRows && findAncestorOfType<CMCatalog>(table) != findAncestorOfType<CMCatalog>(target)) {
        return objectaction::reportError(m_ownAppFactory, kRowsOnlyWithinADatabase);
    }

    std::string newName;
    if (const std::int32_t status = generateCopyName(table, target, newName); status >= 1) return status;
    refetchObject(table);

    std::string createText;
    std::vector<std::string> laterStatements;
    {
        std::unique_ptr<CMTable_PGSQL> copy(table->copy());
        std::unique_ptr<ICSPropertyAccessor> accessor(
            m_ownAppFactory->getPropertyAccessorFactory()->createPropertyAccessor(copy.get()));
        if (accessor == nullptr)
            return objectaction::reportError(m_ownAppFactory, "No table can be read for the copy.");
        accessor->disableLock();
        accessor->setString(CMTable_PGSQL::PropName, newName, -1);
        accessor->setString(CMTable_PGSQL::PropOldName, newName, -1);
        copy->setParent(targetSchema);

        // Sub-objects that live as relations of the schema get names free there; the others follow the new table.
        auto forEachListed = [&](std::int32_t listId, auto&& change) -> std::int32_t {
            const std::int32_t count = accessor->getCount(listId);
            for (std::int32_t i = 0; i < count; ++i) {
                auto* item = dynamic_cast<CMBase*>(accessor->getObject(listId, i));
                if (item == nullptr) continue;
                std::unique_ptr<ICSPropertyAccessor> itemAccessor(
                    m_ownAppFactory->getPropertyAccessorFactory()->createPropertyAccessor(item));
                if (itemAccessor == nullptr) continue;
                itemAccessor->disableLock();
                if (const std::int32_t status = change(item, *itemAccessor); status >= 1) return status;
            }
            return 0;
        };
        auto renameInTarget = [&](CMBase* item, ICSPropertyAccessor& itemAccessor) -> std::int32_t {
            std::string itemName;
            if (const std::int32_t status = generateCopyName(item, target, itemName); status >= 1) return status;
            itemAccessor.setString(0, itemName, -1);
            itemAccessor.setString(1, itemName, -1);
            return 0;
        };
        std::int32_t status = forEachListed(CMTable_PGSQL::PropIndexes, [&](CMBase* item, ICSPropertyAccessor& index) {
            const std::int32_t renamed = renameInTarget(item, index);
            index.setString(CMIndex_PGSQL::PropTableName, newName, -1);
            return renamed;
        });
        if (status >= 1) return status;
        forEachListed(CMTable_PGSQL::PropTriggers, [&](CMBase*, ICSPropertyAccessor& trigger) {
            trigger.setString(CMTrigger_PGSQL::PropTableName, newName, -1);
            return 0;
        });
        forEachListed(CMTable_PGSQL::PropRules, [&](CMBase*, ICSPropertyAccessor& rule) {
            rule.setString(CMRule_PGSQL::PropTableName, newName, -1);
            return 0;
        });
        status = forEachListed(CMTable_PGSQL::PropPartitions, [&](CMBase* item, ICSPropertyAccessor& partition) {
            const std::int32_t renamed = renameInTarget(item, partition);
            partition.setString(CMPartition_PGSQL::PropSchemaName, targetSchemaName, -1);
            return renamed;
        });
        if (status >= 1) return status;

        // The table is created without the lists that must follow its rows; the cluster setting is left out too,
        // since it names an index by the source's name (a clustered primary key is clustered again below).
        std::unique_ptr<CMSQLGenParam> param = makeGenParam(targetServer);
        param->objectTypeProperties()[objectType] = {CMTable_PGSQL::PropClusterIndex, CMTable_PGSQL::PropChecks,
                                                     CMTable_PGSQL::PropExcludes,     CMTable_PGSQL::PropIndexes,
                                                     CMTable_PGSQL::PropTriggers,     CMTable_PGSQL::PropRules};
        CMSQLs created;
        if (status = generateCreateSQLs(copy.get(), std::move(param), created); status >= 1) return status;
        createText = created.toSQLText();

        // What follows the rows, in order: indexes, checks, excludes, the cluster, triggers, rules.
        auto addCreates = [&](std::int32_t listId) -> std::int32_t {
            CMSQLs group;
            const std::int32_t count = accessor->getCount(listId);
            for (std::int32_t i = 0; i < count; ++i) {
                auto* item = dynamic_cast<CMBase*>(accessor->getObject(listId, i));
                if (item == nullptr) continue;
                if (const std::int32_t failed = generateCreateSQLs(item, makeGenParam(targetServer), group);
                    failed >= 1) {
                    return failed;
                }
            }
            for (const std::string& statement : statementsOf(group)) laterStatements.push_back(statement);
            return 0;
        };
        if (status = addCreates(CMTable_PGSQL::PropIndexes); status >= 1) return status;
        // Checks and excludes are added to the existing table by the table's SQL builder, as data transfer does.
        const std::int32_t builderType =
            objectType == ObjectType::CMTable_PGSQL ? ObjectType::CMTableNormal_PGSQL : objectType;
        if (std::unique_ptr<CSObjectSQLBuilder> builder(
                m_ownAppFactory->getObjectSQLBuilderFactory()->createObjectSQLBuilder(builderType));
            builder != nullptr) {
            for (std::int32_t listId : {CMTable_PGSQL::PropChecks, CMTable_PGSQL::PropExcludes}) {
                CMSQLs added;
                std::unique_ptr<CMSQLGenParam> listParam = makeGenParam(targetServer);
                builder->obtainPropertySQLs(copy.get(), added, *listParam, listId);
                std::unique_ptr<CMSQLs> terminated(helper->terminateStatementsDefault(added));
                for (const std::string& statement : statementsOf(*terminated)) laterStatements.push_back(statement);
            }
        }
        CMPrimaryKey_PGSQL* primaryKey = copy->getPrimaryKey();
        if (!copy->clusterIndex.empty() && primaryKey != nullptr && copy->clusterIndex == primaryKey->name) {
            // The server names the copy's primary key; the cluster follows it by looking the name up there.
            const std::string relation = quoteStringLiteral_PGSQL(
                helper->quoteIdentifier(targetSchemaName) + "." + helper->quoteIdentifier(newName), -1);
            const std::string body =
                "DECLARE n name; BEGIN SELECT c.relname INTO n FROM pg_catalog.pg_index i JOIN pg_catalog.pg_class c "
                "ON c.oid = i.indexrelid WHERE i.indrelid = " +
                relation + "::regclass AND i.indisprimary; EXECUTE format('ALTER TABLE %s CLUSTER ON %I', " + relation +
                "::regclass, n); END";
            laterStatements.push_back("DO " + quoteStringLiteral_PGSQL(body, -1) + ";");
        }
        if (status = addCreates(CMTable_PGSQL::PropTriggers); status >= 1) return status;
        if (status = addCreates(CMTable_PGSQL::PropRules); status >= 1) return status;
    }

    // The rows travel in the execution that creates the table: a failed or cancelled copy takes the table with it.
    std::string text = createText;
    if (copiesRows) {
        text += "\n\nINSERT INTO " + helper->quoteIdentifier(targetSchemaName) + "." +
                helper->quoteIdentifier(newName) + " SELECT * FROM " + helper->quoteIdentifier(sourceSchemaName) + "." +
                helper->quoteIdentifier(tableName) + ";";
    }
    if (const std::int32_t status = runSQLOnHolder(target, text); status >= 1) return status;

    CMBase* made = addNewObjectToHolder(objectType, 0, 1, newName, target, CMSchema_PGSQL::PropTables);
    if (newObject != nullptr && made != nullptr) *newObject = made;
    for (const std::string& statement : laterStatements) {
        if (const std::int32_t status = runSQLOnHolder(target, statement); status >= 1) return status;
    }
    return 0;
}
