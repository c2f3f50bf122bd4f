// CMSequence_PGSQL: one sequence of a schema.
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/CMDatabaseEntity_PGSQL.h"

class CMSequence_PGSQL : public CMDatabaseEntity_PGSQL, public ICMSystemItemCandidate {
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
        PropStartValue = 8,      // int64
        PropLastValue = 9,       // int64
        PropIncrement = 10,      // int64
        PropMinimumValue = 11,   // int64
        PropNoMinimum = 12,      // bool
        PropMaximumValue = 13,   // int64
        PropNoMaximum = 14,      // bool
        PropCache = 15,          // int64
        PropIsCycled = 16,       // bool
        PropIsCalled = 17,       // bool
        PropOwnedByTable = 18,   // string
        PropOwnedByColumn = 19,  // string
    };

    CMSequence_PGSQL();
    // Both names, parent link and every member.
    CMSequence_PGSQL* copy() const override;
    // The OID rule.
    bool isSystemItem() const override;

    std::uint32_t oid = 0;
    std::string owner;
    std::string acl;
    std::string comment;
    std::int64_t startValue = 0;
    // The current value of the sequence.
    std::int64_t lastValue = 0;
    std::int64_t increment = 0;
    std::int64_t minimumValue = 0;
    // NO MINVALUE instead of minimumValue.
    bool noMinimum = false;
    std::int64_t maximumValue = 0;
    // NO MAXVALUE instead of maximumValue.
    bool noMaximum = false;
    std::int64_t cache = 0;
    bool isCycled = false;
    // The last value has been handed out.
    bool isCalled = false;
    std::string ownedByTable;
    std::string ownedByColumn;

protected:
    CMSequence_PGSQL(const CMSequence_PGSQL& other) = default;
};
