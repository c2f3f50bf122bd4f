// The conditions of PostgreSQL foreign servers: which properties apply to the chosen foreign-data wrapper.
#pragma once

#include <cstdint>
#include <set>

#include "engine/accessors/conditions/CSPropertyConditionTableProvider.h"

// Host, port and database name are options of the postgres_fdw wrapper only; the user mappings are dropped before
// the server itself.
class CSForeignServerPropertyConditionalMappingsProvider_PGSQL final : public CSPropertyConditionTableProvider {
public:
    CSForeignServerPropertyConditionalMappingsProvider_PGSQL();
    std::set<std::int32_t> obtainDropFirstListProperties() override;
};
