// The filter builder's access to one filter condition by property id.
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

// CMTableViewFilter: 0 value1, 1 value2, 2 criteria, 3 field name, 4 field type, 5 indent, 6 conjunctive, 7 active,
// 8 negate, 9 value type.
class CSTableViewFilterPropertyAccessor : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};
