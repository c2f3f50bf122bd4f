// The value-preparator role of kinds whose designed objects start like new ones and whose synchronization copies
// keep their values: prepareDesignedObject is the kind's own prepareNewObject, prepareSyncObject changes nothing.
#pragma once

#include <cstdint>

#include "engine/model/ICSObjectValuePreparator.h"

class CSPreparedAsNew : public ICSObjectValuePreparator {
public:
    void prepareDesignedObject(CMBase* object, std::int64_t serverVersion) override {
        prepareNewObject(object, serverVersion);
    }
    void prepareSyncObject(CMBase* /*object*/, std::int32_t /*genParamValue*/,
                           const CMSQLGenParam::NameMappings& /*nameMappings*/) override {}
};
