// The provider factory's table of object kinds.
#include "engine/accessors/CSPropertyConditionalMappingsProvider.h"

#include "engine/accessors/CSForeignServerPropertyConditionalMappingsProvider_PGSQL.h"
#include "engine/runtime/ObjectTypes.h"

ICSPropertyConditionalMappingsProvider* CSPropertyConditionalMappingsProviderFactory::create(std::int32_t objectType,
                                                                                             CMSQLGenParam*) {
    switch (objectType) {
        case ObjectType::CMForeignServer_PGSQL:
            return new CSForeignServerPropertyConditionalMappingsProvider_PGSQL();
        default:
            return nullptr;
    }
}
