// The property accessor of PostgreSQL functions and procedures.
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

// CMFunction_PGSQL by property id: names, the argument texts computed from the parameters on every read, the
// routine's attributes and body, the configuration settings (a set inserts), the full definition (a set drops its
// text ranges) and the parameter list, which is cleared but never shortened one parameter at a time.
class CSFunctionPropertyAccessor_PGSQL : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};
