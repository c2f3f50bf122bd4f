// Exclusion constraints and their elements.
#include "engine/model/CMExclude_PGSQL.h"

#include "engine/runtime/ObjectTypes.h"

CMExcludeElement_PGSQL::CMExcludeElement_PGSQL() : CMDatabaseEntity_PGSQL(ObjectType::CMExcludeElement_PGSQL) {}

CMExcludeElement_PGSQL* CMExcludeElement_PGSQL::copy() const {
    return keepVirtualGroup(new CMExcludeElement_PGSQL(*this));
}

CMExclude_PGSQL::CMExclude_PGSQL() : CMDatabaseEntity_PGSQL(ObjectType::CMExclude_PGSQL) {}

CMExclude_PGSQL::~CMExclude_PGSQL() = default;

std::vector<CMObject*> CMExclude_PGSQL::getSubObjects() const {
    std::vector<CMObject*> subObjects;
    appendSubObjects(subObjects, *elements_);
    return subObjects;
}

CMExclude_PGSQL* CMExclude_PGSQL::copy() const {
    auto* copied = keepVirtualGroup(new CMExclude_PGSQL(*this));
    copyListElements(*elements_, *copied->elements_, copied);
    return copied;
}

void CMExclude_PGSQL::addElement(CMExcludeElement_PGSQL* element) { insertElement(element, -1); }

void CMExclude_PGSQL::insertElement(CMExcludeElement_PGSQL* element, int index) {
    attachAndInsert<CMExcludeElement_PGSQL>(*elements_, this, element, index);
}

CMExcludeElement_PGSQL* CMExclude_PGSQL::setElementAt(CMExcludeElement_PGSQL* element, int index) {
    CMExcludeElement_PGSQL* replaced = takeListElementAt(*elements_, index);
    if (replaced != nullptr) {
        insertElement(element, index);
    }
    return replaced;
}

void CMExclude_PGSQL::removeElement(CMExcludeElement_PGSQL* element) { elements_->remove(element); }

CMExcludeElement_PGSQL* CMExclude_PGSQL::removeElementAt(int index) { return takeListElementAt(*elements_, index); }

void CMExclude_PGSQL::clearElements() { elements_->clear(); }
