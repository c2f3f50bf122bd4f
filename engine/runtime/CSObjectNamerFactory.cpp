// Unique names by numbering, and the namer factory.
#include "engine/runtime/CSObjectNamerFactory.h"

std::string makeNumberedName(const std::string& baseName, const std::string& separator, const CSUsedNames& usedNames) {
    std::string candidate = baseName;
    for (unsigned long long counter = 1; usedNames.count(candidate) != 0; ++counter) {
        candidate = baseName + separator + std::to_string(counter);
    }
    return candidate;
}

ICSObjectNamer* CSObjectNamerFactory::create(int objectType) {
    const CSObjectNamerMaker maker = m_makers.find(objectType);
    return maker != nullptr ? maker(m_appFactory, objectType) : nullptr;
}

void CSObjectNamerFactory::registerNamer(std::int32_t objectType, CSObjectNamerMaker maker) {
    m_makers.set(objectType, maker);
}
