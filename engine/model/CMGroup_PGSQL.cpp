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

void CMGroup_PGSQL::addMemberName(const std::string& userName) { members.addValue(userName); }

void CMGroup_PGSQL::insertMemberName(const std::string& userName, int index) { members.insertValue(userName, index); }

void CMGroup_PGSQL::removeMemberName(const std::string& userName) { members.removeValue(userName); }

void CMGroup_PGSQL::removeMemberNameAt(int index) { members.removeValueAt(index); }

void CMGroup_PGSQL::clearMembers() { members.clearValues(); }
