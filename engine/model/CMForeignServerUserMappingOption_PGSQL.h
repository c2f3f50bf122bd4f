// CMForeignServerUserMappingOption_PGSQL: one OPTIONS entry of a user mapping.
#pragma once

#include "engine/model/CMForeignServerOption_PGSQL.h"

class CMForeignServerUserMappingOption_PGSQL : public CMOptionEntry_PGSQL {
public:
    CMForeignServerUserMappingOption_PGSQL();
    // Both names, parent link and value.
    CMForeignServerUserMappingOption_PGSQL* copy() const override;

protected:
    CMForeignServerUserMappingOption_PGSQL(const CMForeignServerUserMappingOption_PGSQL& other) = default;
};
