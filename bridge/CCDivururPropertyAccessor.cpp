// The controller's property-accessor family: accessors made with or without a lock, plain typed forwards, and
// the operations with logic of their own (names, system items, enciphered texts, new objects, removals).
#include <memory>

#include "bridge/CCDivurur.h"
#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/model/CMAggregate_PGSQL.h"
#include "engine/model/CMDatabaseEntity_PGSQL.h"
#include "engine/model/CMServer.h"
#include "engine/model/ICSObjectValuePreparator.h"
#include "engine/runtime/COList.h"
#include "engine/runtime/ICSGarbageCenter.h"
#include "engine/runtime/ICSObjectFactory.h"
#include "engine/runtime/ICSSecurityCenter.h"

ICSPropertyAccessor* CCDivurur::createAccessor(CMObject* object, AccessorLock lock) {
    if (m_appFactory == nullptr) return nullptr;
    ICSPropertyAccessor* accessor = m_appFactory->getPropertyAccessorFactory()->createPropertyAccessor(object);
    if (accessor == nullptr) return nullptr;
    switch (lock) {
        case AccessorLock::None:
            accessor->disableLock();
            break;
        case AccessorLock::Read:
            accessor->beginRead();
            break;
        case AccessorLock::Write:
            accessor->beginWrite();
            break;
    }
    return accessor;
}

ICSPropertyAccessor* CCDivurur::propertyAccessorCreate(CMObject* object) {
    return createAccessor(object, AccessorLock::None);
}

ICSPropertyAccessor* CCDivurur::propertyAccessorCreateForRead(CMObject* object) {
    return createAccessor(object, AccessorLock::Read);
}

ICSPropertyAccessor* CCDivurur::propertyAccessorCreateForWrite(CMObject* object) {
    return createAccessor(object, AccessorLock::Write);
}

void CCDivurur::propertyAccessorRelease(ICSPropertyAccessor* accessor) {
    if (accessor == nullptr) return;
    accessor->endLock();
    delete accessor;
}

std::string CCDivurur::propertyAccessorObjectName(ICSPropertyAccessor* accessor, bool display) {
    const auto* named = dynamic_cast<const CMBase*>(accessor->getAccessedObject());
    if (named == nullptr) return {};
    return display ? named->getName() : named->name;
}

void CCDivurur::propertyAccessorWriteObjectName(ICSPropertyAccessor* accessor, const std::string& name) {
    if (auto* named = dynamic_cast<CMBase*>(accessor->getAccessedObject())) named->name = name;
}

bool CCDivurur::propertyAccessorObjectIsSystemItem(ICSPropertyAccessor* accessor) {
    const auto* candidate = dynamic_cast<const ICMSystemItemCandidate*>(accessor->getAccessedObject());
    return candidate != nullptr && candidate->isSystemItem();
}

bool CCDivurur::propertyAccessorObtainBool(ICSPropertyAccessor* accessor, std::int32_t id, std::int32_t index) {
    return accessor->getBool(id, index);
}
std::string CCDivurur::propertyAccessorObtainString(ICSPropertyAccessor* accessor, std::int32_t id,
                                                    std::int32_t index) {
    return accessor->getString(id, index);
}
std::uint8_t CCDivurur::propertyAccessorObtainByte(ICSPropertyAccessor* accessor, std::int32_t id, std::int32_t index) {
    return accessor->getByte(id, index);
}
std::int32_t CCDivurur::propertyAccessorObtainInteger(ICSPropertyAccessor* accessor, std::int32_t id,
                                                      std::int32_t index) {
    return accessor->getInt(id, index);
}
std::uint32_t CCDivurur::propertyAccessorObtainUInteger(ICSPropertyAccessor* accessor, std::int32_t id,
                                                        std::int32_t index) {
    return accessor->getUInt(id, index);
}
std::int64_t CCDivurur::propertyAccessorObtainInt64(ICSPropertyAccessor* accessor, std::int32_t id,
                                                    std::int32_t index) {
    return accessor->getInt64(id, index);
}
std::uint64_t CCDivurur::propertyAccessorObtainUInt64(ICSPropertyAccessor* accessor, std::int32_t id,
                                                      std::int32_t index) {
    return accessor->getUInt64(id, index);
}
double CCDivurur::propertyAccessorObtainDouble(ICSPropertyAccessor* accessor, std::int32_t id, std::int32_t index) {
    return accessor->getDouble(id, index);
}
CMObject* CCDivurur::propertyAccessorObtainCMRef(ICSPropertyAccessor* accessor, std::int32_t id, std::int32_t index) {
    return accessor->getObject(id, index);
}
std::string CCDivurur::propertyAccessorObtainData(ICSPropertyAccessor* accessor, std::int32_t id,
                                                  const std::uint8_t** data, std::int32_t* length, std::int32_t index) {
    return accessor->getData(id, data, length, index);
}
std::int32_t CCDivurur::propertyAccessorObtainListCount(ICSPropertyAccessor* accessor, std::int32_t id) {
    return accessor->getCount(id);
}

void CCDivurur::propertyAccessorWriteBool(ICSPropertyAccessor* accessor, std::int32_t id, bool value,
                                          std::int32_t index) {
    accessor->setBool(id, value, index);
}
void CCDivurur::propertyAccessorWriteString(ICSPropertyAccessor* accessor, std::int32_t id, const std::string& value,
                                            std::int32_t index) {
    accessor->setString(id, value, index);
}
void CCDivurur::propertyAccessorWriteEncryptedString(ICSPropertyAccessor* accessor, std::int32_t id,
                                                     const std::string& plainText, std::int32_t index) {
    const std::string cipher = m_appFactory->getSecurityCenterFactory()->getShared()->encryptText(plainText);
    accessor->setString(id, cipher, index);
}
void CCDivurur::propertyAccessorWriteByte(ICSPropertyAccessor* accessor, std::int32_t id, std::uint8_t value,
                                          std::int32_t index) {
    accessor->setByte(id, value, index);
}
void CCDivurur::propertyAccessorWriteInteger(ICSPropertyAccessor* accessor, std::int32_t id, std::int32_t value,
                                             std::int32_t index) {
    accessor->setInt(id, value, index);
}
void CCDivurur::propertyAccessorWriteUInteger(ICSPropertyAccessor* accessor, std::int32_t id, std::uint32_t value,
                                              std::int32_t index) {
    accessor->setUInt(id, value, index);
}
void CCDivurur::propertyAccessorWriteInt64(ICSPropertyAccessor* accessor, std::int32_t id, std::int64_t value,
                                           std::int32_t index) {
    accessor->setInt64(id, value, index);
}
void CCDivurur::propertyAccessorWriteUInt64(ICSPropertyAccessor* accessor, std::int32_t id, std::uint64_t value,
                                            std::int32_t index) {
    accessor->setUInt64(id, value, index);
}
void CCDivurur::propertyAccessorWriteDouble(ICSPropertyAccessor* accessor, std::int32_t id, double value,
                                            std::int32_t index) {
    accessor->setDouble(id, value, index);
}
void CCDivurur::propertyAccessorWriteCMRef(ICSPropertyAccessor* accessor, std::int32_t id, CMObject* object,
                                           std::int32_t index) {
    accessor->setObject(id, object, index);
}
void CCDivurur::propertyAccessorWriteData(ICSPropertyAccessor* accessor, std::int32_t id, const std::string& text,
                                          const std::uint8_t* data, std::int32_t length, std::int32_t index) {
    accessor->setData(id, text, data, length, index);
}

void CCDivurur::propertyAccessorInsertString(ICSPropertyAccessor* accessor, std::int32_t id, const std::string& value,
                                             std::int32_t index) {
    accessor->insertString(id, value, index);
}
void CCDivurur::propertyAccessorInsertInteger(ICSPropertyAccessor* accessor, std::int32_t id, std::int32_t value,
                                              std::int32_t index) {
    accessor->insertInt(id, value, index);
}
void CCDivurur::propertyAccessorInsertCMObject(ICSPropertyAccessor* accessor, std::int32_t id, CMObject* object,
                                               std::int32_t index) {
    accessor->insertObject(id, object, index);
}
void CCDivurur::propertyAccessorInsertData(ICSPropertyAccessor* accessor, std::int32_t id, const std::string& text,
                                           const std::uint8_t* data, std::int32_t length, std::int32_t index) {
    accessor->insertData(id, text, data, length, index);
}

std::int64_t CCDivurur::serverVersionAbove(CMObject* object) {
    for (auto* current = dynamic_cast<CMBase*>(object); current != nullptr; current = current->getParent()) {
        if (const auto* server = dynamic_cast<const CMServer*>(current)) {
            return static_cast<std::int64_t>(server->getServerVersion());
        }
    }
    return -1;
}

void CCDivurur::prepareNewObject(CMBase* object, std::int64_t serverVersion) {
    std::unique_ptr<ICSObjectValuePreparator> preparator(
        m_appFactory->getObjectValuePreparatorFactory()->create(object->getObjectType()));
    if (preparator) preparator->prepareNewObject(object, serverVersion);
}

CMObject* CCDivurur::propertyAccessorInsertNewCMObject(ICSPropertyAccessor* accessor, std::int32_t id,
                                                       std::int32_t objectType, std::int32_t index) {
    CMObject* created = m_appFactory->getObjectFactory()->createObject(objectType);
    if (created == nullptr) return nullptr;
    if (auto* named = dynamic_cast<CMBase*>(created)) {
        prepareNewObject(named, serverVersionAbove(accessor->getAccessedObject()));
    }
    accessor->insertObject(id, created, index);
    return created;
}

void CCDivurur::propertyAccessorRemoveString(ICSPropertyAccessor* accessor, std::int32_t id, const std::string& value) {
    accessor->removeString(id, value);
}
void CCDivurur::propertyAccessorRemoveStringAtIndex(ICSPropertyAccessor* accessor, std::int32_t id,
                                                    std::int32_t index) {
    accessor->removeStringAt(id, index);
}
void CCDivurur::propertyAccessorRemoveAllStrings(ICSPropertyAccessor* accessor, std::int32_t id) {
    accessor->removeAllStrings(id);
}
void CCDivurur::propertyAccessorRemoveInteger(ICSPropertyAccessor* accessor, std::int32_t id, std::int32_t value) {
    accessor->removeInt(id, value);
}
void CCDivurur::propertyAccessorRemoveIntegerAtIndex(ICSPropertyAccessor* accessor, std::int32_t id,
                                                     std::int32_t index) {
    accessor->removeIntAt(id, index);
}
void CCDivurur::propertyAccessorRemoveAllIntegers(ICSPropertyAccessor* accessor, std::int32_t id) {
    accessor->removeAllInts(id);
}

void CCDivurur::disposeRemoved(CMObject* object, bool toGarbage) {
    if (object == nullptr) return;
    if (toGarbage) {
        m_appFactory->getGarbageCenterFactory()->getShared()->addGarbage(object);
    } else {
        delete object;
    }
}

void CCDivurur::propertyAccessorRemoveCMObject(ICSPropertyAccessor* accessor, std::int32_t id, CMObject* object,
                                               bool toGarbage) {
    accessor->removeObject(id, object);
    disposeRemoved(object, toGarbage);
}

void CCDivurur::propertyAccessorRemoveCMObjectAtIndex(ICSPropertyAccessor* accessor, std::int32_t id,
                                                      std::int32_t index, bool toGarbage) {
    CMObject* object = accessor->getObject(id, index);
    accessor->removeObjectAt(id, index);
    disposeRemoved(object, toGarbage);
}

namespace {

// The lists whose own remove-all deletes their elements: an aggregate's argument lists. Their elements are gone
// once the list is emptied and must not be disposed of a second time.
bool removeAllDeletesElements(ICSPropertyAccessor* accessor, std::int32_t id) {
    return dynamic_cast<CMAggregate_PGSQL*>(accessor->getAccessedObject()) != nullptr &&
           (id == CMAggregate_PGSQL::PropInputTypes || id == CMAggregate_PGSQL::PropOrderedInputTypes);
}

}  // namespace

void CCDivurur::propertyAccessorRemoveAllCMObjects(ICSPropertyAccessor* accessor, std::int32_t id, bool toGarbage) {
    if (removeAllDeletesElements(accessor, id)) {
        accessor->removeAllObjects(id);
        return;
    }
    const std::int32_t count = accessor->getCount(id);
    COList<CMObject*> removed;  // owns nothing
    for (std::int32_t i = 0; i < count; ++i) removed.add(accessor->getObject(id, i));
    accessor->removeAllObjects(id);
    for (std::uint64_t i = 0; i < removed.count(); ++i) disposeRemoved(removed.at(i), toGarbage);
}

void CCDivurur::propertyAccessorRemoveData(ICSPropertyAccessor* accessor, std::int32_t id, const std::string& text) {
    accessor->removeData(id, text);
}
void CCDivurur::propertyAccessorRemoveDataAtIndex(ICSPropertyAccessor* accessor, std::int32_t id, std::int32_t index) {
    accessor->removeDataAt(id, index);
}
void CCDivurur::propertyAccessorRemoveAllData(ICSPropertyAccessor* accessor, std::int32_t id) {
    accessor->removeAllData(id);
}

void CCDivurur::propertyAccessorMoveString(ICSPropertyAccessor* accessor, std::int32_t id, std::int32_t from,
                                           std::int32_t to) {
    accessor->moveString(id, from, to);
}
void CCDivurur::propertyAccessorMoveCMObject(ICSPropertyAccessor* accessor, std::int32_t id, std::int32_t from,
                                             std::int32_t to) {
    accessor->moveObject(id, from, to);
}
void CCDivurur::propertyAccessorMoveData(ICSPropertyAccessor* accessor, std::int32_t id, std::int32_t from,
                                         std::int32_t to) {
    accessor->moveData(id, from, to);
}
