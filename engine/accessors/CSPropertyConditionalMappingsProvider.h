// The conditional-mappings providers: per object kind, the conditions under which its properties apply, and the
// factory that picks a kind's provider by object-type code.
#pragma once

#include <cstdint>
#include <set>

#include "engine/accessors/CMPropertyConditionalMappings.h"
#include "engine/runtime/ICSAppFactory.h"

class CMSQLGenParam;

// A provider is made for one request and deleted by its caller. Every mappings object it returns is new, has only
// the table its operation names, and belongs to the caller.
class ICSPropertyConditionalMappingsProvider {
public:
    virtual ~ICSPropertyConditionalMappingsProvider() = default;

    virtual CMPropertyConditionalMappings* obtainConditionalPropertiesSupportMappings() = 0;
    virtual CMPropertyConditionalMappings* obtainConditionalValuesSupportMappings() = 0;
    virtual CMPropertyConditionalMappings* obtainConditionalCreatableMappings() = 0;
    virtual CMPropertyConditionalMappings* obtainConditionalAlterableMappings() = 0;
    // Ids that a CREATE keeps even when the comparison would leave them out.
    virtual std::set<std::int32_t> obtainCreateRetainedProperties() = 0;
    // Ids that an ALTER leaves out when the comparison marks them.
    virtual std::set<std::int32_t> obtainAlterExcludedProperties() = 0;
    // Object lists whose elements are dropped, each by its own statements, before the object itself.
    virtual std::set<std::int32_t> obtainDropFirstListProperties() = 0;
};

// The defaults: no conditions and empty sets. A kind's provider replaces what it fills.
class CSPropertyConditionalMappingsProvider : public ICSPropertyConditionalMappingsProvider {
public:
    CMPropertyConditionalMappings* obtainConditionalPropertiesSupportMappings() override { return nullptr; }
    CMPropertyConditionalMappings* obtainConditionalValuesSupportMappings() override { return nullptr; }
    CMPropertyConditionalMappings* obtainConditionalCreatableMappings() override { return nullptr; }
    CMPropertyConditionalMappings* obtainConditionalAlterableMappings() override { return nullptr; }
    std::set<std::int32_t> obtainCreateRetainedProperties() override { return {}; }
    std::set<std::int32_t> obtainAlterExcludedProperties() override { return {}; }
    std::set<std::int32_t> obtainDropFirstListProperties() override { return {}; }
};

class ICSPropertyConditionalMappingsProviderFactory : public ICSFactory {
public:
    // A new provider for the object kind, owned by the caller; null for a kind without conditions. The choice
    // depends on the code alone; the parameter block is not read.
    virtual ICSPropertyConditionalMappingsProvider* create(std::int32_t objectType, CMSQLGenParam* param) = 0;
};

// Keeps no state. The kinds' providers are added to its table as they come.
class CSPropertyConditionalMappingsProviderFactory final : public ICSPropertyConditionalMappingsProviderFactory {
public:
    ICSPropertyConditionalMappingsProvider* create(std::int32_t objectType, CMSQLGenParam* param) override;
};
