// Composite types and their attributes.
#include "engine/model/CMTypeComposite_PGSQL.h"

#include "engine/runtime/ObjectTypes.h"

CMTypeCompositeMember_PGSQL::CMTypeCompositeMember_PGSQL() : CMBase(ObjectType::CMTypeCompositeMember_PGSQL) {}

CMTypeCompositeMember_PGSQL* CMTypeCompositeMember_PGSQL::copy() const {
    return new CMTypeCompositeMember_PGSQL(*this);
}

CMTypeComposite_PGSQL::CMTypeComposite_PGSQL() : CMTypeBase_PGSQL(ObjectType::CMTypeComposite_PGSQL) {}

CMTypeComposite_PGSQL::~CMTypeComposite_PGSQL() { members_.deleteElements(); }

std::vector<CMObject*> CMTypeComposite_PGSQL::getSubObjects() const {
    std::vector<CMObject*> subObjects;
    appendSubObjects(subObjects, *members_);
    return subObjects;
}

CMTypeComposite_PGSQL* CMTypeComposite_PGSQL::copy() const {
    auto* copied = keepVirtualGroup(new CMTypeComposite_PGSQL(*this));
    copyListElements(*members_, *copied->members_, copied);
    return copied;
}

void CMTypeComposite_PGSQL::addMember(CMTypeCompositeMember_PGSQL* member) { insertMember(member, -1); }

void CMTypeComposite_PGSQL::insertMember(CMTypeCompositeMember_PGSQL* member, int index) {
    if (member == nullptr) {
        return;
    }
    member->setParent(this);
    insertByIndex(*members_, member, index);
}
