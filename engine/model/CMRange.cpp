// Text ranges.
#include "engine/model/CMRange.h"

#include "engine/runtime/ObjectTypes.h"

CMRange::CMRange() : CMStruct(ObjectType::CMRange) {}

CMRange::CMRange(std::int64_t location, std::int64_t length)
    : CMStruct(ObjectType::CMRange), location(location), length(length) {}

std::int64_t* CMRange::getInt64Ref(int propertyId, int) {
    switch (propertyId) {
        case PropLocation:
            return &location;
        case PropLength:
            return &length;
        default:
            return nullptr;
    }
}

CMRange* CMRange::copy() const { return new CMRange(location, length); }
