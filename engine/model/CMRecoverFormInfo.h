// CMRecoverFormInfo: one entry of the recover form: an object that can be brought back and whether the user
// selected it.
#pragma once

#include "engine/model/CMStruct.h"

class CMRecoverFormInfo : public CMStruct {
public:
    enum Property : int {
        PropSelected = 0,  // bool
        PropObject = 1,    // object (not owned)
    };

    CMRecoverFormInfo();
    bool* getBoolRef(int propertyId, int index) override;
    CMObject** getObjectRef(int propertyId, int index) override;
    // A new entry with the same flag and the same object pointer.
    virtual CMRecoverFormInfo* copy() const;

    bool selected = true;
    CMObject* object = nullptr;
};
