// CMKeyValuePair: an option name and its value, both text (options of foreign tables and their fields).
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/CMStruct.h"
#include "engine/runtime/ObjectTypes.h"

class CMKeyValuePair : public CMStruct {
public:
    enum Property : int {
        PropKey = 0,    // string: option name
        PropValue = 1,  // string: option value
    };

    explicit CMKeyValuePair(std::int32_t objectType = ObjectType::CMKeyValuePair) : CMStruct(objectType) {}
    std::string* getStringRef(int propertyId, int index) override;
    // A new pair with the key, the value and this pair's object-type code; it belongs to the caller.
    virtual CMKeyValuePair* copy() const;

    std::string key;
    std::string value;
};
