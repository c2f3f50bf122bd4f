// CMPrimaryKey_PGSQL and CMUnique_PGSQL: the primary key and the unique constraints of a table. Both name their
// columns by name, in key order, and share their members through CMKeyConstraint_PGSQL.
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/CMDatabaseEntity_PGSQL.h"
#include "engine/model/CMStringList.h"

class CMKeyConstraint_PGSQL : public CMDatabaseEntity_PGSQL {
public:
    enum Property : int {
        PropName = 0,          // string: the constraint name
        PropOldName = 1,       // string
        PropDisplayName = 2,   // string, read only
        PropFieldNames = 3,    // string list
        PropFillFactor = 4,    // int
        PropTablespace = 5,    // string
        PropComment = 6,       // string
        PropIsDeferrable = 7,  // bool
        PropIsDeferred = 8,    // bool
    };

    void addFieldName(const std::string& fieldName);
    // Negative position, or one at or beyond the count: append; otherwise before that position.
    void insertFieldName(const std::string& fieldName, int index);
    // Removes the first equal name; none equal: nothing.
    void removeFieldName(const std::string& fieldName);
    // Removes the name at the position; a position outside the list changes nothing.
    void removeFieldNameAt(int index);
    void clearFieldNames();

    CMStringList fieldNames;
    // Fill factor of the key's index; -1 when not set.
    std::int32_t fillFactor = -1;
    std::string tablespace;
    std::string comment;
    bool isDeferrable = false;
    bool isDeferred = false;

protected:
    explicit CMKeyConstraint_PGSQL(std::int32_t objectType);
    CMKeyConstraint_PGSQL(const CMKeyConstraint_PGSQL& other) = default;
};

class CMPrimaryKey_PGSQL : public CMKeyConstraint_PGSQL {
public:
    CMPrimaryKey_PGSQL();
    // Every member by value, parent link and virtual group included.
    CMPrimaryKey_PGSQL* copy() const override;

protected:
    CMPrimaryKey_PGSQL(const CMPrimaryKey_PGSQL& other) = default;
};

class CMUnique_PGSQL : public CMKeyConstraint_PGSQL {
public:
    CMUnique_PGSQL();
    // Every member by value, parent link and virtual group included.
    CMUnique_PGSQL* copy() const override;

protected:
    CMUnique_PGSQL(const CMUnique_PGSQL& other) = default;
};
