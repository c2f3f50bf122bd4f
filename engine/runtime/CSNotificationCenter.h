// The notification centre, its observer handles and its factory.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/runtime/CSFactorySupport.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ICSSyncLock.h"

class CSNotificationCenter;

// The handle of one registration; deleting it removes the registration from its centre.
class CSObserver final : public ICSObserver {
public:
    explicit CSObserver(CSNotificationCenter* center) : m_center(center) {}
    ~CSObserver() override;
    CSObserver(const CSObserver&) = delete;
    CSObserver& operator=(const CSObserver&) = delete;

private:
    CSNotificationCenter* m_center;
};

class CSNotificationCenter final : public ICSNotificationCenter {
public:
    explicit CSNotificationCenter(ICSAppFactory* appFactory);
    ~CSNotificationCenter() override;

    ICSObserver* addObserver(const std::string& name, void* subject, CSNotificationCallback callback) override;
    void removeObserver(ICSObserver* observer) override;
    void postNotification(const std::string& name, void* subject, void* userInfo) override;

private:
    struct Registration {
        const ICSObserver* observer;  // null once removed during a delivery, until the delivery ends
        void* subject;
        CSNotificationCallback callback;
    };
    class Delivery;

    // Erases the registrations of `observer`, or of removed ones when it is null, and names left without any.
    void eraseRegistrations(const ICSObserver* observer);

    ICSAppFactory* m_appFactory;
    ICSSyncLockFactory* m_syncLockFactory;
    std::unique_ptr<ICSSyncLock> m_lock;
    std::unordered_map<std::string, std::vector<Registration>> m_registry;
    // The thread running a delivery (holding the lock), so that an observer deleted from a callback is removed
    // without taking the lock again; only ever equal to the id of the thread that reads it while it delivers.
    std::atomic<std::thread::id> m_deliveringThread;
    bool m_removedDuringDelivery = false;
};

class CSNotificationCenterFactory final : public CSSharedFactory<ICSNotificationCenterFactory, CSNotificationCenter> {
public:
    using CSSharedFactory::CSSharedFactory;
};
