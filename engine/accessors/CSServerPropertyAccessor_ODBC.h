// The property accessor of an ODBC server object: the accessor base's behaviour, no property of its own.
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

class CSServerPropertyAccessor_ODBC : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override { return {}; }
};
