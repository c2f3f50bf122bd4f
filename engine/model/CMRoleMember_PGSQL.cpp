// Role memberships.
#include "engine/model/CMRoleMember_PGSQL.h"

#include "engine/runtime/ObjectTypes.h"

CMRoleMember_PGSQL::CMRoleMember_PGSQL() : CMBase(ObjectType::CMRoleMember_PGSQL) {}

CMRoleMember_PGSQL* CMRoleMember_PGSQL::copy() const { return new CMRoleMember_PGSQL(*this); }
