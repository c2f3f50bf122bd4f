// The property accessors of PostgreSQL grant entries and of the privilege manager's collection.
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

// CMPrivilege_PGSQL by property id: 0 and 1 the names, 2 the name read only, 3 schema, 4 database, 5 column (or
// argument list), 6 the privilege-type records (CMPrivilegeTypeState; inserts append whatever the index), 7 the
// object, 8 the grantee, 9 the object's kind keyword, 10 the grantee is a group.
class CSPrivilegePropertyAccessor_PGSQL : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};

// CMPrivilegeCollection_PGSQL by property id: 2 the name (read only), 3 to 14 the grant entries per kind of object
// (an inserted entry takes the list's kind keyword and the collection as parent; inserts honour the index), 15 to 26
// the sets of privilege type codes the manager shows for the kind of the id 12 lower. Integer reads of any other id
// answer -1.
class CSPrivilegeCollectionPropertyAccessor_PGSQL : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

    // A set's code at the index; an index outside the set raises std::out_of_range.
    std::int32_t getInt(std::int32_t id, std::int32_t index) override;
    std::int32_t getCount(std::int32_t id) override;
    // Replaces the code at the index; an index outside the set raises std::out_of_range.
    void setInt(std::int32_t id, std::int32_t value, std::int32_t index) override;
    // A code the set holds is not inserted again; a negative index, or one past the count, appends.
    void insertInt(std::int32_t id, std::int32_t value, std::int32_t index) override;
    void removeInt(std::int32_t id, std::int32_t value) override;
    // An index outside the set changes nothing.
    void removeIntAt(std::int32_t id, std::int32_t index) override;
    void removeAllInts(std::int32_t id) override;

protected:
    std::span<const CSPropertyRow> properties() const override;
};
