// CMMaterializedView_PGSQL: one materialized view with its indexes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/CMDatabaseEntity_PGSQL.h"
#include "engine/model/CMIndex_PGSQL.h"
#include "engine/model/CMOwnedList.h"

class CMMaterializedView_PGSQL : public CMDatabaseEntity_PGSQL, public ICMSystemItemCandidate {
public:
    enum Property : int {
        PropName = 0,           // string
        PropOldName = 1,        // string
        PropDisplayName = 2,    // string, read only
        PropVirtualGroup = 3,   // object: a CMVirtualGroup
        PropOwner = 4,          // string
        PropTablespace = 5,     // string
        PropFillFactor = 6,     // string
        PropIsWithData = 7,     // bool
        PropDefinition = 8,     // string
        PropComment = 9,        // string
        PropOid = 10,           // unsigned
        PropIsSystemItem = 11,  // bool, read only
        PropAcl = 12,           // string
        PropIndexes = 13,       // object list of CMIndex_PGSQL
    };

    using IndexList = COObjectList<CMIndex_PGSQL>;

    CMMaterializedView_PGSQL();
    ~CMMaterializedView_PGSQL() override;

    // The indexes in order.
    std::vector<CMObject*> getSubObjects() const override;
    // Names, parent link and every member (no virtual group), and a deep copy of every index.
    CMMaterializedView_PGSQL* copy() const override;
    // The OID rule.
    bool isSystemItem() const override;

    IndexList* getIndexes() const { return indexes_.get(); }
    // Makes the view the index's parent (its tableName is left as it is); a negative position, or one at or beyond
    // the count, appends; any other puts the index before that position. The view owns the index.
    void insertIndex(CMIndex_PGSQL* index, int position);
    // Take indexes out without deleting them; the caller owns them. Absent indexes or positions change nothing.
    void removeIndex(CMIndex_PGSQL* index);
    CMIndex_PGSQL* removeIndexAt(int position);
    void clearIndexes();

    std::string owner;
    // Empty means the default tablespace.
    std::string tablespace;
    // The fillfactor storage parameter as decimal text; empty when not set.
    std::string fillFactor;
    // WITH DATA (true) or WITH NO DATA.
    bool isWithData = false;
    // The query text.
    std::string definition;
    std::string comment;
    std::uint32_t oid = 0;
    std::string acl;
    // The column names as the column pick lists last read them, in column order; empty when made and in a copy.
    // Read and written only under the view's lock.
    std::vector<std::string> columnCache;

protected:
    CMMaterializedView_PGSQL(const CMMaterializedView_PGSQL& other) = default;

private:
    CMOwnedList<CMIndex_PGSQL> indexes_;
};
