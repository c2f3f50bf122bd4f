// The property filter.
#include "engine/accessors/CSPropertyFilter.h"

std::set<std::int32_t> CSPropertyFilter::filterProperties(const std::set<std::int32_t>& properties,
                                                          const std::set<std::int32_t>& excluded) {
    std::set<std::int32_t> result = properties;
    for (std::int32_t id : excluded) result.erase(id);
    return result;
}
