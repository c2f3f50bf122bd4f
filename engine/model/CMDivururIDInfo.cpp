// Cloud identity and account records.
#include "engine/model/CMDivururIDInfo.h"

#include "engine/runtime/ObjectTypes.h"

CMDivururIDInfo::CMDivururIDInfo(void* clientHandle) : CMDivururIDInfo(ObjectType::CMDivururIDInfo, clientHandle) {}

CMDivururIDInfo* CMDivururIDInfo::clone() const { return new CMDivururIDInfo(getClientHandle()); }

CMDivururCloudAccountInfo::CMDivururCloudAccountInfo(void* clientHandle)
    : CMDivururIDInfo(ObjectType::CMDivururCloudAccountInfo, clientHandle) {}

CMDivururCloudAccountInfo* CMDivururCloudAccountInfo::clone() const {
    return new CMDivururCloudAccountInfo(getClientHandle());
}
