// Model object roots: construction, copy and the unique-identifier predicates.
#include "engine/runtime/CMObject.h"

#include "engine/runtime/CSObjectHandles.h"
#include "engine/runtime/DatabaseTypes.h"
#include "engine/runtime/StringCompare.h"

CMObject::CMObject(std::int32_t objectType) : lockOwner_(this), objectType_(objectType) {}

CMObject::CMObject(const CMObject& other) : lockOwner_(this), objectType_(other.objectType_) {}

CMObject::~CMObject() { forgetObjectHandle(this); }

std::vector<CMObject*> CMObject::getSubObjects() const { return {}; }

CMBase::CMBase(std::int32_t objectType) : CMObject(objectType) {}

CMBase::CMBase(const CMBase& other)
    : CMObject(other), ICOCopy(), name(other.name), oldName(other.oldName), parent_(other.parent_) {}

CMBase::~CMBase() = default;

CMBase* CMBase::copy() const { return new CMBase(*this); }

std::string CMBase::getName() const { return name; }

std::string CMBase::getUniqueIdentifier() const { return name; }

std::int32_t CMBase::getServerType() const { return DatabaseType::None; }

void CMBase::setParent(CMBase* parent) { parent_ = parent; }

bool isCMObjectUniqueIdentifier(CMBase* object, std::string identifier) {
    return object != nullptr && object->getUniqueIdentifier() == identifier;
}

bool isCMObjectUniqueIdentifierCI(CMBase* object, std::string identifier) {
    return object != nullptr && isEqualStringIgnoreCase(object->getUniqueIdentifier(), identifier);
}
