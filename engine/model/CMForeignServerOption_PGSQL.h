// Option entries of foreign servers and user mappings: an option name (the name) and its value. CMOptionEntry_PGSQL
// holds what both kinds share.
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/CMDatabaseEntity_PGSQL.h"

class CMOptionEntry_PGSQL : public CMDatabaseEntity_PGSQL {
public:
    enum Property : int {
        PropName = 0,         // string: the option name
        PropOldName = 1,      // string
        PropDisplayName = 2,  // string, read only
        PropValue = 3,        // string
    };

    std::string value;

protected:
    explicit CMOptionEntry_PGSQL(std::int32_t objectType) : CMDatabaseEntity_PGSQL(objectType) {}
    CMOptionEntry_PGSQL(const CMOptionEntry_PGSQL& other) = default;
};

// One OPTIONS entry of a foreign server.
class CMForeignServerOption_PGSQL : public CMOptionEntry_PGSQL {
public:
    CMForeignServerOption_PGSQL();
    // Both names, parent link and value.
    CMForeignServerOption_PGSQL* copy() const override;

protected:
    CMForeignServerOption_PGSQL(const CMForeignServerOption_PGSQL& other) = default;
};
