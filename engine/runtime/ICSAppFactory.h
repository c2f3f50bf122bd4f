// The chief header of the engine runtime: the base of every sub-factory, the application factory's interface
// and the shared name tables of events, operations and errors.
#pragma once

#include "engine/runtime/CSNames.h"

// Base of every sub-factory interface ICS<X>Factory. A sub-factory is made once, by the application factory,
// lives as long as it and is never copied.
class ICSFactory {
public:
    virtual ~ICSFactory() = default;
    ICSFactory(const ICSFactory&) = delete;
    ICSFactory& operator=(const ICSFactory&) = delete;

protected:
    ICSFactory() = default;
};

class ICSErrorCenterFactory;
class ICSGarbageCenterFactory;
class ICSNotificationCenterFactory;
class ICSOperationCenterFactory;
class ICSSyncConditionFactory;
class ICSSyncLockCenterFactory;
class ICSSyncLockFactory;
class ICSThreadCenterFactory;
class ICSThreadFactory;
class ICSThreadHelperFactory;

// The one process-wide service factory as the rest of the engine sees it. Every getter returns the same
// sub-factory for the life of the application factory; ownership is never transferred.
//
// The getters stand in the fixed order of the engine's service table (alphabetical by service name in most
// places, not everywhere). A subsystem that brings a sub-factory adds its forward declaration above and its
// getter here at its place in that order, then the matching member and getter in CSAppFactory.
class ICSAppFactory {
public:
    virtual ~ICSAppFactory() = default;

    virtual ICSErrorCenterFactory* getErrorCenterFactory() = 0;
    virtual ICSGarbageCenterFactory* getGarbageCenterFactory() = 0;
    virtual ICSNotificationCenterFactory* getNotificationCenterFactory() = 0;
    virtual ICSOperationCenterFactory* getOperationCenterFactory() = 0;
    // A slot with no factory behind it: always null.
    virtual ICSFactory* getReservedFactory() = 0;
    virtual ICSSyncConditionFactory* getSyncConditionFactory() = 0;
    virtual ICSSyncLockCenterFactory* getSyncLockCenterFactory() = 0;
    virtual ICSSyncLockFactory* getSyncLockFactory() = 0;
    virtual ICSThreadCenterFactory* getThreadCenterFactory() = 0;
    virtual ICSThreadFactory* getThreadFactory() = 0;
    virtual ICSThreadHelperFactory* getThreadHelperFactory() = 0;
};
