// Users of servers without roles.
#include "engine/model/CMUser_PGSQL.h"

#include "engine/runtime/ObjectTypes.h"

CMUser_PGSQL::CMUser_PGSQL() : CMPrivilegeCollectionBase_PGSQL(ObjectType::CMUser_PGSQL) {}

CMUser_PGSQL* CMUser_PGSQL::copy() const {
    auto* copied = new CMUser_PGSQL(*this);
    copied->passwordCleared = false;
    copyUserPrivilegesInto(*copied);
    return copied;
}

bool CMUser_PGSQL::isSystemItem() const { return false; }
