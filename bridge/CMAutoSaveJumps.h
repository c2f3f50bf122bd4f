// CMAutoSaveJumps: the record of the windows to reopen after a crash. The root context owns one; the auto-save
// jumps join it with the recovery services.
#pragma once

#include "engine/model/CMStruct.h"
#include "engine/runtime/ObjectTypes.h"

class CMAutoSaveJumps : public CMStruct {
public:
    CMAutoSaveJumps() : CMStruct(ObjectType::CMAutoSaveJumps) {}
};
