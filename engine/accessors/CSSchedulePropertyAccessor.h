// The property accessor of saved batch-job schedules.
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

// CMSchedule by property id: 0 name, 1 display name (read only), 2 the virtual group it is filed under (only a
// CMVirtualGroup is taken; the group keeps its own tree), 3 file size, 4 to 6 the file's creation, modification and
// access times as "%Y-%m-%d %H:%M:%S" (empty while the month or day is 0; read only), 7 the file path, 8 the schedule
// text (empty: not scheduled).
class CSSchedulePropertyAccessor : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};
