// Option entries of user mappings.
#include "engine/model/CMForeignServerUserMappingOption_PGSQL.h"

#include "engine/runtime/ObjectTypes.h"

CMForeignServerUserMappingOption_PGSQL::CMForeignServerUserMappingOption_PGSQL()
    : CMOptionEntry_PGSQL(ObjectType::CMForeignServerUserMappingOption_PGSQL) {}

CMForeignServerUserMappingOption_PGSQL* CMForeignServerUserMappingOption_PGSQL::copy() const {
    return new CMForeignServerUserMappingOption_PGSQL(*this);
}
