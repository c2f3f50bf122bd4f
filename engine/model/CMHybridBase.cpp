// The hybrid base class and the store of the reserved properties.
#include "engine/model/CMHybridBase.h"

CMHybridReservedProperties::CMHybridReservedProperties(std::string_view layout) {
    int position = 0;
    for (char type : layout) {
        ++position;
        switch (type) {
            case 't':
                slots_.emplace(position, CMHybridProperty<std::string>());
                break;
            case 'b':
                slots_.emplace(position, CMHybridProperty<bool>());
                break;
            case 'i':
                slots_.emplace(position, CMHybridProperty<std::int32_t>());
                break;
            case 'l':
                slots_.emplace(position, CMHybridProperty<std::int64_t>());
                break;
            case 's':
                slots_.emplace(position, CMHybridProperty<CMHybridTextList>());
                break;
            default:  // a named member of the class
                break;
        }
    }
}

CMHybridBase::CMHybridBase(std::int32_t objectType) : CMBase(objectType) {}

CMHybridBase::CMHybridBase(const CMHybridBase& other)
    : CMBase(other), sourceKind_(other.sourceKind_), currentKind_(other.currentKind_), kindSet_(other.kindSet_) {
    setVirtualGroup(other.getVirtualGroup());
}

CMHybridBase::~CMHybridBase() = default;
