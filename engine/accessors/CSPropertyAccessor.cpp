// The lock layer of the property accessors, the base's table engine and moves, the accessor factory and the
// scope helper.
#include "engine/accessors/CSPropertyAccessor.h"

#include <cstdio>
#include <stdexcept>
#include <vector>

#include "engine/accessors/CSPropertyAccessorTable.h"
#include "engine/model/CMBookmarkedPath.h"
#include "engine/model/CMStruct.h"
#include "engine/runtime/CMObject.h"
#include "engine/runtime/ICSGarbageCenter.h"
#include "engine/runtime/ICSSyncLockCenter.h"

namespace {

ICSSyncLockCenter* lockCenter(ICSAppFactory* appFactory) { return appFactory->getSyncLockCenterFactory()->getShared(); }

// The lock centre's key of an object's tree: the address of its lock owner.
std::uint64_t lockKeyOf(const CMObject* object) {
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(object->getLockOwner()));
}

}  // namespace

CSPropertyAccessorLock::CSPropertyAccessorLock(ICSAppFactory* appFactory, CMObject* accessedObject)
    : m_appFactory(appFactory), m_accessedObject(accessedObject) {}

CSPropertyAccessorLock::~CSPropertyAccessorLock() {
    if (m_lockDisabled || m_lockDepth == 0) return;
    m_lockDepth = 1;
    endLock();
}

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
    // The depth counts the level only once the centre granted it: a refused upgrade leaves the accessor unlocked.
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

bool CSPropertyAccessorLock::_ownsObject(std::int32_t, CMObject*) { return false; }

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
    if (_ownsObject(id, object)) stampLockOwner(object, m_accessedObject->getLockOwner());
    _setObject(id, object, index);
}

void CSPropertyAccessorLock::insertObject(std::int32_t id, CMObject* object, std::int32_t index) {
    if (_ownsObject(id, object)) stampLockOwner(object, m_accessedObject->getLockOwner());
    _insertObject(id, object, index);
}

void CSPropertyAccessorLock::removeObject(std::int32_t id, CMObject* object) { _removeObject(id, object); }

void CSPropertyAccessorLock::removeObjectAt(std::int32_t id, std::int32_t index) {
    getObject(id, index);
    _removeObjectAt(id, index);
}

void CSPropertyAccessorLock::removeAllObjects(std::int32_t id) { _removeAllObjects(id); }

// ---- The table engine ----

namespace {

bool isInside(std::int32_t index, std::size_t count) {
    return index >= 0 && static_cast<std::size_t>(index) < count;
}

template <class T>
T* memberOf(const CSPropertyRow& row, CMObject* model) {
    return row.member != nullptr ? static_cast<T*>(row.member(model)) : nullptr;
}

// The position an insert goes to: -1 appends, and so does any index outside 0 to the count.
std::int32_t insertPosition(std::int32_t index, std::int32_t count, std::uint32_t rules) {
    if ((rules & CSPropertyRule::AppendOnly) != 0 || index < 0 || index > count) return -1;
    return index;
}

bool isIntegerKind(CSPropertyKind kind) {
    switch (kind) {
        case CSPropertyKind::Byte:
        case CSPropertyKind::UShort:
        case CSPropertyKind::Int:
        case CSPropertyKind::UInt:
        case CSPropertyKind::Int64:
        case CSPropertyKind::UInt64:
            return true;
        default:
            return false;
    }
}

template <class T>
std::int64_t loadNumber(void* address) {
    return static_cast<std::int64_t>(*static_cast<T*>(address));
}

template <class T>
void storeNumber(void* address, std::int64_t value) {
    *static_cast<T*>(address) = static_cast<T>(value);
}

}  // namespace

const CSPropertyRow* CSPropertyAccessorBase::findRow(std::int32_t id) const {
    for (const CSPropertyRow& row : properties()) {
        if (row.id == id) return &row;
    }
    return nullptr;
}

const CSPropertyRow* CSPropertyAccessorBase::writableRow(std::int32_t id, CSPropertyKind kind) const {
    const CSPropertyRow* row = findRow(id);
    if (row == nullptr || row->kind != kind || (row->rules & CSPropertyRule::ReadOnly) != 0) return nullptr;
    return row;
}

const CSPropertyRow* CSPropertyAccessorBase::removableRow(std::int32_t id, CSPropertyKind kind) const {
    const CSPropertyRow* row = writableRow(id, kind);
    return row != nullptr && (row->rules & CSPropertyRule::NoSingleRemoval) == 0 ? row : nullptr;
}

std::int64_t CSPropertyAccessorBase::readNumber(std::int32_t id, CSPropertyKind kind) {
    const CSPropertyRow* row = findRow(id);
    if (row == nullptr || row->kind != kind || !isIntegerKind(kind)) return 0;
    if (row->hooks != nullptr && row->hooks->getNumber != nullptr) return row->hooks->getNumber(m_accessedObject);
    void* address = row->member != nullptr ? row->member(m_accessedObject) : nullptr;
    if (address == nullptr) return 0;
    switch (kind) {
        case CSPropertyKind::Byte:
            return loadNumber<std::uint8_t>(address);
        case CSPropertyKind::UShort:
            return loadNumber<std::uint16_t>(address);
        case CSPropertyKind::Int:
            return loadNumber<std::int32_t>(address);
        case CSPropertyKind::UInt:
            return loadNumber<std::uint32_t>(address);
        case CSPropertyKind::Int64:
            return loadNumber<std::int64_t>(address);
        default:
            return loadNumber<std::uint64_t>(address);
    }
}

void CSPropertyAccessorBase::writeNumber(std::int32_t id, CSPropertyKind kind, std::int64_t value) {
    const CSPropertyRow* row = writableRow(id, kind);
    if (row == nullptr) return;
    if (row->hooks != nullptr && row->hooks->setNumber != nullptr) {
        row->hooks->setNumber(m_accessedObject, value);
        return;
    }
    void* address = row->member != nullptr ? row->member(m_accessedObject) : nullptr;
    if (address == nullptr) return;
    switch (kind) {
        case CSPropertyKind::Byte:
            return storeNumber<std::uint8_t>(address, value);
        case CSPropertyKind::UShort:
            return storeNumber<std::uint16_t>(address, value);
        case CSPropertyKind::Int:
            return storeNumber<std::int32_t>(address, value);
        case CSPropertyKind::UInt:
            return storeNumber<std::uint32_t>(address, value);
        case CSPropertyKind::Int64:
            return storeNumber<std::int64_t>(address, value);
        default:
            return storeNumber<std::uint64_t>(address, value);
    }
}

bool CSPropertyAccessorBase::getBool(std::int32_t id, std::int32_t) {
    const CSPropertyRow* row = findRow(id);
    if (row == nullptr || row->kind != CSPropertyKind::Bool) return false;
    if (row->hooks != nullptr && row->hooks->getFlag != nullptr) return row->hooks->getFlag(m_accessedObject);
    const bool* value = memberOf<bool>(*row, m_accessedObject);
    return value != nullptr && *value;
}

std::string CSPropertyAccessorBase::getString(std::int32_t id, std::int32_t index) {
    const CSPropertyRow* row = findRow(id);
    if (row == nullptr) return {};
    switch (row->kind) {
        case CSPropertyKind::String: {
            if (row->hooks != nullptr && row->hooks->getText != nullptr) return row->hooks->getText(m_accessedObject);
            const std::string* value = memberOf<std::string>(*row, m_accessedObject);
            return value != nullptr ? *value : std::string();
        }
        case CSPropertyKind::Data: {
            const CMBookmarkedPath* value = memberOf<CMBookmarkedPath>(*row, m_accessedObject);
            return value != nullptr ? value->getPath() : std::string();
        }
        case CSPropertyKind::StringList: {
            const auto* list = memberOf<std::vector<std::string>>(*row, m_accessedObject);
            if (list == nullptr) return {};
            if (isInside(index, list->size())) return (*list)[static_cast<std::size_t>(index)];
            if ((row->rules & CSPropertyRule::BoundsTested) != 0) throw std::out_of_range("string list index");
            return {};
        }
        default:
            return {};
    }
}

std::uint8_t CSPropertyAccessorBase::getByte(std::int32_t id, std::int32_t) {
    return static_cast<std::uint8_t>(readNumber(id, CSPropertyKind::Byte));
}

std::uint16_t CSPropertyAccessorBase::getUShort(std::int32_t id, std::int32_t) {
    return static_cast<std::uint16_t>(readNumber(id, CSPropertyKind::UShort));
}

std::int32_t CSPropertyAccessorBase::getInt(std::int32_t id, std::int32_t) {
    return static_cast<std::int32_t>(readNumber(id, CSPropertyKind::Int));
}

std::uint32_t CSPropertyAccessorBase::getUInt(std::int32_t id, std::int32_t) {
    return static_cast<std::uint32_t>(readNumber(id, CSPropertyKind::UInt));
}

std::int64_t CSPropertyAccessorBase::getInt64(std::int32_t id, std::int32_t) {
    return readNumber(id, CSPropertyKind::Int64);
}

std::uint64_t CSPropertyAccessorBase::getUInt64(std::int32_t id, std::int32_t) {
    return static_cast<std::uint64_t>(readNumber(id, CSPropertyKind::UInt64));
}

double CSPropertyAccessorBase::getDouble(std::int32_t id, std::int32_t) {
    const CSPropertyRow* row = findRow(id);
    if (row == nullptr || row->kind != CSPropertyKind::Double) return 0.0;
    if (row->hooks != nullptr && row->hooks->getReal != nullptr) return row->hooks->getReal(m_accessedObject);
    const double* value = memberOf<double>(*row, m_accessedObject);
    return value != nullptr ? *value : 0.0;
}

CMObject* CSPropertyAccessorBase::getObject(std::int32_t id, std::int32_t index) {
    const CSPropertyRow* row = findRow(id);
    if (row == nullptr || row->hooks == nullptr) return nullptr;
    const CSPropertyHooks& hooks = *row->hooks;
    if (row->kind == CSPropertyKind::Object) {
        return hooks.getRef != nullptr ? hooks.getRef(m_accessedObject) : nullptr;
    }
    if (row->kind != CSPropertyKind::ObjectList || hooks.count == nullptr || hooks.at == nullptr) return nullptr;
    if (!isInside(index, static_cast<std::size_t>(hooks.count(m_accessedObject)))) {
        throw std::out_of_range("object list index");
    }
    return hooks.at(m_accessedObject, index);
}

std::string CSPropertyAccessorBase::getData(std::int32_t id, const std::uint8_t** data, std::int32_t* length,
                                            std::int32_t) {
    const CSPropertyRow* row = findRow(id);
    if (row == nullptr || row->kind != CSPropertyKind::Data) return {};
    const CMBookmarkedPath* value = memberOf<CMBookmarkedPath>(*row, m_accessedObject);
    if (value == nullptr) return {};
    if (data != nullptr) *data = value->getBookmarkData();
    if (length != nullptr) *length = value->getBookmarkLength();
    return value->getPath();
}

std::int32_t CSPropertyAccessorBase::getCount(std::int32_t id) {
    const CSPropertyRow* row = findRow(id);
    if (row == nullptr) return 0;
    if (row->kind == CSPropertyKind::StringList) {
        const auto* list = memberOf<std::vector<std::string>>(*row, m_accessedObject);
        return list != nullptr ? static_cast<std::int32_t>(list->size()) : 0;
    }
    if (row->kind == CSPropertyKind::ObjectList && row->hooks != nullptr && row->hooks->count != nullptr) {
        return row->hooks->count(m_accessedObject);
    }
    return 0;
}

void CSPropertyAccessorBase::setBool(std::int32_t id, bool value, std::int32_t) {
    const CSPropertyRow* row = writableRow(id, CSPropertyKind::Bool);
    if (row == nullptr) return;
    if (row->hooks != nullptr && row->hooks->setFlag != nullptr) {
        row->hooks->setFlag(m_accessedObject, value);
    } else if (bool* target = memberOf<bool>(*row, m_accessedObject)) {
        *target = value;
    }
}

void CSPropertyAccessorBase::setString(std::int32_t id, const std::string& value, std::int32_t index) {
    const CSPropertyRow* row = findRow(id);
    if (row == nullptr || (row->rules & CSPropertyRule::ReadOnly) != 0) return;
    switch (row->kind) {
        case CSPropertyKind::String:
            if (row->hooks != nullptr && row->hooks->setText != nullptr) {
                row->hooks->setText(m_accessedObject, value);
            } else if (std::string* target = memberOf<std::string>(*row, m_accessedObject)) {
                *target = value;
            }
            return;
        case CSPropertyKind::Data:
            if (CMBookmarkedPath* target = memberOf<CMBookmarkedPath>(*row, m_accessedObject)) target->setPath(value);
            return;
        case CSPropertyKind::StringList: {
            auto* list = memberOf<std::vector<std::string>>(*row, m_accessedObject);
            if (list == nullptr) return;
            if ((row->rules & CSPropertyRule::SetInserts) != 0) {
                const std::int32_t at = insertPosition(index, static_cast<std::int32_t>(list->size()), row->rules);
                list->insert(at < 0 ? list->end() : list->begin() + at, value);
            } else if (isInside(index, list->size())) {
                (*list)[static_cast<std::size_t>(index)] = value;
            } else if ((row->rules & CSPropertyRule::BoundsTested) != 0) {
                throw std::out_of_range("string list index");
            }
            return;
        }
        default:
            return;
    }
}

void CSPropertyAccessorBase::setByte(std::int32_t id, std::uint8_t value, std::int32_t) {
    writeNumber(id, CSPropertyKind::Byte, value);
}

void CSPropertyAccessorBase::setUShort(std::int32_t id, std::uint16_t value, std::int32_t) {
    writeNumber(id, CSPropertyKind::UShort, value);
}

void CSPropertyAccessorBase::setInt(std::int32_t id, std::int32_t value, std::int32_t) {
    writeNumber(id, CSPropertyKind::Int, value);
}

void CSPropertyAccessorBase::setUInt(std::int32_t id, std::uint32_t value, std::int32_t) {
    writeNumber(id, CSPropertyKind::UInt, value);
}

void CSPropertyAccessorBase::setInt64(std::int32_t id, std::int64_t value, std::int32_t) {
    writeNumber(id, CSPropertyKind::Int64, value);
}

void CSPropertyAccessorBase::setUInt64(std::int32_t id, std::uint64_t value, std::int32_t) {
    writeNumber(id, CSPropertyKind::UInt64, static_cast<std::int64_t>(value));
}

void CSPropertyAccessorBase::setDouble(std::int32_t id, double value, std::int32_t) {
    const CSPropertyRow* row = writableRow(id, CSPropertyKind::Double);
    if (row == nullptr) return;
    if (row->hooks != nullptr && row->hooks->setReal != nullptr) {
        row->hooks->setReal(m_accessedObject, value);
    } else if (double* target = memberOf<double>(*row, m_accessedObject)) {
        *target = value;
    }
}

void CSPropertyAccessorBase::setData(std::int32_t id, const std::string& text, const std::uint8_t* data,
                                     std::int32_t length, std::int32_t) {
    const CSPropertyRow* row = writableRow(id, CSPropertyKind::Data);
    CMBookmarkedPath* target = row != nullptr ? memberOf<CMBookmarkedPath>(*row, m_accessedObject) : nullptr;
    if (target == nullptr) return;
    target->setPath(text);
    target->setBookmark(data, length);
}

void CSPropertyAccessorBase::insertString(std::int32_t id, const std::string& value, std::int32_t index) {
    const CSPropertyRow* row = writableRow(id, CSPropertyKind::StringList);
    auto* list = row != nullptr ? memberOf<std::vector<std::string>>(*row, m_accessedObject) : nullptr;
    if (list == nullptr) return;
    const std::int32_t at = insertPosition(index, static_cast<std::int32_t>(list->size()), row->rules);
    list->insert(at < 0 ? list->end() : list->begin() + at, value);
}

void CSPropertyAccessorBase::removeString(std::int32_t id, const std::string& value) {
    const CSPropertyRow* row = removableRow(id, CSPropertyKind::StringList);
    if (row != nullptr && (row->rules & CSPropertyRule::NoRemoveByValue) != 0) return;
    auto* list = row != nullptr ? memberOf<std::vector<std::string>>(*row, m_accessedObject) : nullptr;
    if (list == nullptr) return;
    for (auto it = list->begin(); it != list->end(); ++it) {
        if (*it == value) {
            list->erase(it);
            return;
        }
    }
}

void CSPropertyAccessorBase::removeStringAt(std::int32_t id, std::int32_t index) {
    const CSPropertyRow* row = removableRow(id, CSPropertyKind::StringList);
    auto* list = row != nullptr ? memberOf<std::vector<std::string>>(*row, m_accessedObject) : nullptr;
    if (list != nullptr && isInside(index, list->size())) list->erase(list->begin() + index);
}

void CSPropertyAccessorBase::removeAllStrings(std::int32_t id) {
    const CSPropertyRow* row = writableRow(id, CSPropertyKind::StringList);
    auto* list = row != nullptr ? memberOf<std::vector<std::string>>(*row, m_accessedObject) : nullptr;
    if (list != nullptr) list->clear();
}

namespace {

bool takes(const CSPropertyRow& row, CMObject* object) {
    if (object == nullptr) return false;
    return row.hooks->accepts == nullptr || row.hooks->accepts(object);
}

void linkParent(const CSPropertyRow& row, CMObject* model, CMObject* element) {
    if ((row.rules & CSPropertyRule::Parented) == 0) return;
    auto* child = dynamic_cast<CMBase*>(element);
    if (child != nullptr) child->setParent(dynamic_cast<CMBase*>(model));
}

}  // namespace

bool CSPropertyAccessorBase::_ownsObject(std::int32_t id, CMObject* object) {
    const CSPropertyRow* row = findRow(id);
    if (row == nullptr || row->hooks == nullptr || (row->rules & CSPropertyRule::ReadOnly) != 0) return false;
    if ((row->rules & CSPropertyRule::Owned) == 0) return false;
    if (row->kind != CSPropertyKind::Object && row->kind != CSPropertyKind::ObjectList) return false;
    return takes(*row, object);
}

void CSPropertyAccessorBase::discard(CMObject* object) {
    if (object != nullptr) m_appFactory->getGarbageCenterFactory()->getShared()->addGarbage(object);
}

void CSPropertyAccessorBase::_setObject(std::int32_t id, CMObject* object, std::int32_t) {
    const CSPropertyRow* row = writableRow(id, CSPropertyKind::Object);
    if (row == nullptr || row->hooks == nullptr || row->hooks->setRef == nullptr) return;
    const std::uint32_t rules = row->rules;
    if (!takes(*row, object)) {
        const bool clears = object == nullptr ? (rules & CSPropertyRule::AcceptsNull) != 0
                                              : (rules & CSPropertyRule::ReplaceOnSet) != 0;
        if (!clears) return;
        object = nullptr;
    }
    CMObject* old = row->hooks->getRef != nullptr ? row->hooks->getRef(m_accessedObject) : nullptr;
    if (object == old) return;  // putting the same object back changes nothing
    row->hooks->setRef(m_accessedObject, object);
    if (object != nullptr) {
        linkParent(*row, m_accessedObject, object);
        if (row->hooks->afterInsert != nullptr) row->hooks->afterInsert(m_accessedObject, object);
    }
    if ((rules & CSPropertyRule::Owned) != 0) discard(old);
}

void CSPropertyAccessorBase::_insertObject(std::int32_t id, CMObject* object, std::int32_t index) {
    const CSPropertyRow* row = writableRow(id, CSPropertyKind::ObjectList);
    if (row == nullptr || row->hooks == nullptr || row->hooks->insert == nullptr || !takes(*row, object)) return;
    if (index == -1 && row->hooks->merge != nullptr) {
        linkParent(*row, m_accessedObject, object);
        row->hooks->merge(m_accessedObject, object);
        return;
    }
    const std::int32_t count = row->hooks->count != nullptr ? row->hooks->count(m_accessedObject) : 0;
    linkParent(*row, m_accessedObject, object);
    row->hooks->insert(m_accessedObject, object, insertPosition(index, count, row->rules));
    if (row->hooks->afterInsert != nullptr) row->hooks->afterInsert(m_accessedObject, object);
}

void CSPropertyAccessorBase::_removeObject(std::int32_t id, CMObject* object) {
    const CSPropertyRow* row = removableRow(id, CSPropertyKind::ObjectList);
    if (row == nullptr || row->hooks == nullptr || row->hooks->remove == nullptr || !takes(*row, object)) return;
    const std::int32_t count = row->hooks->count(m_accessedObject);
    bool listed = false;
    for (std::int32_t i = 0; i < count && !listed; ++i) listed = row->hooks->at(m_accessedObject, i) == object;
    if (!listed) return;
    row->hooks->remove(m_accessedObject, object);
    if ((row->rules & CSPropertyRule::DeleteRemoved) != 0) delete object;
}

void CSPropertyAccessorBase::_removeObjectAt(std::int32_t id, std::int32_t index) {
    const CSPropertyRow* row = removableRow(id, CSPropertyKind::ObjectList);
    if (row == nullptr || row->hooks == nullptr || row->hooks->removeAt == nullptr) return;
    if (!isInside(index, static_cast<std::size_t>(row->hooks->count(m_accessedObject)))) return;
    CMObject* element = row->hooks->at(m_accessedObject, index);
    row->hooks->removeAt(m_accessedObject, index);
    if ((row->rules & CSPropertyRule::DeleteRemoved) != 0) delete element;
}

void CSPropertyAccessorBase::_removeAllObjects(std::int32_t id) {
    const CSPropertyRow* row = writableRow(id, CSPropertyKind::ObjectList);
    if (row == nullptr || row->hooks == nullptr || row->hooks->removeAt == nullptr) return;
    if ((row->rules & CSPropertyRule::NoClear) != 0) return;
    for (std::int32_t i = row->hooks->count(m_accessedObject); i > 0; --i) {
        CMObject* element = row->hooks->at(m_accessedObject, 0);
        row->hooks->removeAt(m_accessedObject, 0);
        if ((row->rules & CSPropertyRule::DeleteRemoved) != 0) delete element;
    }
}

bool CSPropertyAccessorBase::isMovable(std::int32_t id, std::int32_t from, std::int32_t to) {
    // A list that takes nothing out one by one cannot move either: the insert would hold the element twice.
    const CSPropertyRow* row = findRow(id);
    if (row != nullptr && (row->rules & CSPropertyRule::NoSingleRemoval) != 0) return false;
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

// ---- The factory and the scope ----

CSPropertyAccessorFactory::CSPropertyAccessorFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {
    for (const CSPropertyAccessorTableRow& row : propertyAccessorTable()) m_makers.set(row.objectType, row.maker);
}

ICSPropertyAccessor* CSPropertyAccessorFactory::createPropertyAccessor(CMObject* object) {
    if (object == nullptr) return nullptr;
    if (CSPropertyAccessorMaker maker = m_makers.find(object->getObjectType())) return maker(m_appFactory, object);
    if (dynamic_cast<CMStruct*>(object) != nullptr) return makeStructPropertyAccessor(m_appFactory, object);
    std::fputs("Accessor not implemented", stdout);
    std::fflush(stdout);
    return nullptr;
}

void CSPropertyAccessorFactory::registerAccessor(std::int32_t objectType, CSPropertyAccessorMaker maker) {
    m_makers.set(objectType, maker);
}

CSPropertyAccessorScope::CSPropertyAccessorScope(ICSAppFactory* appFactory, CMObject* object, Lock lock)
    : m_appFactory(appFactory),
      m_object(object),
      m_lock(object != nullptr ? new CSPropertyAccessorBase(appFactory, object) : nullptr) {
    if (m_lock == nullptr) return;
    if (lock == Lock::Write) {
        m_lock->beginWrite();
    } else {
        m_lock->beginRead();
    }
}

CSPropertyAccessorScope::~CSPropertyAccessorScope() {
    delete m_accessor;
    if (m_lock == nullptr) return;
    m_lock->endLock();
    delete m_lock;
}

ICSPropertyAccessor* CSPropertyAccessorScope::get() {
    if (!m_asked && m_object != nullptr) {
        m_asked = true;
        m_accessor = m_appFactory->getPropertyAccessorFactory()->createPropertyAccessor(m_object);
        if (m_accessor != nullptr) m_accessor->disableLock();  // the scope's lock covers it
    }
    return m_accessor != nullptr ? m_accessor : m_lock;
}
