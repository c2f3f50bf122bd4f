// Engine events delivered to the windows. A window registers an observer token (held weakly: once the token is
// gone nothing is delivered) and a handler (empty: the observer does not respond) for an event name, optionally
// for one subject. Delivery of an ordinary registration happens before the post returns: on the posting thread
// when it runs an operation queue (the main thread counts), else on a queue thread while the poster waits. An
// asynchronous registration gets an operation on the poster's current queue (a queue of its own when there is
// none), after the post has returned.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

class CCDivurur;

// One delivered event: the name, the subject the engine posted (unchanged) and the user information. For an
// ordinary registration the user information is the poster's own pointer, valid while the handler runs; for an
// asynchronous one it points to the bridge's copy, valid while the handler runs.
struct CCCoreNotification {
    std::string name;
    void* object = nullptr;
    void* userInfo = nullptr;

    static CCCoreNotification notificationWithName(const std::string& name, void* subject, void* userInfo) {
        return CCCoreNotification{name, subject, userInfo};
    }
};

using CCCoreNotificationHandler = std::function<void(const CCCoreNotification&)>;

class CCCoreNotificationCenter {
public:
    // The centre of the process, made on the first call over CCCore's controller and never freed.
    static CCCoreNotificationCenter& defaultCenter();

    explicit CCCoreNotificationCenter(CCDivurur* controller);
    // Removes every registration that is left.
    ~CCCoreNotificationCenter();
    CCCoreNotificationCenter(const CCCoreNotificationCenter&) = delete;
    CCCoreNotificationCenter& operator=(const CCCoreNotificationCenter&) = delete;

    void addObserver(const std::shared_ptr<void>& observer, CCCoreNotificationHandler handler, const std::string& name,
                     void* subject);
    // With `async` the user information is copied before the post returns; only events whose user information
    // the bridge knows how to copy can be observed that way (texts, integer codes, the query statement record,
    // the jump record with its follow-up, the recovery outcome): for any other name the registration is refused
    // and false returned.
    bool addObserver(const std::shared_ptr<void>& observer, CCCoreNotificationHandler handler, const std::string& name,
                     void* subject, bool async);
    // Every registration of the observer (by the token's address). When it returns, none of them is called again.
    void removeObserver(const void* observer);
    // The observer's registrations for the name; with a subject only the first of that subject. A null name
    // removes nothing.
    void removeObserver(const void* observer, const char* name, void* subject);

    // Whether an asynchronous registration for the name would be accepted.
    static bool acceptsAsynchronous(const std::string& name);

    class Registration;

private:
    void removeWhere(const std::function<bool(const Registration&)>& match, bool firstOnly);

    CCDivurur* m_controller;
    std::recursive_mutex m_mutex;
    // In the order of registration, so that a removal of the first match removes the earliest one.
    std::map<std::uint64_t, std::shared_ptr<Registration>> m_observers;
    std::uint64_t m_nextRegistration = 0;
};
