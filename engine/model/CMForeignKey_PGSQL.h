// CMForeignKey_PGSQL: one foreign key of a table. It names its columns, the referenced table (by schema and name)
// and the referenced columns by name; entry n of the referenced columns pairs with entry n of its own columns.
#pragma once

#include <string>

#include "engine/model/CMDatabaseEntity_PGSQL.h"
#include "engine/model/CMStringList.h"

class CMForeignKey_PGSQL : public CMDatabaseEntity_PGSQL {
public:
    enum Property : int {
        PropName = 0,                  // string: the constraint name
        PropOldName = 1,               // string
        PropDisplayName = 2,           // string, read only
        PropFieldNames = 3,            // string list
        PropReferencedSchema = 4,      // string
        PropReferencedTable = 5,       // string
        PropReferencedFieldNames = 6,  // string list
        PropOnDelete = 7,              // string
        PropOnUpdate = 8,              // string
        PropComment = 9,               // string
        PropIsMatchFull = 10,          // bool
        PropIsDeferrable = 11,         // bool
        PropIsDeferred = 12,           // bool
    };

    CMForeignKey_PGSQL();
    // Every member by value (independent name lists), parent link and virtual group included.
    CMForeignKey_PGSQL* copy() const override;

    void addFieldName(const std::string& fieldName);
    // Negative position, or one at or beyond the count: append; otherwise before that position.
    void insertFieldName(const std::string& fieldName, int index);
    // Removes the first equal name; none equal: nothing.
    void removeFieldName(const std::string& fieldName);
    void clearFieldNames();
    void addReferencedFieldName(const std::string& fieldName);
    void insertReferencedFieldName(const std::string& fieldName, int index);
    void removeReferencedFieldName(const std::string& fieldName);
    void clearReferencedFieldNames();

    CMStringList fieldNames;
    std::string referencedSchema;
    std::string referencedTable;
    CMStringList referencedFieldNames;
    // "RESTRICT", "CASCADE", "SET NULL", "SET DEFAULT", "NO ACTION", or empty when none was chosen.
    std::string onDelete;
    std::string onUpdate;
    std::string comment;
    bool isMatchFull = false;
    bool isDeferrable = false;
    bool isDeferred = false;

protected:
    CMForeignKey_PGSQL(const CMForeignKey_PGSQL& other) = default;
};
