// The garbage centre: removed model objects kept alive until the centre is destroyed.
#include "engine/runtime/CSGarbageCenter.h"

#include "engine/runtime/CMObject.h"
#include "engine/runtime/CSObjectHandles.h"

CSGarbageCenter::CSGarbageCenter(ICSAppFactory* appFactory)
    : m_appFactory(appFactory),
      m_syncLockFactory(appFactory->getSyncLockFactory()),
      m_lock(m_syncLockFactory->createMutex()) {}

CSGarbageCenter::~CSGarbageCenter() {
    for (CMObject* object : m_garbage) {
        delete object;
    }
}

void CSGarbageCenter::addGarbage(CMObject* object) {
    // Lists handed out earlier may still name the object; from now on their handles resolve to nothing.
    revokeObjectHandles(object);
    CSSyncLockGuard guard(*m_lock);
    m_garbage.insert(object);
}

bool CSGarbageCenter::containsGarbage(CMObject* object) {
    CSSyncLockGuard guard(*m_lock);
    return m_garbage.contains(object);
}
