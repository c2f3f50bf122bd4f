// The property accessor of the context's auto-save jump list.
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

// CMAutoSaveJumps by property id: 0 the jumps (CMJump, owned by the list). Inserting takes only a jump (a negative
// index appends); removals take jumps out of the list without deleting them. The edits reach the list in memory
// only: the stored "autosaves" section changes through the auto-save jump manager alone. Other ids read as empty.
class CSAutoSaveJumpsPropertyAccessor : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};
