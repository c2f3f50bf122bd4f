// The default object centre.
#include "engine/designforms/CSDefaultObjectCenter.h"

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/designforms/CSNewObjectValues.h"
#include "engine/runtime/CMObject.h"
#include "engine/runtime/ICSObjectFactory.h"
#include "engine/runtime/ICSSyncLock.h"

CSDefaultObjectCenter::CSDefaultObjectCenter(ICSAppFactory* appFactory)
    : m_appFactory(appFactory), m_lock(appFactory->getSyncLockFactory()->createMutex()) {}

CSDefaultObjectCenter::~CSDefaultObjectCenter() {
    for (auto& [key, entry] : m_entries) {
        delete entry.accessor;
        delete entry.object;
    }
    m_entries.clear();
}

const CSDefaultObjectCenter::Entry& CSDefaultObjectCenter::obtainEntry(std::int32_t objectType,
                                                                      std::int32_t serverVersion) {
    CSSyncLockGuard guard(*m_lock);
    auto found = m_entries.find({objectType, serverVersion});
    if (found != m_entries.end()) return found->second;
    // Made and prepared completely before it is listed: once an entry is answered nobody writes to it again.
    Entry entry;
    entry.object = m_appFactory->getObjectFactory()->createObject(objectType);
    if (entry.object != nullptr) {
        if (serverVersion != 0) {
            if (auto* named = dynamic_cast<CMBase*>(entry.object)) {
                prepareNewObjectValues(m_appFactory, named, serverVersion);
            }
        }
        entry.accessor = m_appFactory->getPropertyAccessorFactory()->createPropertyAccessor(entry.object);
        if (entry.accessor != nullptr) entry.accessor->disableLock();
    }
    return m_entries.emplace(std::make_pair(objectType, serverVersion), entry).first->second;
}

CMObject* CSDefaultObjectCenter::obtainDefaultObject(std::int32_t objectType, std::int32_t serverVersion) {
    return obtainEntry(objectType, serverVersion).object;
}

ICSPropertyAccessor* CSDefaultObjectCenter::obtainDefaultObjectAccessor(std::int32_t objectType,
                                                                       std::int32_t serverVersion) {
    return obtainEntry(objectType, serverVersion).accessor;
}
