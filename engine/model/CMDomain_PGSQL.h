// CMDomain_PGSQL: one domain of a schema with its check constraints.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/CMCheck_PGSQL.h"
#include "engine/model/CMDatabaseEntity_PGSQL.h"
#include "engine/model/CMOwnedList.h"

class CMDomain_PGSQL : public CMDatabaseEntity_PGSQL, public ICMSystemItemCandidate {
public:
    enum Property : int {
        PropName = 0,              // string
        PropOldName = 1,           // string
        PropDisplayName = 2,       // string, read only
        PropOid = 3,               // unsigned
        PropIsSystemItem = 4,      // bool, read only
        PropOwner = 5,             // string
        PropComment = 6,           // string
        PropBaseTypeOid = 7,       // unsigned
        PropBaseTypeCategory = 8,  // int: 0 base, 1 composite, 2 domain, 3 enum, 4 range
        PropBaseTypeSchema = 9,    // string
        PropBaseType = 10,         // string
        PropLength = 11,           // int
        PropScale = 12,            // int
        PropDimensions = 13,       // int
        PropCollationSchema = 14,  // string
        PropCollation = 15,        // string
        PropDefaultValue = 16,     // string
        PropIsNotNull = 17,        // bool
        PropChecks = 18,           // object list of CMCheck_PGSQL
    };

    using CheckList = COObjectList<CMCheck_PGSQL>;

    CMDomain_PGSQL();
    ~CMDomain_PGSQL() override;

    // The checks in order.
    std::vector<CMObject*> getSubObjects() const override;
    // Names, parent link, every member and a copy of every check (with the copy as parent); no virtual group.
    CMDomain_PGSQL* copy() const override;
    // The OID rule.
    bool isSystemItem() const override;

    // The domain owns its checks, in catalog order.
    CheckList* getChecks() const { return checks_.get(); }
    // The domain owns a check it is given and becomes its parent. A null check is ignored.
    void addCheck(CMCheck_PGSQL* check);
    // A negative index (or one at or beyond the count) appends, any other inserts before that check.
    void insertCheck(CMCheck_PGSQL* check, int index);
    // Takes the first occurrence out without deleting it; the caller owns it afterwards.
    void removeCheck(CMCheck_PGSQL* check) { checks_->remove(check); }

    std::uint32_t oid = 0;
    std::string owner;
    std::string comment;
    std::uint32_t baseTypeOid = 0;
    std::int32_t baseTypeCategory = 0;
    std::string baseTypeSchema;
    std::string baseType;
    std::int32_t length = 0;
    std::int32_t scale = 0;
    std::int32_t dimensions = 0;
    std::string collationSchema;
    std::string collation;
    std::string defaultValue;
    bool isNotNull = false;

protected:
    CMDomain_PGSQL(const CMDomain_PGSQL& other) = default;

private:
    CMOwnedList<CMCheck_PGSQL> checks_;
};
