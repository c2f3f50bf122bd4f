// User membership entries.
#include "engine/model/CMUserMember_PGSQL.h"

#include "engine/runtime/ObjectTypes.h"

CMUserMember_PGSQL::CMUserMember_PGSQL() : CMBase(ObjectType::CMUserMember_PGSQL) {}

CMUserMember_PGSQL* CMUserMember_PGSQL::copy() const { return new CMUserMember_PGSQL(*this); }
