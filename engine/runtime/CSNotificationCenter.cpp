// The notification centre: registrations by event name, synchronous delivery in registration order.
#include "engine/runtime/CSNotificationCenter.h"

#include <algorithm>
#include <utility>

CSObserver::~CSObserver() { m_center->removeObserver(this); }

// Marks the lock-holding thread as delivering for the span of one delivery; when the delivery ends (also by an
// exception from a callback) it drops the registrations removed meanwhile.
class CSNotificationCenter::Delivery {
public:
    explicit Delivery(CSNotificationCenter& center) : m_center(center) {
        m_center.m_deliveringThread.store(std::this_thread::get_id());
    }
    ~Delivery() {
        m_center.m_deliveringThread.store(std::thread::id());
        if (m_center.m_removedDuringDelivery) {
            m_center.m_removedDuringDelivery = false;
            m_center.eraseRegistrations(nullptr);
        }
    }
    Delivery(const Delivery&) = delete;
    Delivery& operator=(const Delivery&) = delete;

private:
    CSNotificationCenter& m_center;
};

CSNotificationCenter::CSNotificationCenter(ICSAppFactory* appFactory)
    : m_appFactory(appFactory),
      m_syncLockFactory(appFactory->getSyncLockFactory()),
      m_lock(m_syncLockFactory->createMutex()) {}

CSNotificationCenter::~CSNotificationCenter() = default;

ICSObserver* CSNotificationCenter::addObserver(const std::string& name, void* subject,
                                               CSNotificationCallback callback) {
    auto observer = std::make_unique<CSObserver>(this);
    {
        CSSyncLockGuard guard(*m_lock);
        m_registry[name].push_back(Registration{observer.get(), subject, std::move(callback)});
    }
    return observer.release();
}

void CSNotificationCenter::removeObserver(ICSObserver* observer) {
    if (m_deliveringThread.load() == std::this_thread::get_id()) {
        // Called from a callback: this thread already holds the lock and a delivery is walking the registry, so
        // only mark the registrations; the delivery drops them when it ends.
        for (auto& [name, registrations] : m_registry) {
            for (Registration& registration : registrations) {
                if (registration.observer == observer) {
                    registration.observer = nullptr;
                    m_removedDuringDelivery = true;
                }
            }
        }
        return;
    }
    CSSyncLockGuard guard(*m_lock);
    eraseRegistrations(observer);
}

void CSNotificationCenter::eraseRegistrations(const ICSObserver* observer) {
    for (auto entry = m_registry.begin(); entry != m_registry.end();) {
        std::erase_if(entry->second, [observer](const Registration& r) { return r.observer == observer; });
        entry = entry->second.empty() ? m_registry.erase(entry) : std::next(entry);
    }
}

void CSNotificationCenter::postNotification(const std::string& name, void* subject, void* userInfo) {
    CSSyncLockGuard guard(*m_lock);
    auto found = m_registry.find(name);
    if (found == m_registry.end()) {
        return;
    }
    Delivery delivery(*this);
    // Registrations are only marked, never erased or added, while a delivery runs, so this walk stays valid.
    std::vector<Registration>& registrations = found->second;
    for (Registration& registration : registrations) {
        if (registration.observer != nullptr && (registration.subject == nullptr || registration.subject == subject)) {
            registration.callback(name, subject, userInfo);
        }
    }
}
