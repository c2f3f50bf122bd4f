// The application factory: construction of every sub-factory and the process-wide instance.
#include "engine/runtime/CSAppFactory.h"

#include "engine/runtime/CSErrorCenter.h"
#include "engine/runtime/CSGarbageCenter.h"
#include "engine/runtime/CSNotificationCenter.h"
#include "engine/runtime/CSOperationCenter.h"
#include "engine/runtime/CSSyncCondition.h"
#include "engine/runtime/CSSyncLock.h"
#include "engine/runtime/CSSyncLockCenter.h"
#include "engine/runtime/CSThread.h"
#include "engine/runtime/CSThreadCenter.h"

CSAppFactory* CSAppFactory::instance() {
    // A function-local static is initialised once even when several threads arrive together, and is retried by
    // the next call when the initialisation throws. The factory is deliberately never deleted: engine threads
    // and shared centres may still be in use while the process ends.
    static CSAppFactory* const appFactory = new CSAppFactory();
    return appFactory;
}

CSAppFactory::CSAppFactory()
    : m_errorCenterFactory(this),
      m_garbageCenterFactory(this),
      m_notificationCenterFactory(this),
      m_operationCenterFactory(this),
      m_syncConditionFactory(this),
      m_syncLockCenterFactory(this),
      m_syncLockFactory(this),
      m_threadCenterFactory(this),
      m_threadFactory(this),
      m_threadHelperFactory(this) {}

CSAppFactory::~CSAppFactory() = default;
