// The property accessors of PostgreSQL users and of user-member entries.
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

// CMUser_PGSQL by property id: the user's settings, the names of its groups (10) and eight of its privilege lists
// (11 to 18), which append whatever the index. Writing the password (5) also records whether it is empty.
class CSUserPropertyAccessor_PGSQL : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};

// CMUserMember_PGSQL by property id: its names and its one flag (3).
class CSUserMemberPropertyAccessor_PGSQL : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};
