// CMAutoSaveJumps: the jumps of the windows whose texts the recovery centre keeps, to be offered again after a
// crash. The root context owns one; the list owns its jumps and deletes those it still holds when it is deleted.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/model/CMStruct.h"
#include "engine/runtime/COList.h"
#include "engine/runtime/ObjectTypes.h"

class CMJump;

class CMAutoSaveJumps : public CMStruct {
public:
    CMAutoSaveJumps();
    ~CMAutoSaveJumps() override;
    CMAutoSaveJumps(const CMAutoSaveJumps&) = delete;
    CMAutoSaveJumps& operator=(const CMAutoSaveJumps&) = delete;

    // A negative index appends; otherwise the jump goes before that position. The list owns the jump from now on.
    void insertJump(CMJump* jump, int index);
    // The removals take jumps out without deleting them: the caller hands them to the garbage centre.
    void removeJump(CMJump* jump);
    // The index must be below the count (std::out_of_range otherwise).
    void removeJumpAt(std::uint64_t index);
    void removeAllJumps();
    std::uint64_t jumpCount() const { return jumps_->count(); }
    CMJump* jumpAt(std::uint64_t index) const { return jumps_->at(index); }
    COList<CMJump*>* getJumps() const { return jumps_.get(); }
    // Ascending by form kind, form object type, the database kind of the holder path, then name byte by byte.
    void sort();

private:
    std::unique_ptr<COList<CMJump*>> jumps_;
};
