// The property accessor of PostgreSQL materialized views.
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

// CMMaterializedView_PGSQL by property id: names, the virtual group it is filed under (3, a reference), owner,
// tablespace, fill factor (text), WITH DATA, definition, comment, OID, the computed system flag (11), access
// privileges and the owned indexes (13).
class CSMaterializedViewPropertyAccessor_PGSQL : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};
