// The property accessors of PostgreSQL indexes and of their key entries.
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

// CMIndex_PGSQL by property id: names, the virtual group it is filed under (3, a reference), OID, the computed
// system flag (5), owner, comment, the unique, concurrent and clustered flags, method, storage parameters,
// tablespace, table, predicate, the owned key entries (20) and the size.
class CSIndexPropertyAccessor_PGSQL : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};

// CMIndexField_PGSQL by property id: 0 the column or expression, 1 the name on the server, 2 the display name,
// 3 and 4 the collation and its schema, 5 and 6 the operator class and its schema, 7 the sort order, 8 the nulls
// order.
class CSIndexFieldPropertyAccessor_PGSQL : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};
