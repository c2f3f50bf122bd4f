// Grant entries.
#include "engine/model/CMPrivilege_PGSQL.h"

#include <initializer_list>

#include "engine/runtime/ObjectTypes.h"

CMPrivilege_PGSQL::CMPrivilege_PGSQL() : CMDatabaseEntity_PGSQL(ObjectType::CMPrivilege_PGSQL) {}

CMPrivilege_PGSQL::~CMPrivilege_PGSQL() = default;

CMPrivilege_PGSQL* CMPrivilege_PGSQL::copy() const {
    auto* copied = new CMPrivilege_PGSQL(*this);
    copyListRecords(*typeStates_, *copied->typeStates_);
    return copied;
}

std::string CMPrivilege_PGSQL::getName() const { return grantee; }

std::string CMPrivilege_PGSQL::getUniqueIdentifier() const {
    std::string identifier = fetchedGrantee.empty() ? grantee : fetchedGrantee;
    identifier += "." + objectKind;
    for (const std::string* part : {&database, &schema, &object, &columnOrArguments}) {
        if (!part->empty()) {
            identifier += "." + *part;
        }
    }
    return identifier;
}

void CMPrivilege_PGSQL::addTypeState(CMPrivilegeTypeState* state) { insertTypeStateAt(state, -1); }

void CMPrivilege_PGSQL::insertTypeStateAt(CMPrivilegeTypeState* state, int index) {
    if (state != nullptr) {
        insertListRecord(*typeStates_, state, index);
    }
}

void CMPrivilege_PGSQL::removeTypeState(CMPrivilegeTypeState* state) { typeStates_->remove(state); }

CMPrivilegeTypeState* CMPrivilege_PGSQL::removeTypeStateAt(int index) { return takeListElementAt(*typeStates_, index); }

void CMPrivilege_PGSQL::clearTypeStates() { typeStates_->clear(); }
