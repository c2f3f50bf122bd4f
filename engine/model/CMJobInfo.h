// CMJobInfo: one step of a batch job as the job that carries it out sees it.
#pragma once

#include <string>

#include "engine/runtime/CMObject.h"
#include "engine/runtime/ObjectTypes.h"

class CMJobInfo : public CMBase {
public:
    CMJobInfo() : CMBase(ObjectType::CMJobInfo) {}

    // The step's name as the batch job lists it (CMBase::name).
    // The object the step works on, such as the CMFile of an SQL file job; not owned, may be null.
    CMBase* fileObject = nullptr;
};
