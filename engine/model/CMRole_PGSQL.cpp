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

void CMRole_PGSQL::addMemberOf(CMRoleMember_PGSQL* entry) { insertMemberOf(entry, -1); }

void CMRole_PGSQL::insertMemberOf(CMRoleMember_PGSQL* entry, int index) {
    if (entry != nullptr) {
        attachAndInsert<CMRoleMember_PGSQL>(*memberOf_, this, entry, index);
    }
}

void CMRole_PGSQL::addMember(CMRoleMember_PGSQL* entry) { insertMember(entry, -1); }

void CMRole_PGSQL::insertMember(CMRoleMember_PGSQL* entry, int index) {
    if (entry != nullptr) {
        attachAndInsert<CMRoleMember_PGSQL>(*members_, this, entry, index);
    }
}

void CMRole_PGSQL::removeMemberOf(CMRoleMember_PGSQL* entry) { memberOf_->remove(entry); }

CMRoleMember_PGSQL* CMRole_PGSQL::removeMemberOfAt(int index) { return takeListElementAt(*memberOf_, index); }

void CMRole_PGSQL::removeMember(CMRoleMember_PGSQL* entry) { members_->remove(entry); }

CMRoleMember_PGSQL* CMRole_PGSQL::removeMemberAt(int index) { return takeListElementAt(*members_, index); }

void CMRole_PGSQL::setPassword(const std::string& text) {
    password = text;
    passwordCleared = text.empty();
}
