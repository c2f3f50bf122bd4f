// CMStruct: the base of records whose members are reached by typed references. A typed reference takes a property
// id and an index and answers the address of the member of that type that the id names, or null when the record
// has no such member; callers read and write through the address. The base answers null for every id.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/runtime/CMObject.h"

class CMBookmarkedPath;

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
    virtual std::uint8_t* getByteRef(int propertyId, int index);
    virtual std::uint16_t* getUShortRef(int propertyId, int index);
    virtual std::uint64_t* getUInt64Ref(int propertyId, int index);
    virtual double* getDoubleRef(int propertyId, int index);
    // A data member: a text with its byte block.
    virtual CMBookmarkedPath* getDataRef(int propertyId, int index);
    // An ordered set of ints.
    virtual std::set<std::int32_t>* getIntSetRef(int propertyId, int index);
    // A list of objects; the record says whether it owns them.
    virtual std::vector<CMObject*>* getObjectVectorRef(int propertyId, int index);
    // Whether the record owns what its object member or object list of the id holds: owned objects join the
    // record's lock when they are placed in it, and an owned object that is replaced leaves the tree. Records own
    // nothing unless they say so.
    virtual bool ownsObjects(int propertyId) const;
};
