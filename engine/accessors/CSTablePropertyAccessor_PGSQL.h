// The property accessors of PostgreSQL tables (every table kind) and partitions.
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

// CMTable_PGSQL by property id: names, OID, storage and partition settings, the string lists of parent tables and
// bound values, and the owned lists of fields, keys, constraints, indexes, triggers, rules, options, partition
// keys and partitions. The primary key (17) is one owned reference that is edited with the list operations.
class CSTablePropertyAccessor_PGSQL : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

    // 17: the key, whatever the index.
    CMObject* getObject(std::int32_t id, std::int32_t index) override;
    // 17: 1 with a primary key, else 0.
    std::int32_t getCount(std::int32_t id) override;

protected:
    std::span<const CSPropertyRow> properties() const override;
    bool _ownsObject(std::int32_t id, CMObject* object) override;
    // 17: the key becomes the table's (the one it replaces leaves the tree); anything else clears the key.
    void _insertObject(std::int32_t id, CMObject* object, std::int32_t index) override;
    // 17: clears the key when it is this object; the key is not deleted (the caller now owns it).
    void _removeObject(std::int32_t id, CMObject* object) override;
    void _removeObjectAt(std::int32_t id, std::int32_t index) override;
    void _removeAllObjects(std::int32_t id) override;
};

// CMPartition_PGSQL by property id: 0 name, 1 previous name, 2 display name, 3 schema, 4 to 6 the bound values.
class CSPartitionPropertyAccessor_PGSQL : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};
