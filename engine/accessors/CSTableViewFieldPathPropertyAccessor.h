// The property accessors of the data viewer's foreign key paths and of the dynamic columns of grid cells.
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

// CMForeignKeyPath by property id, all read only: 0 foreign key name, 1 the schema that holds the table, 2 schema
// and 3 name of the referenced table, 4 referencing and 5 referenced columns (an index outside a column list
// raises std::out_of_range).
class CSTableViewFieldPathPropertyAccessor : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};

// CMDynamicColumn by property id: 0 name, 1 type code, 2 value, 3 the nested column list (read only).
class CSDynamicColumnPropertyAccessor : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};
