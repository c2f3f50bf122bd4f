// CMDataTransferOption: the option flags of a data transfer. Flags 0 to 33 are the options the user sets; flag
// 34 + k says whether option k is offered for the current source and target.
#pragma once

#include <array>
#include <cstdint>

#include "engine/runtime/CMObject.h"

class CMDataTransferOption : public CMObject {
public:
    static constexpr int kOptionCount = 34;
    static constexpr int kFlagCount = 2 * kOptionCount;

    CMDataTransferOption();

    std::array<bool, kFlagCount> flags{};
};
