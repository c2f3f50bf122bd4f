// The value-preparator part that most kinds share: an object set up for a designer starts as a new one, and copies
// compared by structure synchronization are left as they are. A kind gives only its reset.
#pragma once

#include <cstdint>

#include "engine/model/ICSObjectValuePreparator.h"

class CSNewObjectPreparator : public ICSObjectValuePreparator {
public:
    void prepareDesignedObject(CMBase* object, std::int64_t serverVersion) override {
        prepareNewObject(object, serverVersion);
    }
    void prepareSyncObject(CMBase*, std::int32_t, const CMSQLGenParam::NameMappings&) override {}
};
