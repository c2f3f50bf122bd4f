// The engine options by property id.
#include "engine/accessors/CSOptionsPropertyAccessor.h"

#include "engine/model/CMOptions.h"

namespace {

constexpr int kUIntId = 27;
constexpr int kInt64Id = CMOptions::PropInt64Option;

CMOptions& options(CMObject* object) { return *static_cast<CMOptions*>(object); }

}  // namespace

bool CSOptionsPropertyAccessor::getBool(std::int32_t id, std::int32_t) {
    const bool* value = options(m_accessedObject).boolRef(id);
    return value != nullptr && *value;
}

std::string CSOptionsPropertyAccessor::getString(std::int32_t id, std::int32_t) {
    const std::string* value = options(m_accessedObject).stringRef(id);
    return value != nullptr ? *value : std::string();
}

std::int32_t CSOptionsPropertyAccessor::getInt(std::int32_t id, std::int32_t) {
    const std::int32_t* value = options(m_accessedObject).intRef(id);
    return value != nullptr ? *value : -1;
}

std::uint32_t CSOptionsPropertyAccessor::getUInt(std::int32_t id, std::int32_t) {
    return id == kUIntId ? options(m_accessedObject).uintOption : static_cast<std::uint32_t>(-1);
}

std::int64_t CSOptionsPropertyAccessor::getInt64(std::int32_t id, std::int32_t) {
    return id == kInt64Id ? options(m_accessedObject).int64Option : -1;
}

void CSOptionsPropertyAccessor::setBool(std::int32_t id, bool value, std::int32_t) {
    if (bool* target = options(m_accessedObject).boolRef(id)) *target = value;
}

void CSOptionsPropertyAccessor::setString(std::int32_t id, const std::string& value, std::int32_t) {
    if (std::string* target = options(m_accessedObject).stringRef(id)) *target = value;
}

void CSOptionsPropertyAccessor::setInt(std::int32_t id, std::int32_t value, std::int32_t) {
    if (std::int32_t* target = options(m_accessedObject).intRef(id)) *target = value;
}

void CSOptionsPropertyAccessor::setUInt(std::int32_t id, std::uint32_t value, std::int32_t) {
    if (id == kUIntId) options(m_accessedObject).uintOption = value;
}

void CSOptionsPropertyAccessor::setInt64(std::int32_t id, std::int64_t value, std::int32_t) {
    if (id == kInt64Id) options(m_accessedObject).int64Option = value;
}
