// The value preparator of an object kind: gives freshly made objects of the kind their starting values, for new
// objects, for objects set up to be designed, and for copies that structure synchronization compares.
#pragma once

#include <cstdint>

#include "engine/model/CMSQLGenParam.h"
#include "engine/runtime/ICSAppFactory.h"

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

// Makes the value preparator of one object-type code, owned by the caller.
using CSObjectValuePreparatorMaker = ICSObjectValuePreparator* (*)(ICSAppFactory* appFactory, std::int32_t objectType);

// `create` makes a new value preparator for an object-type code, owned by the caller (deleting it deletes the whole
// object service it belongs to), or null for a code no kind serves.
class ICSObjectValuePreparatorFactory : public ICSFactory {
public:
    virtual ICSObjectValuePreparator* create(std::int32_t objectType) = 0;
    // Serves the code with the maker from now on (a null maker stops serving it).
    virtual void registerPreparator(std::int32_t objectType, CSObjectValuePreparatorMaker maker) = 0;
};
