// The property accessor of a function parameter.
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

// CMFunctionParam by property id: 0 name, 1 the value entered for it, 2 value type (0 default, 1 NULL, 2 the
// entered value), 3 mode (0 IN, 1 OUT, 2 INOUT, 3 VARIADIC), 4 data type as written, 5 default expression, 6
// owner of the type, 7 type name, 8 formatted type (the type name while it is empty), 9 parameter id, 10 the
// function's name, 11 position, 12 maximum length, 13 precision, 14 scale, 15 has a default, 16 is an output,
// 17 is read only.
class CSFunctionParamPropertyAccessor : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};
