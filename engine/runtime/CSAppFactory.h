// The one process-wide application factory: it makes every sub-factory when it is made and hands each out.
#pragma once

#include <type_traits>

#include "engine/runtime/ICSAppFactory.h"

class CSErrorCenterFactory;
class CSGarbageCenterFactory;
class CSNotificationCenterFactory;
class CSOperationCenterFactory;
class CSSyncConditionFactory;
class CSSyncLockCenterFactory;
class CSSyncLockFactory;
class CSThreadCenterFactory;
class CSThreadFactory;
class CSThreadHelperFactory;

// One sub-factory owned by the application factory, made when the application factory is made. `Concrete` is
// made with the application factory's pointer when it has such a constructor, else by default construction.
// It is only made and destroyed in CSAppFactory.cpp, where both types are complete.
template <class Interface, class Concrete>
class CSOwnedSubFactory {
public:
    explicit CSOwnedSubFactory(ICSAppFactory* appFactory) : m_factory(make(appFactory)) {}
    ~CSOwnedSubFactory() { delete m_factory; }
    CSOwnedSubFactory(const CSOwnedSubFactory&) = delete;
    CSOwnedSubFactory& operator=(const CSOwnedSubFactory&) = delete;

    Interface* get() const { return m_factory; }

private:
    static Interface* make(ICSAppFactory* appFactory) {
        if constexpr (std::is_constructible_v<Concrete, ICSAppFactory*>) {
            return new Concrete(appFactory);
        } else {
            return new Concrete();
        }
    }

    Interface* m_factory;
};

// The engine reaches it through CSAppFactory::instance (or the ICSAppFactory pointer every service is given).
// Adding a sub-factory: a member below at its place in the getter order with its getter, and in CSAppFactory.cpp
// the include of its header and the member's initializer (the compiler warns when the order differs).
class CSAppFactory final : public ICSAppFactory {
public:
    // The process-wide application factory, made on the first call. Concurrent first calls make it once; when
    // making it throws, the exception passes and a later call tries again. It is never deleted.
    static CSAppFactory* instance();

    // Made by `instance`; a separate one may be made where a whole private set of services is wanted (tests).
    CSAppFactory();
    ~CSAppFactory() override;
    CSAppFactory(const CSAppFactory&) = delete;
    CSAppFactory& operator=(const CSAppFactory&) = delete;

    ICSErrorCenterFactory* getErrorCenterFactory() override { return m_errorCenterFactory.get(); }
    ICSGarbageCenterFactory* getGarbageCenterFactory() override { return m_garbageCenterFactory.get(); }
    ICSNotificationCenterFactory* getNotificationCenterFactory() override { return m_notificationCenterFactory.get(); }
    ICSOperationCenterFactory* getOperationCenterFactory() override { return m_operationCenterFactory.get(); }
    ICSFactory* getReservedFactory() override { return nullptr; }
    ICSSyncConditionFactory* getSyncConditionFactory() override { return m_syncConditionFactory.get(); }
    ICSSyncLockCenterFactory* getSyncLockCenterFactory() override { return m_syncLockCenterFactory.get(); }
    ICSSyncLockFactory* getSyncLockFactory() override { return m_syncLockFactory.get(); }
    ICSThreadCenterFactory* getThreadCenterFactory() override { return m_threadCenterFactory.get(); }
    ICSThreadFactory* getThreadFactory() override { return m_threadFactory.get(); }
    ICSThreadHelperFactory* getThreadHelperFactory() override { return m_threadHelperFactory.get(); }

private:
    CSOwnedSubFactory<ICSErrorCenterFactory, CSErrorCenterFactory> m_errorCenterFactory;
    CSOwnedSubFactory<ICSGarbageCenterFactory, CSGarbageCenterFactory> m_garbageCenterFactory;
    CSOwnedSubFactory<ICSNotificationCenterFactory, CSNotificationCenterFactory> m_notificationCenterFactory;
    CSOwnedSubFactory<ICSOperationCenterFactory, CSOperationCenterFactory> m_operationCenterFactory;
    CSOwnedSubFactory<ICSSyncConditionFactory, CSSyncConditionFactory> m_syncConditionFactory;
    CSOwnedSubFactory<ICSSyncLockCenterFactory, CSSyncLockCenterFactory> m_syncLockCenterFactory;
    CSOwnedSubFactory<ICSSyncLockFactory, CSSyncLockFactory> m_syncLockFactory;
    CSOwnedSubFactory<ICSThreadCenterFactory, CSThreadCenterFactory> m_threadCenterFactory;
    CSOwnedSubFactory<ICSThreadFactory, CSThreadFactory> m_threadFactory;
    CSOwnedSubFactory<ICSThreadHelperFactory, CSThreadHelperFactory> m_threadHelperFactory;
};
