// The property accessor of one column of a PostgreSQL table.
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

// CMTableField_PGSQL by property id: names, the type (OID, shown name, user type, domain flag, length, scale,
// dimensions), collation, nullability, default, comment, position, the owned option list (18) and the identity
// settings.
class CSTableFieldPropertyAccessor_PGSQL : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};
