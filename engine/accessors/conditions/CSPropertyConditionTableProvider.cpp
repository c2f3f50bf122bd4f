// The table-driven provider and the shared condition helpers.
#include "engine/accessors/conditions/CSPropertyConditionTableProvider.h"

#include <algorithm>

#include "engine/runtime/StringCompare.h"

CMPropertyConditionalMappings* CSPropertyConditionTableProvider::mappingsOf(ConditionTable table) const {
    CMPropertyConditionalMappings* mappings = nullptr;
    for (const PropertyConditionRow& row : m_rows) {
        if (row.table != table) {
            continue;
        }
        if (mappings == nullptr) {
            mappings = new CMPropertyConditionalMappings();
        }
        switch (table) {
            case ConditionTable::PropertiesSupport:
                mappings->addMapping(row.id, row.condition);
                break;
            case ConditionTable::ValuesSupport:
                mappings->addValuesMapping(row.id, row.condition);
                break;
            case ConditionTable::Creatable:
                mappings->addCreatableMapping(row.id, row.condition);
                break;
        }
    }
    return mappings;
}

CMPropertyConditionalMappings* CSPropertyConditionTableProvider::obtainConditionalPropertiesSupportMappings() {
    return mappingsOf(ConditionTable::PropertiesSupport);
}

CMPropertyConditionalMappings* CSPropertyConditionTableProvider::obtainConditionalValuesSupportMappings() {
    return mappingsOf(ConditionTable::ValuesSupport);
}

CMPropertyConditionalMappings* CSPropertyConditionTableProvider::obtainConditionalCreatableMappings() {
    return mappingsOf(ConditionTable::Creatable);
}

namespace conditions {

bool equalsIgnoringCase(std::string_view text, std::string_view other) {
    return std::equal(text.begin(), text.end(), other.begin(), other.end(),
                      [](char a, char b) { return asciiToLower(a) == asciiToLower(b); });
}

bool isOneOfIgnoringCase(std::string_view text, std::initializer_list<std::string_view> names) {
    return std::any_of(names.begin(), names.end(), [&](std::string_view name) { return equalsIgnoringCase(text, name); });
}

}  // namespace conditions
