// The engine options' members by property id.
#include "engine/model/CMOptions.h"

namespace {

bool isStringId(int id) { return (id >= 0 && id <= 16) || id == 26 || id == 28 || id == 29; }
bool isBoolId(int id) { return id == 18 || id == 19 || id == 21 || id == 23 || id == 24; }
bool isIntId(int id) { return id == 20 || id == 22 || id == 25; }

}  // namespace

CMOptions::CMOptions() : CMObject(ObjectType::CMOptions) {
    m_bools[PropAutoSave] = true;
    m_ints[PropAutoSaveInterval] = 30;
}

std::string* CMOptions::stringRef(int propertyId) { return isStringId(propertyId) ? &m_strings[propertyId] : nullptr; }

bool* CMOptions::boolRef(int propertyId) { return isBoolId(propertyId) ? &m_bools[propertyId] : nullptr; }

std::int32_t* CMOptions::intRef(int propertyId) { return isIntId(propertyId) ? &m_ints[propertyId] : nullptr; }
