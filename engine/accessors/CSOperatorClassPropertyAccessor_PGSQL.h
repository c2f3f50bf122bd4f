// The property accessors of PostgreSQL operator classes and their operator and support-function entries.
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

// CMOperatorClass_PGSQL by property id: names (2 the name with its index method, as int4_ops(btree)), OID, system
// object, owner, comment, the served type and its schema, index method (9), storage type and its schema, operator
// family, default flag, and the owned lists 14 (operators) and 15 (support functions). Inserts append whatever the
// index and leave the entry's parent alone; removing, also all at once, deletes nothing.
class CSOperatorClassPropertyAccessor_PGSQL : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};

// CMOperatorClassOperator_PGSQL by property id: 0 the operator with its operand types, 1 its schema, 2 the strategy
// number, 3 recheck, 4 the sort operator family.
class CSOperatorClassOperatorPropertyAccessor_PGSQL : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};

// CMOperatorClassFunction_PGSQL by property id: 0 the support function, 1 its schema, 2 the support number.
class CSOperatorClassFunctionPropertyAccessor_PGSQL : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};
