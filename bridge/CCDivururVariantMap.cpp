// The controller's named value maps, which windows fill and hand to a form as a command.
#include "bridge/CCDivurur.h"
#include "engine/model/CMVariantMap.h"

namespace {

// Whether the map holds the key, written to *found when the caller asked.
bool lookUp(const CMVariantMap* map, const std::string& key, bool* found) {
    const bool present = map != nullptr && map->contains(key);
    if (found != nullptr) *found = present;
    return present;
}

}  // namespace

CMVariantMap* CCDivurur::variantMapCreate(const std::string& name) { return new CMVariantMap(name); }

void CCDivurur::variantMapRelease(CMVariantMap* map) { delete map; }

void CCDivurur::variantMapSetString(CMVariantMap* map, const std::string& key, const std::string& value) {
    if (map != nullptr) map->set(key, value);
}

void CCDivurur::variantMapSetInt(CMVariantMap* map, const std::string& key, std::int32_t value) {
    if (map != nullptr) map->set(key, static_cast<std::int64_t>(value));
}

void CCDivurur::variantMapSetFloat(CMVariantMap* map, const std::string& key, float value) {
    if (map != nullptr) map->setFloat(key, value);
}

void CCDivurur::variantMapSetDouble(CMVariantMap* map, const std::string& key, double value) {
    if (map != nullptr) map->setDouble(key, value);
}

void CCDivurur::variantMapSetObject(CMVariantMap* map, const std::string& key, void* object) {
    if (map != nullptr) map->setObject(key, object);
}

std::string CCDivurur::variantMapGetString(CMVariantMap* map, const std::string& key, bool* found) {
    return lookUp(map, key, found) ? map->getString(key) : std::string();
}

std::int32_t CCDivurur::variantMapGetInt(CMVariantMap* map, const std::string& key, bool* found) {
    return lookUp(map, key, found) ? static_cast<std::int32_t>(map->getInteger(key)) : 0;
}

float CCDivurur::variantMapGetFloat(CMVariantMap* map, const std::string& key, bool* found) {
    return lookUp(map, key, found) ? map->getFloat(key) : 0.0F;
}

double CCDivurur::variantMapGetDouble(CMVariantMap* map, const std::string& key, bool* found) {
    return lookUp(map, key, found) ? map->getDouble(key) : 0.0;
}

void* CCDivurur::variantMapGetObject(CMVariantMap* map, const std::string& key, bool* found) {
    return lookUp(map, key, found) ? map->getObject(key) : nullptr;
}
