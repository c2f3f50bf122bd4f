// The parts of a partitioned table: CMTablePartitionKey_PGSQL, one key entry of PARTITION BY (a column or a key
// expression), and CMPartition_PGSQL, one partition with the bound values of its FOR VALUES clause.
#pragma once

#include <string>

#include "engine/model/CMDatabaseEntity_PGSQL.h"
#include "engine/model/CMStringList.h"

class CMTablePartitionKey_PGSQL : public CMDatabaseEntity_PGSQL {
public:
    enum Property : int {
        PropName = 0,                 // string: the column name or the key expression
        PropOldName = 1,              // string
        PropDisplayName = 2,          // string, read only
        PropCollation = 3,            // string
        PropCollationSchema = 4,      // string
        PropOperatorClass = 5,        // string
        PropOperatorClassSchema = 6,  // string
    };

    CMTablePartitionKey_PGSQL();
    // Every member, parent link and virtual group included.
    CMTablePartitionKey_PGSQL* copy() const override;

    std::string collation;
    std::string collationSchema;
    std::string operatorClass;
    std::string operatorClassSchema;

protected:
    CMTablePartitionKey_PGSQL(const CMTablePartitionKey_PGSQL& other) = default;
};

// The name is the name of the partition table. Values are plain text without quotes: the value itself, or
// "MINVALUE" / "MAXVALUE" (range bounds) or "NULL" (list values), which the generator writes as keywords.
class CMPartition_PGSQL : public CMDatabaseEntity_PGSQL {
public:
    enum Property : int {
        PropName = 0,             // string
        PropOldName = 1,          // string
        PropDisplayName = 2,      // string, read only
        PropSchemaName = 3,       // string
        PropListValues = 4,       // string list
        PropRangeFromValues = 5,  // string list
        PropRangeToValues = 6,    // string list
    };

    CMPartition_PGSQL();
    // Every member by value (independent value lists), parent link and virtual group included.
    CMPartition_PGSQL* copy() const override;

    // For each value list: insert (negative position, or one at or beyond the count, appends; otherwise before
    // that position), replace (false and no change for a position outside the list), remove the first equal value,
    // remove at a position (a position outside the list changes nothing), clear.
    void insertListValue(const std::string& value, int index);
    bool setListValue(const std::string& value, int index);
    void removeListValue(const std::string& value);
    void removeListValueAt(int index);
    void clearListValues();
    void insertRangeFromValue(const std::string& value, int index);
    bool setRangeFromValue(const std::string& value, int index);
    void removeRangeFromValue(const std::string& value);
    void removeRangeFromValueAt(int index);
    void clearRangeFromValues();
    void insertRangeToValue(const std::string& value, int index);
    bool setRangeToValue(const std::string& value, int index);
    void removeRangeToValue(const std::string& value);
    void removeRangeToValueAt(int index);
    void clearRangeToValues();

    std::string schemaName;
    // The partition is an existing table to attach rather than a table to create.
    bool isAttach = false;
    // FOR VALUES IN, one entry per value.
    CMStringList listValues;
    // FOR VALUES FROM ... TO ...: entry n belongs to key entry n of the partitioned table.
    CMStringList rangeFromValues;
    CMStringList rangeToValues;

protected:
    CMPartition_PGSQL(const CMPartition_PGSQL& other) = default;
};
