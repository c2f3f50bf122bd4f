// The property accessors of PostgreSQL rewrite rules and of the key entries of a partitioned table.
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

// CMRule_PGSQL by property id: 0 name, 1 name on the server, 2 display name, 3 the table or view, 4 comment,
// 5 event, 6 DO INSTEAD, 7 condition, 8 commands, 9 enabled, 10 OID.
class CSRulePropertyAccessor_PGSQL : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};

// CMTablePartitionKey_PGSQL by property id: 0 the column or expression, 1 name on the server, 2 display name,
// 3 and 4 the collation and its schema, 5 and 6 the operator class and its schema.
class CSTablePartitionKeyPropertyAccessor_PGSQL : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};
