// Groups of servers without roles.
#include "engine/model/CMGroup_PGSQL.h"

#include "engine/runtime/ObjectTypes.h"

CMGroup_PGSQL::CMGroup_PGSQL() : CMPrivilegeCollectionBase_PGSQL(ObjectType::CMGroup_PGSQL) {}

CMGroup_PGSQL* CMGroup_PGSQL::copy() const {
    auto* copied = new CMGroup_PGSQL(*this);
    copyUserPrivilegesInto(*copied);
    return copied;
}

bool CMGroup_PGSQL::isSystemItem() const { return false; }
