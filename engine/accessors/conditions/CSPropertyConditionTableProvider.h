// The shared shape of the PostgreSQL conditional-mappings providers: a provider is one constant table of (table,
// property id, condition) rows in insertion order, and its conditions are small free functions. Also the helpers
// those functions share.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "engine/accessors/CSPropertyConditionalMappingsProvider.h"

class CMBase;

enum class ConditionTable : std::uint8_t {
    PropertiesSupport,
    ValuesSupport,
    Creatable,
};

using PropertyConditionFunction = bool (*)(CMBase* object, std::uint64_t serverVersion);

struct PropertyConditionRow {
    ConditionTable table;
    std::int32_t id;
    PropertyConditionFunction condition;
};

// Answers each of its tables as a new mappings object holding that table's rows in order, or null when the
// provider has no row for it (the kind then keeps the version's answers).
class CSPropertyConditionTableProvider : public CSPropertyConditionalMappingsProvider {
public:
    explicit CSPropertyConditionTableProvider(std::span<const PropertyConditionRow> rows) : m_rows(rows) {}

    CMPropertyConditionalMappings* obtainConditionalPropertiesSupportMappings() override;
    CMPropertyConditionalMappings* obtainConditionalValuesSupportMappings() override;
    CMPropertyConditionalMappings* obtainConditionalCreatableMappings() override;

private:
    CMPropertyConditionalMappings* mappingsOf(ConditionTable table) const;

    std::span<const PropertyConditionRow> m_rows;
};

namespace conditions {

// The object as the provider's class. A condition handed anything else (or nothing) answers false.
template <class T>
T* as(CMBase* object) {
    return dynamic_cast<T*>(object);
}

// The low 32 bits of the version as a signed number, the form the conditions compare.
inline std::int32_t signedVersion(std::uint64_t serverVersion) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(serverVersion));
}

// Index method codes (0 none chosen, 1 R-Tree, 2 B-Tree, 3 Hash, 4 GiST, 5 GIN, 6 SP-GiST, 7 BRIN) as bits, for
// conditions on the methods that know a property.
constexpr std::uint32_t methodBit(std::int32_t method) { return 1U << static_cast<std::uint32_t>(method); }
// Whether the method code is one of the mask's; a code outside 0 to 31 never is.
constexpr bool isMethodIn(std::int32_t method, std::uint32_t mask) {
    const auto code = static_cast<std::uint32_t>(method);
    return code < 32 && (mask & (1U << code)) != 0;
}
// The methods with pages to fill: none chosen, B-Tree, Hash, GiST and SP-GiST.
inline constexpr std::uint32_t kFillFactorMethods = methodBit(0) | methodBit(2) | methodBit(3) | methodBit(4) | methodBit(6);

// Whole-string comparison ignoring ASCII letter case.
bool equalsIgnoringCase(std::string_view text, std::string_view other);
bool isOneOfIgnoringCase(std::string_view text, std::initializer_list<std::string_view> names);

}  // namespace conditions
