// Grant entries.
#include "engine/model/CMPrivilege_PGSQL.h"

#include "engine/runtime/ObjectTypes.h"

CMPrivilege_PGSQL::CMPrivilege_PGSQL() : CMDatabaseEntity_PGSQL(ObjectType::CMPrivilege_PGSQL) {}

CMPrivilege_PGSQL::~CMPrivilege_PGSQL() = default;

CMPrivilege_PGSQL* CMPrivilege_PGSQL::copy() const {
    auto* copied = new CMPrivilege_PGSQL(*this);
    copyListRecords(*typeStates_, *copied->typeStates_);
    return copied;
}

std::string CMPrivilege_PGSQL::getName() const { return grantee; }
