// Sort keys, filter conditions, columns and their lists.
#include "engine/model/CMDataViewConditions.h"

#include "engine/runtime/ObjectTypes.h"

CMSort::CMSort() : CMStruct(ObjectType::CMSort) {}

CMSort::CMSort(const std::string& name, std::int32_t sortDirection)
    : CMStruct(ObjectType::CMSort), fieldName(name), direction(sortDirection) {}

CMSort* CMSort::copy() const { return new CMSort(*this); }

bool* CMSort::getBoolRef(int propertyId, int) {
    switch (propertyId) {
        case 2: return &custom;
        case 3: return &enabled;
        default: return nullptr;
    }
}

std::string* CMSort::getStringRef(int propertyId, int) { return propertyId == 0 ? &fieldName : nullptr; }

std::int32_t* CMSort::getIntRef(int propertyId, int) { return propertyId == 1 ? &direction : nullptr; }

CMProjection::CMProjection() : CMStruct(ObjectType::CMProjection) {}

CMProjection::CMProjection(const std::string& name) : CMStruct(ObjectType::CMProjection), fieldName(name) {}

CMProjection* CMProjection::copy() const { return new CMProjection(*this); }

bool* CMProjection::getBoolRef(int propertyId, int) {
    switch (propertyId) {
        case 1: return &shown;
        case 2: return &custom;
        case 3: return &enabled;
        default: return nullptr;
    }
}

std::string* CMProjection::getStringRef(int propertyId, int) { return propertyId == 0 ? &fieldName : nullptr; }

CMTableViewFilter::CMTableViewFilter() : CMObject(ObjectType::CMTableViewFilter) {}

CMTableViewFilter::CMTableViewFilter(const CMTableViewFilter& other)
    : CMObject(other),
      value1(other.value1),
      value2(other.value2),
      criteria(other.criteria),
      fieldName(other.fieldName),
      fieldType(other.fieldType),
      indent(other.indent),
      conjunctive(other.conjunctive),
      active(other.active),
      negate(other.negate),
      valueType(other.valueType) {}

CMSorts::CMSorts() : CMDataViewList(ObjectType::CMSorts) {}
CMFilters::CMFilters() : CMDataViewList(ObjectType::CMFilters) {}
CMProjections::CMProjections() : CMDataViewList(ObjectType::CMProjections) {}
