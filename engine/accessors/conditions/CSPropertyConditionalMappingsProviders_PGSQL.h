// The PostgreSQL conditional-mappings providers, one per object kind. Most are thin shells over their condition
// table; the few with further answers say so.
#pragma once

#include <cstdint>
#include <set>

#include "engine/accessors/conditions/CSPropertyConditionTableProvider.h"

#define CORELLINE_DECLARE_CONDITION_PROVIDER(Name)                 \
    class Name final : public CSPropertyConditionTableProvider {   \
    public:                                                        \
        Name();                                                    \
    };

CORELLINE_DECLARE_CONDITION_PROVIDER(CSAggregatePropertyConditionalMappingsProvider_PGSQL)
CORELLINE_DECLARE_CONDITION_PROVIDER(CSCastPropertyConditionalMappingsProvider_PGSQL)
CORELLINE_DECLARE_CONDITION_PROVIDER(CSCheckPropertyConditionalMappingsProvider_PGSQL)
CORELLINE_DECLARE_CONDITION_PROVIDER(CSDomainPropertyConditionalMappingsProvider_PGSQL)
CORELLINE_DECLARE_CONDITION_PROVIDER(CSExcludePropertyConditionalMappingsProvider_PGSQL)
CORELLINE_DECLARE_CONDITION_PROVIDER(CSExcludeElementPropertyConditionalMappingsProvider_PGSQL)
CORELLINE_DECLARE_CONDITION_PROVIDER(CSForeignKeyPropertyConditionalMappingsProvider_PGSQL)
CORELLINE_DECLARE_CONDITION_PROVIDER(CSIndexPropertyConditionalMappingsProvider_PGSQL)
CORELLINE_DECLARE_CONDITION_PROVIDER(CSIndexFieldPropertyConditionalMappingsProvider_PGSQL)
CORELLINE_DECLARE_CONDITION_PROVIDER(CSOperatorClassPropertyConditionalMappingsProvider_PGSQL)
CORELLINE_DECLARE_CONDITION_PROVIDER(CSPartitionPropertyConditionalMappingsProvider_PGSQL)
CORELLINE_DECLARE_CONDITION_PROVIDER(CSPrimaryKeyPropertyConditionalMappingsProvider_PGSQL)
CORELLINE_DECLARE_CONDITION_PROVIDER(CSRulePropertyConditionalMappingsProvider_PGSQL)
CORELLINE_DECLARE_CONDITION_PROVIDER(CSRolePropertyConditionalMappingsProvider_PGSQL)
CORELLINE_DECLARE_CONDITION_PROVIDER(CSTablePropertyConditionalMappingsProvider_PGSQL)
CORELLINE_DECLARE_CONDITION_PROVIDER(CSTriggerPropertyConditionalMappingsProvider_PGSQL)
CORELLINE_DECLARE_CONDITION_PROVIDER(CSTypeBasePropertyConditionalMappingsProvider_PGSQL)
CORELLINE_DECLARE_CONDITION_PROVIDER(CSUniquePropertyConditionalMappingsProvider_PGSQL)

#undef CORELLINE_DECLARE_CONDITION_PROVIDER

// Columns: also the collation and its schema, which an ALTER leaves out when the comparison marks them.
class CSTableFieldPropertyConditionalMappingsProvider_PGSQL final : public CSPropertyConditionTableProvider {
public:
    CSTableFieldPropertyConditionalMappingsProvider_PGSQL();
    std::set<std::int32_t> obtainAlterExcludedProperties() override;
};

// Composite-type attributes: also their type properties 1 to 8, which an ALTER leaves out when marked.
class CSTypeCompositeMemberPropertyConditionalMappingsProvider_PGSQL final : public CSPropertyConditionTableProvider {
public:
    CSTypeCompositeMemberPropertyConditionalMappingsProvider_PGSQL();
    std::set<std::int32_t> obtainAlterExcludedProperties() override;
};

// Partition keys have no conditions: an empty supported-properties table.
class CSTablePartitionKeyPropertyConditionalMappingsProvider_PGSQL final
    : public CSPropertyConditionalMappingsProvider {
public:
    CMPropertyConditionalMappings* obtainConditionalPropertiesSupportMappings() override;
};

// Enum types: only whether a changed label list can be altered in place.
class CSTypeEnumPropertyConditionalMappingsProvider_PGSQL final : public CSPropertyConditionalMappingsProvider {
public:
    CMPropertyConditionalMappings* obtainConditionalAlterableMappings() override;
};
