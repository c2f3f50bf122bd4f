// The notification centre, its observer handles and its factory.
#pragma once

#include <condition_variable>
#include <memory>
#include <string>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/runtime/CSFactorySupport.h"
#include "engine/runtime/ICSNotificationCenter.h"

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
        const ICSObserver* observer;
        void* subject;
        CSNotificationCallback callback;
        bool removed = false;
        int running = 0;  // callbacks of this registration running now, on any thread
    };
    using RegistrationPtr = std::shared_ptr<Registration>;

    ICSAppFactory* m_appFactory;
    std::mutex m_mutex;
    std::condition_variable m_finished;  // a callback has returned
    std::unordered_map<std::string, std::vector<RegistrationPtr>> m_registry;
};

class CSNotificationCenterFactory final : public CSSharedFactory<ICSNotificationCenterFactory, CSNotificationCenter> {
public:
    using CSSharedFactory::CSSharedFactory;
};
