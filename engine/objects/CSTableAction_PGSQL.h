// The actions on PostgreSQL tables that the common deleter lacks: emptying with DELETE, truncating, refetching the
// schema's list after dropping a partitioned table, and pasting a copy of a table (structure and, on request, its
// rows) into a schema.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/objects/CSObjectCopier.h"
#include "engine/objects/CSObjectDeleter.h"
#include "engine/objects/CSObjectRenamer.h"
#include "engine/runtime/COList.h"

class CMSQLs;

// Renaming is the common renamer's; deleting, emptying and truncating run the common deleter with the statements
// built here.
class CSTableAction_PGSQL : public CSObjectDeleter, public CSObjectRenamer, public CSObjectCopier {
public:
    CSTableAction_PGSQL(ICSAppFactory* appFactory, CMContext* context, bool* cascadeOption);

    // One "DELETE FROM" (empty) or "TRUNCATE" statement per table, schema and table quoted, no options; a new list
    // null for an empty list.
    std::unique_ptr<CMSQLs> buildEmptySQL(const COList<CMBase*>& tables) override;
    std::unique_ptr<CMSQLs> buildTruncateSQL(const COList<CMBase*>& tables) override;
    // True when the list holds a partitioned table: the schema's tables are then fetched again.
    bool needsListRefetch(const COList<CMBase*>& objects) override;

    // The copy is created with its fields and keys and, unless it is a foreign table, filled with the source's
    // rows in the same execution, so a failed copy leaves no table behind. Rows are copied only within the
    // source's database: asked for elsewhere, the paste is refused before anything is sent. Its indexes, checks,
    // excludes, cluster on the primary key, triggers and rules follow, one statement at a time, after the new model
    // object joined the target's table list.
    std::int32_t pasteObject(CMBase* source, CMBase* target, bool copyData, CMBase** newObject) override;

private:
    std::unique_ptr<CMSQLs> buildStatementPerTable(const COList<CMBase*>& tables, const std::string& keyword);

    ICSAppFactory* m_ownAppFactory;  // not owned
};
