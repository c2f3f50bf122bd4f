// The identity and account records of the signed-in cloud account: each refers to the cloud centre's client handle,
// which it never owns.
#pragma once

#include <cstdint>

#include "engine/runtime/CMObject.h"

class CMDivururIDInfo : public CMObject {
public:
    explicit CMDivururIDInfo(void* clientHandle);
    // Leaves the handle alone.
    ~CMDivururIDInfo() override = default;
    // A new record of type 299 referring to the same handle.
    virtual CMDivururIDInfo* clone() const;

    void* getClientHandle() const { return clientHandle_; }

protected:
    CMDivururIDInfo(std::int32_t objectType, void* clientHandle) : CMObject(objectType), clientHandle_(clientHandle) {}

private:
    void* clientHandle_;
};

class CMDivururCloudAccountInfo : public CMDivururIDInfo {
public:
    explicit CMDivururCloudAccountInfo(void* clientHandle);
    // A new account record of type 297 referring to the same handle.
    CMDivururCloudAccountInfo* clone() const override;
};
