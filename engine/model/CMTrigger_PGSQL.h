// CMTrigger_PGSQL: one trigger of a table, foreign table, partitioned table or view. It names its relation by
// name; its identifier among its siblings is the relation name, ".", and its own name.
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/CMDatabaseEntity_PGSQL.h"
#include "engine/model/CMStringList.h"

class CMTrigger_PGSQL : public CMDatabaseEntity_PGSQL, public ICMSystemItemCandidate {
public:
    enum Property : int {
        PropName = 0,                    // string
        PropOldName = 1,                 // string
        PropDisplayName = 2,             // string, read only
        PropVirtualGroup = 3,            // object: a CMVirtualGroup
        PropOid = 4,                     // unsigned
        PropIsSystemItem = 5,            // bool, read only
        PropComment = 6,                 // string
        PropIsInternal = 7,              // bool
        PropIsConstraint = 8,            // bool
        PropTableType = 9,               // int (TableType)
        PropTableName = 10,              // string
        PropFireTime = 11,               // string
        PropIsEventInsert = 12,          // bool
        PropIsEventDelete = 13,          // bool
        PropIsEventUpdate = 14,          // bool
        PropIsEventTruncate = 15,        // bool
        PropUpdateColumns = 16,          // string list
        PropForEach = 17,                // string
        PropFunctionName = 18,           // string
        PropFunctionSchema = 19,         // string
        PropArguments = 20,              // string
        PropCondition = 21,              // string
        PropIsDeferrable = 22,           // bool
        PropIsDeferred = 23,             // bool
        PropReferencedTable = 24,        // string
        PropReferencedTableSchema = 25,  // string
        PropIsEnabled = 26,              // bool
    };

    // The kind of relation the trigger is on (tableType).
    enum TableType : std::int32_t {
        TableTypeTable = 0,
        TableTypeForeignTable = 1,
        TableTypePartitionedTable = 2,
        TableTypeView = 3,
    };

    CMTrigger_PGSQL();
    // Every member by value (an independent column list), parent link and virtual group included.
    CMTrigger_PGSQL* copy() const override;
    // tableName, ".", the trigger name: a trigger audit on orders is orders.audit.
    std::string getUniqueIdentifier() const override;
    // The OID rule.
    bool isSystemItem() const override;

    void addUpdateColumn(const std::string& column);
    // Negative position, or one at or beyond the count: append; otherwise before that position.
    void insertUpdateColumn(const std::string& column, int index);
    // Removes the first equal name; none equal: nothing.
    void removeUpdateColumn(const std::string& column);
    void clearUpdateColumns();

    std::uint32_t oid = 0;
    std::string comment;
    // Made by the server itself (for a constraint).
    bool isInternal = false;
    bool isConstraint = false;
    std::int32_t tableType = TableTypeTable;
    std::string tableName;
    // "BEFORE", "AFTER" or "INSTEAD OF".
    std::string fireTime;
    bool isEventInsert = false;
    bool isEventDelete = false;
    bool isEventUpdate = false;
    bool isEventTruncate = false;
    // The columns of UPDATE OF; empty means any column.
    CMStringList updateColumns;
    // "ROW" or "STATEMENT".
    std::string forEach;
    std::string functionName;
    std::string functionSchema;
    // The function's arguments as one text, each in single quotes, separated by ", ".
    std::string arguments;
    bool isEnabled = true;
    // The WHEN condition.
    std::string condition;
    bool isDeferrable = false;
    bool isDeferred = false;
    // The FROM table of a constraint trigger.
    std::string referencedTable;
    std::string referencedTableSchema;

protected:
    CMTrigger_PGSQL(const CMTrigger_PGSQL& other) = default;
};
