// The tables of conditional property mappings.
#include "engine/accessors/CMPropertyConditionalMappings.h"

#include <utility>

CMPropertyConditionalMappings::CMPropertyConditionalMappings() = default;

CMPropertyConditionalMappings::~CMPropertyConditionalMappings() = default;

template <class Condition>
void CMPropertyConditionalMappings::add(Table<Condition>& table, std::int32_t propertyId, Condition condition) {
    if (table == nullptr) {
        table = std::make_unique<std::map<std::int32_t, Condition>>();
    }
    table->try_emplace(propertyId, std::move(condition));
}

template <class Condition>
const Condition* CMPropertyConditionalMappings::find(const Table<Condition>& table, std::int32_t propertyId) {
    if (table == nullptr) {
        return nullptr;
    }
    auto found = table->find(propertyId);
    return found != table->end() ? &found->second : nullptr;
}

void CMPropertyConditionalMappings::addMapping(std::int32_t propertyId, PropertyCondition condition) {
    add(m_supported, propertyId, std::move(condition));
}

void CMPropertyConditionalMappings::addValuesMapping(std::int32_t propertyId, PropertyCondition condition) {
    add(m_values, propertyId, std::move(condition));
}

void CMPropertyConditionalMappings::addCreatableMapping(std::int32_t propertyId, PropertyCondition condition) {
    add(m_creatable, propertyId, std::move(condition));
}

void CMPropertyConditionalMappings::addAlterableMapping(std::int32_t propertyId, AlterCondition condition) {
    add(m_alterable, propertyId, std::move(condition));
}

const PropertyCondition* CMPropertyConditionalMappings::findMapping(std::int32_t propertyId) const {
    return find(m_supported, propertyId);
}

const PropertyCondition* CMPropertyConditionalMappings::findValuesMapping(std::int32_t propertyId) const {
    return find(m_values, propertyId);
}

const PropertyCondition* CMPropertyConditionalMappings::findCreatableMapping(std::int32_t propertyId) const {
    return find(m_creatable, propertyId);
}

const AlterCondition* CMPropertyConditionalMappings::findAlterableMapping(std::int32_t propertyId) const {
    return find(m_alterable, propertyId);
}
