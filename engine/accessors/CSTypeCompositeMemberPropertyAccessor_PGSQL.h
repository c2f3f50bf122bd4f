// The property accessor of one attribute of a PostgreSQL composite type.
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

// CMTypeCompositeMember_PGSQL by property id: 0 name, 1 the data type as shown, 2 and 3 the schema and name of a
// domain or user-defined type, 4 length, 5 scale, 6 dimensions, 7 and 8 the collation's schema and name. Ids 1
// and 2 are plain fields here, not the name on the server and the display name.
class CSTypeCompositeMemberPropertyAccessor_PGSQL : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};
