// The property accessor of the engine options (CMOptions).
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

// Serves the options by property id: strings 0 to 16, 26, 28 and 29; signed 64-bit 17; bools 18, 19, 21, 23, 24;
// signed 32-bit 20, 22, 25; unsigned 32-bit 27. A string id it does not serve reads as empty, an integer id as -1;
// writes to ids it does not serve are ignored.
class CSOptionsPropertyAccessor : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

    bool getBool(std::int32_t id, std::int32_t index) override;
    std::string getString(std::int32_t id, std::int32_t index) override;
    std::int32_t getInt(std::int32_t id, std::int32_t index) override;
    std::uint32_t getUInt(std::int32_t id, std::int32_t index) override;
    std::int64_t getInt64(std::int32_t id, std::int32_t index) override;
    void setBool(std::int32_t id, bool value, std::int32_t index) override;
    void setString(std::int32_t id, const std::string& value, std::int32_t index) override;
    void setInt(std::int32_t id, std::int32_t value, std::int32_t index) override;
    void setUInt(std::int32_t id, std::uint32_t value, std::int32_t index) override;
    void setInt64(std::int32_t id, std::int64_t value, std::int32_t index) override;
};
