// Unique names by numbering.
#include "engine/runtime/CSObjectNamer.h"

std::string CSObjectNamer::makeUniqueName(const std::string& baseName, const std::string& separator,
                                          const std::set<std::string>& usedNames) {
    std::string candidate = baseName;
    for (unsigned long long counter = 1; usedNames.count(candidate) != 0; ++counter) {
        candidate = baseName + separator + std::to_string(counter);
    }
    return candidate;
}

ICSObjectNamer* CSObjectNamerFactory::create(int /*objectType*/) { return new CSObjectNamer(m_appFactory); }
