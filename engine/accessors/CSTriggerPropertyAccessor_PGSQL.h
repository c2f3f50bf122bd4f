// The property accessors of PostgreSQL triggers and of the elements of exclusion constraints.
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

// CMTrigger_PGSQL by property id. The UPDATE OF columns (16) are read, replaced, inserted and cleared, never taken
// out one by one.
class CSTriggerPropertyAccessor_PGSQL : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};

// CMExcludeElement_PGSQL by property id: the element, its names and its operator, operator class and orders, all
// strings.
class CSExcludeElementPropertyAccessor_PGSQL : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};
