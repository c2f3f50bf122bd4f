// Roles.
#include "engine/model/CMRole_PGSQL.h"

#include "engine/runtime/ObjectTypes.h"

CMRole_PGSQL::CMRole_PGSQL() : CMPrivilegeCollectionBase_PGSQL(ObjectType::CMRole_PGSQL) {}

CMRole_PGSQL::~CMRole_PGSQL() {
    memberOf_.deleteElements();
    members_.deleteElements();
}

CMRole_PGSQL* CMRole_PGSQL::copy() const {
    auto* copied = new CMRole_PGSQL(*this);
    copied->passwordCleared = false;
    copyListElements(*memberOf_, *copied->memberOf_, copied);
    copyListElements(*members_, *copied->members_, copied);
    copyAllPrivilegesInto(*copied);
    return copied;
}

bool CMRole_PGSQL::isSystemItem() const { return false; }
