// The default notification centre: synchronous delivery on the posting thread, in registration order.
#pragma once

#include "ui/kit/Observable.h"

namespace kit {

struct Notification {
    std::string name;
    std::shared_ptr<Object> object;
    Value userInfo;
};

class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    // Observes `name` (empty: every name) posted by `object` (null: any object). The entry lives while
    // `owner` does; `fn` runs with the owner held.
    void addObserver(const std::shared_ptr<const void>& owner, const std::string& name,
                     const std::shared_ptr<const void>& object, Handler fn);
    void removeObserver(const void* owner);
    void removeObserver(const void* owner, const std::string& name, const void* object);

    void post(const Notification& n);
    void post(const std::string& name, const std::shared_ptr<Object>& object, Value userInfo = {}) {
        post(Notification{name, object, std::move(userInfo)});
    }

    std::size_t observerCount() const { return observers_.size(); }

private:
    struct Entry {
        std::string name;
        std::weak_ptr<const void> object;
        const void* objectKey;
        Handler fn;
    };
    ObserverList<Entry> observers_;
};

}  // namespace kit
