// The property accessors of PostgreSQL composite and enum types.
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

// CMTypeComposite_PGSQL by property id: every field of the type layout (ids 0 to 36, the range fields as 38 to 47)
// and the owned attribute list as 37.
class CSTypeCompositePropertyAccessor_PGSQL : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};

// CMTypeEnum_PGSQL by property id: the same fields, and the ordered label list as 37 (no removal by value).
class CSTypeEnumPropertyAccessor_PGSQL : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};
