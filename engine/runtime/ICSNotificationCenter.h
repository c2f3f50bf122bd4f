// The notification centre's interface: engine events posted by name and subject, delivered synchronously to the
// observers registered for them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/ICSAppFactory.h"

// The handle of one registration. Deleting it ends the subscription; it must be deleted before its centre.
class ICSObserver {
public:
    virtual ~ICSObserver() = default;
};

// Called with a copy of the event name, the posted subject and the poster's user information (valid only during
// the call).
using CSNotificationCallback = std::function<void(std::string name, void* subject, void* userInfo)>;

// The engine's event bus; the engine uses the one shared centre from its factory's getShared.
//
// Delivery is synchronous on the posting thread, in registration order. The centre's lock is not held while a
// callback runs, so a callback may post, register, delete observers or hand work to another thread that does.
// A delivery calls the registrations that were there when it began and are still there when their turn comes;
// a registration added during a delivery first hears the next post. Deleting an observer returns only when
// none of its callbacks runs any more on another thread: from then on it is never called again. A callback may
// delete observers, its own included; that deletion does not wait for the callback itself.
class ICSNotificationCenter {
public:
    virtual ~ICSNotificationCenter() = default;
    // Registers `callback` for `name`, for posts with the given subject only, or for any subject when it is null.
    // Returns a new observer owned by the caller; every call makes a new registration.
    virtual ICSObserver* addObserver(const std::string& name, void* subject, CSNotificationCallback callback) = 0;
    // Removes every registration of the observer. Called by the observer's destructor: clients delete the
    // observer instead.
    virtual void removeObserver(ICSObserver* observer) = 0;
    // Calls, in registration order, each callback registered for `name` whose subject filter is null or equals
    // `subject`; returns when all have returned. An exception from a callback ends the delivery and reaches the
    // poster. Posting a name nobody observes does nothing.
    virtual void postNotification(const std::string& name, void* subject, void* userInfo) = 0;
};

// The registrations whose callbacks run on the calling thread. A callback that hands its work to another
// thread and waits for it carries them there with an Adopt, so that an observer deleted from that work does
// not wait for the callback that waits for it.
class CSNotificationDelivery {
public:
    using Running = std::vector<const void*>;
    static Running running();
    class Adopt {
    public:
        explicit Adopt(const Running& running);
        ~Adopt();
        Adopt(const Adopt&) = delete;
        Adopt& operator=(const Adopt&) = delete;

    private:
        std::size_t m_size;
    };
};

// `create` makes a new centre for the caller; `getShared` hands out the one centre the whole engine uses.
class ICSNotificationCenterFactory : public ICSFactory {
public:
    virtual ICSNotificationCenter* create() = 0;
    virtual ICSNotificationCenter* getShared() = 0;
};
