// The foreign-server conditions.
#include "engine/accessors/CSForeignServerPropertyConditionalMappingsProvider_PGSQL.h"

#include "engine/model/CMForeignServer_PGSQL.h"
#include "engine/runtime/StringCompare.h"

namespace {

// The provider is only asked about foreign servers; anything else has no wrapper and so no such options.
bool usesPostgresWrapper(CMBase* object, std::uint64_t) {
    const auto* server = dynamic_cast<const CMForeignServer_PGSQL*>(object);
    return server != nullptr && isEqualStringIgnoreCase(server->wrapper, "postgres_fdw");
}

}  // namespace

CMPropertyConditionalMappings*
CSForeignServerPropertyConditionalMappingsProvider_PGSQL::obtainConditionalPropertiesSupportMappings() {
    auto* mappings = new CMPropertyConditionalMappings();
    for (std::int32_t id :
         {CMForeignServer_PGSQL::PropHost, CMForeignServer_PGSQL::PropPort, CMForeignServer_PGSQL::PropDbName}) {
        mappings->addMapping(id, &usesPostgresWrapper);
    }
    return mappings;
}

std::set<std::int32_t> CSForeignServerPropertyConditionalMappingsProvider_PGSQL::obtainDropFirstListProperties() {
    return {CMForeignServer_PGSQL::PropUserMappings};
}
