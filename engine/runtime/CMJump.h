// CMJump: a record of the window history that the user can reopen. It owns the holder path that names where
// the reopened object lives; the jump's further members join it with the jump managers.
#pragma once

#include <memory>

#include "engine/model/CMHolderPath.h"
#include "engine/model/CMStruct.h"
#include "engine/runtime/ObjectTypes.h"

class CMJump : public CMStruct {
public:
    CMJump() : CMStruct(ObjectType::CMJump), holderPath_(std::make_unique<CMHolderPath>()) {}

    // Never null: a new jump carries an empty path.
    CMHolderPath* getHolderPath() const { return holderPath_.get(); }

private:
    std::unique_ptr<CMHolderPath> holderPath_;
};
