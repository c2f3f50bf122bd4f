// CMRange: a text range (location and length), as the function model keeps the parts of its definition text and
// the snippet search reports the places it finds.
#pragma once

#include <cstdint>

#include "engine/model/CMStruct.h"

class CMRange : public CMStruct, public ICOCopy {
public:
    enum Property : int {
        PropLocation = 0,  // int64: offset of the first character
        PropLength = 1,    // int64: number of characters
    };

    CMRange();
    CMRange(std::int64_t location, std::int64_t length);
    std::int64_t* getInt64Ref(int propertyId, int index) override;
    CMRange* copy() const override;

    std::int64_t location = 0;
    std::int64_t length = 0;
};
