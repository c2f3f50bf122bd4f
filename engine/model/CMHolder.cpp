// Holders: child holder list, typed lookups and the case rule of findObject.
#include "engine/model/CMHolder.h"

CMHolder::CMHolder(std::int32_t objectType)
    : CMBase(objectType), holders_(std::make_unique<COObjectList<CMHolder>>()) {}

CMHolder::~CMHolder() = default;

std::vector<CMObject*> CMHolder::getSubObjects() const {
    return std::vector<CMObject*>(holders_->begin(), holders_->end());
}

CMHolder* CMHolder::copy() const { return nullptr; }

COObjectListView* CMHolder::getObjectList(std::int32_t /*objectType*/) const { return nullptr; }

CMBase* CMHolder::findObject(std::int32_t objectType, const std::string& uniqueIdentifier) const {
    const COObjectListView* list = getObjectList(objectType);
    if (list == nullptr) {
        return nullptr;
    }
    return list->findObject(uniqueIdentifier,
                            isCaseSensitive() ? isCMObjectUniqueIdentifier : isCMObjectUniqueIdentifierCI);
}

bool CMHolder::isCaseSensitive() const { return true; }

void CMHolder::addObject(CMHolder* child) {
    child->setParent(this);
    holders_->add(child);
}

void CMHolder::insertObject(CMHolder* child, int index) { attachAndInsert<CMHolder>(*holders_, this, child, index); }

void CMHolder::removeObject(CMHolder* child) { holders_->remove(child); }

void CMHolder::removeObjectAt(int index) {
    if (index >= 0) holders_->removeAt(static_cast<std::uint64_t>(index));
}

CMHolder* CMHolder::findHolder(const std::string& name, std::int32_t serverType) const {
    for (CMHolder* child : holders_->items()) {
        if (child->getServerType() == serverType && child->name == name) {
            return child;
        }
    }
    return nullptr;
}
