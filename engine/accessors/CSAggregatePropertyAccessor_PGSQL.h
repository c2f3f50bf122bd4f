// The property accessors of PostgreSQL aggregates and of their argument types.
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

// CMAggregate_PGSQL by property id: names, the aggregate's functions and types, its flags and its two argument
// lists (7 the arguments or direct arguments, 8 the aggregated arguments of an ordered-set aggregate).
//
// Unlike every other list, removing all arguments (removeAllObjects on 7 or 8) deletes them: the aggregate fetcher
// empties both lists this way before it reads an aggregate again. A caller must not dispose of arguments it
// collected from the list before that call.
class CSAggregatePropertyAccessor_PGSQL : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
    void _removeAllObjects(std::int32_t id) override;
};

// CMAggregateInputType_PGSQL by property id: the argument's type name, schema, OID, mode, name and qualified type.
class CSAggregateInputTypePropertyAccessor_PGSQL : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};
