// CMLanguage_PGSQL: one procedural language of a database.
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/CMDatabaseEntity_PGSQL.h"

class CMLanguage_PGSQL : public CMDatabaseEntity_PGSQL, public ICMSystemItemCandidate {
public:
    enum Property : int {
        PropName = 0,              // string
        PropOldName = 1,           // string
        PropDisplayName = 2,       // string, read only
        PropOid = 3,               // unsigned
        PropIsSystemItem = 4,      // bool, read only
        PropOwner = 5,             // string
        PropAcl = 6,               // string
        PropComment = 7,           // string
        PropHandlerSchema = 8,     // string
        PropHandler = 9,           // string
        PropValidatorSchema = 10,  // string
        PropValidator = 11,        // string
        PropIsTrusted = 12,        // bool
    };

    CMLanguage_PGSQL();
    // Both names, parent link and every member.
    CMLanguage_PGSQL* copy() const override;
    // The OID rule.
    bool isSystemItem() const override;

    // Unknown until fetched.
    std::uint32_t oid = 0xFFFFFFFF;
    std::string owner;
    std::string acl;
    std::string comment;
    // The call handler function.
    std::string handlerSchema;
    std::string handler;
    std::string validatorSchema;
    std::string validator;
    bool isTrusted = false;

protected:
    CMLanguage_PGSQL(const CMLanguage_PGSQL& other) = default;
};
