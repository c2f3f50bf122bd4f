// The default notification centre.
#include "ui/kit/Notifications.h"

namespace kit {

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(const std::shared_ptr<const void>& owner, const std::string& name,
                                     const std::shared_ptr<const void>& object, Handler fn) {
    observers_.add(owner, Entry{name, object, object.get(), std::move(fn)});
}

void NotificationCenter::removeObserver(const void* owner) {
    observers_.remove(owner, [](const Entry&) { return true; });
}

void NotificationCenter::removeObserver(const void* owner, const std::string& name, const void* object) {
    observers_.remove(owner, [&](const Entry& e) {
        return (name.empty() || e.name == name) && (object == nullptr || e.objectKey == object);
    });
}

void NotificationCenter::post(const Notification& n) {
    observers_.forEach([&](const Entry& e) {
        if (e.objectKey != nullptr) {
            if (e.object.expired()) return false;  // its object is gone: it can never match again
            if (e.objectKey != n.object.get()) return true;
        }
        if (!e.name.empty() && e.name != n.name) return true;
        e.fn(n);
        return true;
    });
}

}  // namespace kit
