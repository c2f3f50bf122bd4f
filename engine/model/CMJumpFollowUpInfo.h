// CMJumpFollowUpInfo: what a reopened window does next (open a file, restore an auto-saved text). The base record
// says nothing: two base records are equal (a record of another class never is), assigning changes nothing and
// there is nothing to clone.
#pragma once

#include <cstdint>
#include <typeinfo>

#include "engine/model/CMStruct.h"
#include "engine/runtime/ObjectTypes.h"

class CMJumpFollowUpInfo : public CMStruct {
public:
    explicit CMJumpFollowUpInfo(std::int32_t objectType = ObjectType::CMJumpFollowUpInfo) : CMStruct(objectType) {}
    ~CMJumpFollowUpInfo() override = default;

    virtual bool isSameAs(const CMJumpFollowUpInfo& other) const { return typeid(other) == typeid(*this); }
    virtual void assignFrom(const CMJumpFollowUpInfo& /*other*/) {}
    // A new record of the same class owned by the caller; null when the record has nothing to copy.
    virtual CMJumpFollowUpInfo* clone() const { return nullptr; }
};
