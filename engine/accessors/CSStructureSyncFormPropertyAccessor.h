// The property accessor of the structure synchronization window's form model.
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

// CMStructureSyncForm by property id: 0 and 1 the source and target holders (references: a set of anything but a
// holder, null included, clears them; they keep their own lock), 2 the settings (read only), 3 the grouping mode,
// 4 and 5 the rows of the comparison tree and every comparison result (read only lists), 6 the progress in percent,
// 7 the total amount of work, 8 the status message.
class CSStructureSyncFormPropertyAccessor : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};
