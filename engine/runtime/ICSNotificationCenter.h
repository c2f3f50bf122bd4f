// The notification centre's interface: engine events posted by name and subject, delivered synchronously to the
// observers registered for them.
#pragma once

#include <functional>
#include <string>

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
// Delivery is synchronous on the posting thread, in registration order, one delivery at a time: the centre's
// lock is held for the whole delivery. A callback therefore must not call back into its own centre (no post, no
// addObserver) and must not wait for another thread that does. The one exception: a callback may delete
// observers, its own included; the deletion is recognised as coming from the delivering thread and takes effect
// at once (a deleted observer is not called again, not even later in the same delivery).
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

// `create` makes a new centre for the caller; `getShared` hands out the one centre the whole engine uses.
class ICSNotificationCenterFactory : public ICSFactory {
public:
    virtual ICSNotificationCenter* create() = 0;
    virtual ICSNotificationCenter* getShared() = 0;
};
