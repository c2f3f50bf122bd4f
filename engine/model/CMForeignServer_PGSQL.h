// CMForeignServer_PGSQL: one foreign server of a database, with its options and its user mappings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/CMDatabaseEntity_PGSQL.h"
#include "engine/model/CMForeignServerOption_PGSQL.h"
#include "engine/model/CMForeignServerUserMapping_PGSQL.h"
#include "engine/model/CMOwnedList.h"

class CMForeignServer_PGSQL : public CMDatabaseEntity_PGSQL, public ICMSystemItemCandidate {
public:
    enum Property : int {
        PropName = 0,            // string
        PropOldName = 1,         // string
        PropDisplayName = 2,     // string, read only
        PropOid = 3,             // unsigned
        PropIsSystemItem = 4,    // bool, read only
        PropOwner = 5,           // string
        PropAcl = 6,             // string
        PropComment = 7,         // string
        PropWrapper = 8,         // string
        PropHost = 9,            // string
        PropPort = 10,           // string
        PropDbName = 11,         // string
        PropOptions = 12,        // object list of CMForeignServerOption_PGSQL
        PropOptionsText = 13,    // string
        PropServerType = 14,     // string
        PropServerVersion = 15,  // string
        PropUserMappings = 16,   // object list of CMForeignServerUserMapping_PGSQL
    };

    using OptionList = COObjectList<CMForeignServerOption_PGSQL>;
    using UserMappingList = COObjectList<CMForeignServerUserMapping_PGSQL>;

    CMForeignServer_PGSQL();
    ~CMForeignServer_PGSQL() override;

    // Names, parent link, every member, and a copy of every option entry and user mapping (with the copy as
    // parent).
    CMForeignServer_PGSQL* copy() const override;
    // The OID rule.
    bool isSystemItem() const override;

    // The server owns both lists and their elements.
    OptionList* getOptions() const { return options_.get(); }
    UserMappingList* getUserMappings() const { return userMappings_.get(); }

    // Unknown until fetched.
    std::uint32_t oid = 0xFFFFFFFF;
    std::string owner;
    std::string acl;
    std::string comment;
    // The foreign-data wrapper.
    std::string wrapper;
    std::string host;
    std::string port;
    std::string dbName;
    // The OPTIONS array text as the catalog returned it.
    std::string optionsText;
    std::string serverType;
    std::string serverVersion;

protected:
    CMForeignServer_PGSQL(const CMForeignServer_PGSQL& other) = default;

private:
    CMOwnedList<CMForeignServerOption_PGSQL> options_;
    CMOwnedList<CMForeignServerUserMapping_PGSQL> userMappings_;
};
