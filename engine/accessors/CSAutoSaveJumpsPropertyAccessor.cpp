// The auto-save jump list by property id.
#include "engine/accessors/CSAutoSaveJumpsPropertyAccessor.h"

#include "engine/accessors/CSPropertyRows.h"
#include "engine/model/CMAutoSaveJumps.h"
#include "engine/model/CMJump.h"

namespace {

CMAutoSaveJumps& jumps(CMObject* model) { return *static_cast<CMAutoSaveJumps*>(model); }

constexpr CSPropertyHooks kJumps{
    .accepts = &rows::isA<CMJump>,
    .count = [](CMObject* m) { return static_cast<std::int32_t>(jumps(m).jumpCount()); },
    .at = [](CMObject* m, std::int32_t index) -> CMObject* {
        return jumps(m).jumpAt(static_cast<std::uint64_t>(index));
    },
    .insert = [](CMObject* m, CMObject* jump, std::int32_t index) {
        jumps(m).insertJump(static_cast<CMJump*>(jump), index);
    },
    .remove = [](CMObject* m, CMObject* jump) { jumps(m).removeJump(static_cast<CMJump*>(jump)); },
    .removeAt = [](CMObject* m, std::int32_t index) { jumps(m).removeJumpAt(static_cast<std::uint64_t>(index)); },
};

// Not Owned: a jump keeps its own lock, which the jump managers and the recovery centre take apart from the list's.
const CSPropertyRow kRows[] = {rows::computed(0, CSPropertyKind::ObjectList, &kJumps)};

}  // namespace

std::span<const CSPropertyRow> CSAutoSaveJumpsPropertyAccessor::properties() const { return kRows; }
