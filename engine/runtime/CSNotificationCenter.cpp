// The notification centre: registrations by event name, synchronous delivery in registration order, callbacks
// run outside the centre's lock.
#include "engine/runtime/CSNotificationCenter.h"

#include <algorithm>
#include <utility>

namespace {

// The registrations whose callbacks run on this thread (a registration appears once per running call).
thread_local CSNotificationDelivery::Running tRunning;

// Counts one call of a registration as running on this thread; undone also when the callback throws.
class RunningScope {
public:
    explicit RunningScope(const void* registration) { tRunning.push_back(registration); }
    ~RunningScope() { tRunning.pop_back(); }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;
};

int runningHere(const void* registration) {
    return static_cast<int>(std::count(tRunning.begin(), tRunning.end(), registration));
}

}  // namespace

CSNotificationDelivery::Running CSNotificationDelivery::running() { return tRunning; }

CSNotificationDelivery::Adopt::Adopt(const Running& running) : m_size(tRunning.size()) {
    tRunning.insert(tRunning.end(), running.begin(), running.end());
}

CSNotificationDelivery::Adopt::~Adopt() { tRunning.resize(m_size); }

CSObserver::~CSObserver() { m_center->removeObserver(this); }

CSNotificationCenter::CSNotificationCenter(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}

CSNotificationCenter::~CSNotificationCenter() = default;

ICSObserver* CSNotificationCenter::addObserver(const std::string& name, void* subject,
                                               CSNotificationCallback callback) {
    auto observer = std::make_unique<CSObserver>(this);
    auto registration = std::make_shared<Registration>();
    registration->observer = observer.get();
    registration->subject = subject;
    registration->callback = std::move(callback);
    {
        std::lock_guard lock(m_mutex);
        m_registry[name].push_back(std::move(registration));
    }
    return observer.release();
}

void CSNotificationCenter::removeObserver(ICSObserver* observer) {
    std::unique_lock lock(m_mutex);
    std::vector<RegistrationPtr> removed;
    for (auto entry = m_registry.begin(); entry != m_registry.end();) {
        std::erase_if(entry->second, [&](const RegistrationPtr& r) {
            if (r->observer != observer) return false;
            r->removed = true;
            removed.push_back(r);
            return true;
        });
        entry = entry->second.empty() ? m_registry.erase(entry) : std::next(entry);
    }
    // Wait for the calls running on other threads; calls on this thread (the callback deleting its own observer,
    // or work it waits for) are not waited for.
    m_finished.wait(lock, [&] {
        return std::all_of(removed.begin(), removed.end(),
                           [](const RegistrationPtr& r) { return r->running <= runningHere(r.get()); });
    });
}

void CSNotificationCenter::postNotification(const std::string& name, void* subject, void* userInfo) {
    std::vector<RegistrationPtr> targets;
    {
        std::lock_guard lock(m_mutex);
        auto found = m_registry.find(name);
        if (found == m_registry.end()) {
            return;
        }
        for (const RegistrationPtr& r : found->second) {
            if (r->subject == nullptr || r->subject == subject) targets.push_back(r);
        }
    }
    for (const RegistrationPtr& r : targets) {
        {
            std::lock_guard lock(m_mutex);
            if (r->removed) continue;
            ++r->running;
        }
        // Ends the call's count (and wakes a waiting removal) on every path, a throwing callback's too.
        struct Finish {
            CSNotificationCenter& center;
            Registration& registration;
            ~Finish() {
                {
                    std::lock_guard lock(center.m_mutex);
                    --registration.running;
                }
                center.m_finished.notify_all();
            }
        } finish{*this, *r};
        RunningScope scope(r.get());
        r->callback(name, subject, userInfo);
    }
}
