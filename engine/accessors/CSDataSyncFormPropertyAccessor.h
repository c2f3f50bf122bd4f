// The property accessors of the data synchronization models: the window's form model and the table and field
// mappings of the compared pairs.
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

// CMDataSyncForm by property id, all read only: 0 the synchronization settings, 1 the progress (0 to 100, read
// as the run stored it), 2 the current message.
class CSDataSyncFormPropertyAccessor : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};

// CMDataSyncTableMapping by property id: 0 selected, 1 source table, 2 target table, 3 the field mappings, 4 the
// key-field mappings. The lists own their mappings: inserts take only a CMDataSyncFieldMapping (an index above 0
// inserts before it, 0 and -1 append), removals delete. Objects are never set.
class CSDataSyncTableMappingPropertyAccessor : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

    void setObject(std::int32_t, CMObject*, std::int32_t) override {}

protected:
    std::span<const CSPropertyRow> properties() const override;
};

// CMDataSyncFieldMapping by property id: 0 source field, 1 target field.
class CSDataSyncFieldMappingPropertyAccessor : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};
