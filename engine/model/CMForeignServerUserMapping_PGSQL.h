// CMForeignServerUserMapping_PGSQL: one user mapping of a foreign server: a local role (the name) mapped to
// credentials on the foreign server, with its own options.
#pragma once

#include <string>
#include <vector>

#include "engine/model/CMDatabaseEntity_PGSQL.h"
#include "engine/model/CMForeignServerUserMappingOption_PGSQL.h"
#include "engine/model/CMOwnedList.h"

class CMForeignServerUserMapping_PGSQL : public CMDatabaseEntity_PGSQL {
public:
    enum Property : int {
        PropName = 0,         // string: the local role
        PropOldName = 1,      // string, read only
        PropDisplayName = 2,  // string, read only
        PropUser = 3,         // string
        PropPassword = 4,     // string
        PropOptions = 5,      // object list of CMForeignServerUserMappingOption_PGSQL
    };

    using OptionList = COObjectList<CMForeignServerUserMappingOption_PGSQL>;

    CMForeignServerUserMapping_PGSQL();
    ~CMForeignServerUserMapping_PGSQL() override;

    // Names, parent link, user, password, foreign server name and a copy of every option entry.
    CMForeignServerUserMapping_PGSQL* copy() const override;

    // The options in order; the mapping owns the entries.
    OptionList* getOptions() const { return options_.get(); }

    // The foreign server the mapping belongs to.
    std::string foreignServerName;
    std::string user;
    std::string password;

protected:
    CMForeignServerUserMapping_PGSQL(const CMForeignServerUserMapping_PGSQL& other) = default;

private:
    CMOwnedList<CMForeignServerUserMappingOption_PGSQL> options_;
};
