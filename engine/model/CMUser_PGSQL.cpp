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

void CMUser_PGSQL::addGroupName(const std::string& groupName) { groups.addValue(groupName); }

void CMUser_PGSQL::insertGroupName(const std::string& groupName, int index) { groups.insertValue(groupName, index); }

void CMUser_PGSQL::removeGroupName(const std::string& groupName) { groups.removeValue(groupName); }

void CMUser_PGSQL::removeGroupNameAt(int index) { groups.removeValueAt(index); }

void CMUser_PGSQL::clearMemberships() { groups.clearValues(); }

void CMUser_PGSQL::setPassword(const std::string& text) {
    password = text;
    passwordCleared = text.empty();
}
