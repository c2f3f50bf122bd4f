// The foreign-server conditions.
#include "engine/accessors/CSForeignServerPropertyConditionalMappingsProvider_PGSQL.h"

#include "engine/model/CMForeignServer_PGSQL.h"

namespace {

// The provider is only asked about foreign servers; anything else has no wrapper and so no such options.
bool usesPostgresWrapper(CMBase* object, std::uint64_t) {
    const auto* server = conditions::as<CMForeignServer_PGSQL>(object);
    return server != nullptr && conditions::equalsIgnoringCase(server->wrapper, "postgres_fdw");
}

constexpr ConditionTable Supported = ConditionTable::PropertiesSupport;

constexpr PropertyConditionRow kForeignServerRows[] = {
    {Supported, CMForeignServer_PGSQL::PropHost, &usesPostgresWrapper},
    {Supported, CMForeignServer_PGSQL::PropPort, &usesPostgresWrapper},
    {Supported, CMForeignServer_PGSQL::PropDbName, &usesPostgresWrapper},
};

}  // namespace

CSForeignServerPropertyConditionalMappingsProvider_PGSQL::CSForeignServerPropertyConditionalMappingsProvider_PGSQL()
    : CSPropertyConditionTableProvider(kForeignServerRows) {}

std::set<std::int32_t> CSForeignServerPropertyConditionalMappingsProvider_PGSQL::obtainDropFirstListProperties() {
    return {CMForeignServer_PGSQL::PropUserMappings};
}
