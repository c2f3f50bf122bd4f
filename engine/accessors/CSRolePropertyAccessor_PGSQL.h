// The property accessors of PostgreSQL grantees: roles, groups of the older user-and-group scheme, and the entries
// of a role's membership lists.
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

// CMRole_PGSQL by property id: names, OID, comment, the login, password and limit settings, the role flags 11 to
// 17, the membership lists 18 (member of) and 19 (members), and the privilege lists 20 to 31 (26 materialized
// views, 27 views). Writing the password (7) also records whether it was emptied. Inserts into every list append
// whatever the index; an entry inserted into 18 becomes a member-of entry, into 19 a members entry.
class CSRolePropertyAccessor_PGSQL : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};

// CMGroup_PGSQL by property id: names, OID, the member user names (5) and the privilege lists 6 to 13. A member
// name inserted at an index below -1 or past the count is refused.
class CSGroupPropertyAccessor_PGSQL : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

    void insertString(std::int32_t id, const std::string& value, std::int32_t index) override;

protected:
    std::span<const CSPropertyRow> properties() const override;
};

// CMRoleMember_PGSQL by property id: 0 the other role's name, 1 the name on the server, 2 the display name, 3 granted,
// 4 with admin option. The direction of the entry has no id: the role's lists set it.
class CSRoleMemberPropertyAccessor_PGSQL : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};
