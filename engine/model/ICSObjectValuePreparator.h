// The value preparator of an object kind: gives freshly made objects of the kind their starting values, for new
// objects, for objects set up to be designed, and for copies that structure synchronization compares.
#pragma once

#include <cstdint>

#include "engine/model/CMSQLGenParam.h"

class CMBase;

class ICSObjectValuePreparator {
public:
    virtual ~ICSObjectValuePreparator() = default;
    // serverVersion: the version of the server that will hold the object; -1 when it has none, 0 when unknown.
    virtual void prepareNewObject(CMBase* object, std::int64_t serverVersion) = 0;
    virtual void prepareDesignedObject(CMBase* object, std::int64_t serverVersion) = 0;
    // genParamValue: one value of the SQL-generation parameter that asked for the preparation.
    virtual void prepareSyncObject(CMBase* object, std::int32_t genParamValue,
                                   const CMSQLGenParam::NameMappings& nameMappings) = 0;
};
