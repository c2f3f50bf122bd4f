// CMView_PGSQL: one view with its rewrite rules.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/model/CMDatabaseEntity_PGSQL.h"
#include "engine/model/CMOwnedList.h"
#include "engine/model/CMRule_PGSQL.h"

class CMView_PGSQL : public CMDatabaseEntity_PGSQL, public ICMSystemItemCandidate {
public:
    enum Property : int {
        PropName = 0,               // string
        PropOldName = 1,            // string
        PropDisplayName = 2,        // string, read only
        PropVirtualGroup = 3,       // object: a CMVirtualGroup
        PropComment = 4,            // string
        PropDefinition = 5,         // string
        PropOwner = 6,              // string
        PropIsSecurityBarrier = 7,  // bool
        PropCheckOption = 8,        // string
        PropRules = 9,              // object list of CMRule_PGSQL
        PropOid = 10,               // unsigned; also int64 (a 64-bit write keeps the low 32 bits)
        PropIsSystemItem = 11,      // bool, read only
        PropAcl = 12,               // string
        PropSchemaName = 13,        // string
    };

    using RuleList = COObjectList<CMRule_PGSQL>;

    CMView_PGSQL();
    ~CMView_PGSQL() override;

    // The rules in order.
    std::vector<CMObject*> getSubObjects() const override;
    // Names, parent link and every member (no virtual group), and a copy of every rule naming the copy.
    CMView_PGSQL* copy() const override;
    // The OID rule.
    bool isSystemItem() const override;

    RuleList* getRules() const { return rules_.get(); }
    // Both make the rule name this view (tableName) and have it as parent; the view owns it. A negative position,
    // or one at or beyond the count, appends; any other puts the rule before that position.
    void addRule(CMRule_PGSQL* rule);
    void insertRule(CMRule_PGSQL* rule, int index);
    // Empties the rule's tableName and takes it out without deleting it (its parent link stays); the caller owns
    // it. A rule that is not in the list is left as it is.
    void removeRule(CMRule_PGSQL* rule);
    // Takes the rule at the position out the same way and answers it; null, and no change, outside the list.
    CMRule_PGSQL* removeRuleAt(int index);

    std::string comment;
    bool isSecurityBarrier = false;
    // "LOCAL", "CASCADED" or empty.
    std::string checkOption;
    // The view's query text.
    std::string definition;
    std::string owner;
    std::uint32_t oid = 0;
    std::string acl;
    std::string schemaName;
    // The view's columns as the column pick lists last read them (name, data-type name), in column order; empty
    // when made and in a copy. Read and written only under the view's lock.
    std::vector<std::pair<std::string, std::string>> columnCache;

protected:
    CMView_PGSQL(const CMView_PGSQL& other) = default;

private:
    CMOwnedList<CMRule_PGSQL> rules_;
};
