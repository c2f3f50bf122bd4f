// CMStruct: the base of records whose members are reached by typed references. A typed reference takes a property
// id and an index and answers the address of the member of that type that the id names, or null when the record
// has no such member; callers read and write through the address. The base answers null for every id.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime/CMObject.h"

class CMStruct : public CMObject {
public:
    explicit CMStruct(std::int32_t objectType) : CMObject(objectType) {}
    CMStruct(const CMStruct& other) = default;
    ~CMStruct() override = default;

    virtual bool* getBoolRef(int propertyId, int index);
    virtual std::string* getStringRef(int propertyId, int index);
    virtual std::int32_t* getIntRef(int propertyId, int index);
    virtual std::uint32_t* getUIntRef(int propertyId, int index);
    virtual std::int64_t* getInt64Ref(int propertyId, int index);
    // The address of an object-pointer member; the record says whether it owns what the member points to.
    virtual CMObject** getObjectRef(int propertyId, int index);
    virtual std::vector<std::string>* getStringVectorRef(int propertyId, int index);
};
