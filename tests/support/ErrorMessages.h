// Reading back what a failing engine call reported to the shared error centre.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSErrorCenter.h"

namespace corelline::test {

// Takes the error with the given number out of the shared error centre and returns its message ("" when the
// centre holds no such error).
inline std::string messageOf(std::uint32_t number) {
    std::string code;
    std::string message;
    CSAppFactory::instance()->getErrorCenterFactory()->getShared()->takeError(static_cast<std::int32_t>(number), code,
                                                                              message);
    return message;
}

}  // namespace corelline::test
