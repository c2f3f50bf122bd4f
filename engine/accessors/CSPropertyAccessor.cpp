// The lock layer of the property accessors, the base's moves, the accessor factory and the scope helper.
#include "engine/accessors/CSPropertyAccessor.h"

#include <vector>

#include "engine/accessors/CSDeploymentFormPropertyAccessor.h"
#include "engine/accessors/CSFindInDBFormPropertyAccessor.h"
#include "engine/accessors/CSOptionsPropertyAccessor.h"
#include "engine/accessors/CSServerSettingsPropertyAccessor_PGSQL.h"
#include "engine/accessors/CSProfileManagerForm.h"
#include "engine/runtime/CMObject.h"
#include "engine/runtime/ICSSyncLockCenter.h"
#include "engine/runtime/ObjectTypes.h"

namespace {

ICSSyncLockCenter* lockCenter(ICSAppFactory* appFactory) { return appFactory->getSyncLockCenterFactory()->getShared(); }

// The lock centre's key of an object's tree: the address of its lock owner.
std::uint64_t lockKeyOf(const CMObject* object) {
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(object->getLockOwner()));
}

}  // namespace

CSPropertyAccessorLock::CSPropertyAccessorLock(ICSAppFactory* appFactory, CMObject* accessedObject)
    : m_appFactory(appFactory), m_accessedObject(accessedObject) {}

bool CSPropertyAccessorLock::isLocked() { return m_lockDisabled || m_lockDepth > 0; }

bool CSPropertyAccessorLock::isWriteLocked() { return m_lockDisabled || (m_lockDepth > 0 && m_writeLock); }

void CSPropertyAccessorLock::beginRead() { begin(false); }

void CSPropertyAccessorLock::beginWrite() { begin(true); }

void CSPropertyAccessorLock::begin(bool write) {
    if (m_lockDisabled) return;
    if (m_lockDepth > 0) {
        ++m_lockDepth;
        return;
    }
    const std::uint64_t key = lockKeyOf(m_accessedObject);
    if (write) {
        lockCenter(m_appFactory)->lockWrite(key);
    } else {
        lockCenter(m_appFactory)->lockRead(key);
    }
    m_writeLock = write;
    m_lockedKey = key;
    m_lockDepth = 1;
}

void CSPropertyAccessorLock::endLock() {
    if (m_lockDisabled || m_lockDepth == 0) return;  // an end without a begin is ignored
    if (--m_lockDepth > 0) return;
    if (m_writeLock) {
        lockCenter(m_appFactory)->unlockWrite(m_lockedKey);
    } else {
        lockCenter(m_appFactory)->unlockRead(m_lockedKey);
    }
    m_lockedKey = 0;
}

void CSPropertyAccessorLock::disableLock() { m_lockDisabled = true; }

void CSPropertyAccessorLock::stampLockOwner(CMObject* object, CMObject* owner) {
    if (object == nullptr) return;
    ICSSyncLockCenter* center = lockCenter(m_appFactory);
    const std::uint64_t oldKey = lockKeyOf(object);
    center->lockWrite(oldKey);
    object->setLockOwner(owner);
    for (CMObject* child : object->getSubObjects()) stampLockOwner(child, owner);
    center->unlockWrite(oldKey);
}

void CSPropertyAccessorLock::setObject(std::int32_t id, CMObject* object, std::int32_t index) {
    getObject(id, index);  // an index the list refuses stops the operation here
    stampLockOwner(object, m_accessedObject->getLockOwner());
    _setObject(id, object, index);
}

void CSPropertyAccessorLock::insertObject(std::int32_t id, CMObject* object, std::int32_t index) {
    stampLockOwner(object, m_accessedObject->getLockOwner());
    _insertObject(id, object, index);
}

void CSPropertyAccessorLock::removeObject(std::int32_t id, CMObject* object) { _removeObject(id, object); }

void CSPropertyAccessorLock::removeObjectAt(std::int32_t id, std::int32_t index) {
    getObject(id, index);
    _removeObjectAt(id, index);
}

void CSPropertyAccessorLock::removeAllObjects(std::int32_t id) { _removeAllObjects(id); }

bool CSPropertyAccessorBase::isMovable(std::int32_t id, std::int32_t from, std::int32_t to) {
    const std::int32_t count = getCount(id);
    return from >= 0 && from < count && to >= 0 && to < count;
}

void CSPropertyAccessorBase::moveString(std::int32_t id, std::int32_t from, std::int32_t to) {
    if (!isMovable(id, from, to)) return;
    const std::string value = getString(id, from);
    removeStringAt(id, from);
    insertString(id, value, to);
}

void CSPropertyAccessorBase::moveData(std::int32_t id, std::int32_t from, std::int32_t to) {
    if (!isMovable(id, from, to)) return;
    const std::uint8_t* data = nullptr;
    std::int32_t length = 0;
    const std::string text = getData(id, &data, &length, from);
    std::vector<std::uint8_t> copy;
    if (data != nullptr && length > 0) copy.assign(data, data + length);
    removeDataAt(id, from);
    insertData(id, text, copy.empty() ? nullptr : copy.data(), static_cast<std::int32_t>(copy.size()), to);
}

void CSPropertyAccessorBase::moveObject(std::int32_t id, std::int32_t from, std::int32_t to) {
    if (!isMovable(id, from, to)) return;
    CMObject* object = getObject(id, from);
    if (object == nullptr) return;
    removeObjectAt(id, from);
    insertObject(id, object, to);
}

namespace {

template <class Accessor>
ICSPropertyAccessor* makeAccessor(ICSAppFactory* appFactory, CMObject* object) {
    return new Accessor(appFactory, object);
}

struct AccessorRow {
    std::int32_t objectType;
    CSPropertyAccessorMaker maker;
};

// The engine's accessors by the object-type code of the class they serve. A part that brings an accessor adds its row.
const AccessorRow kAccessors[] = {
    {ObjectType::CMDeploymentForm, &makeAccessor<CSDeploymentFormPropertyAccessor>},
    {ObjectType::CMDynamicColumnList, &makeAccessor<CSDynamicColumnListPropertyAccessor>},
    {ObjectType::CMFindInDBForm, &makeAccessor<CSFindInDBFormPropertyAccessor>},
    {ObjectType::CMOptions, &makeAccessor<CSOptionsPropertyAccessor>},
    {ObjectType::CMProfileManagerForm, &makeAccessor<CSProfileManagerFormPropertyAccessor>},
    {ObjectType::CMServerSettings_PGSQL, &makeAccessor<CSServerSettingsPropertyAccessor_PGSQL>},
};

}  // namespace

CSPropertyAccessorFactory::CSPropertyAccessorFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {
    for (const AccessorRow& row : kAccessors) m_makers.set(row.objectType, row.maker);
}

ICSPropertyAccessor* CSPropertyAccessorFactory::createPropertyAccessor(CMObject* object) {
    if (object == nullptr) return nullptr;
    CSPropertyAccessorMaker maker = m_makers.find(object->getObjectType());
    return maker != nullptr ? maker(m_appFactory, object) : new CSPropertyAccessorBase(m_appFactory, object);
}

void CSPropertyAccessorFactory::registerAccessor(std::int32_t objectType, CSPropertyAccessorMaker maker) {
    m_makers.set(objectType, maker);
}

CSPropertyAccessorScope::CSPropertyAccessorScope(ICSAppFactory* appFactory, CMObject* object, Lock lock)
    : m_accessor(appFactory->getPropertyAccessorFactory()->createPropertyAccessor(object)) {
    if (m_accessor == nullptr) return;
    if (lock == Lock::Write) {
        m_accessor->beginWrite();
    } else {
        m_accessor->beginRead();
    }
}

CSPropertyAccessorScope::~CSPropertyAccessorScope() {
    if (m_accessor == nullptr) return;
    m_accessor->endLock();
    delete m_accessor;
}
