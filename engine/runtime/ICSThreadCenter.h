// The thread centre's interface: the long-lived engine threads, stopped together at shutdown and deleted for
// their owners without making them wait.
#pragma once

#include "engine/runtime/ICSAppFactory.h"
#include "engine/runtime/ICSThread.h"

// Knows the registered engine threads. Every operation may be called from any thread, also from the body of a
// thread the centre is waiting for.
//
// Owner sequence: make a thread with an owned body, addThread, start it when accepted; to end it, call its
// stop, then waitAndDeleteAttachedAsync, and forget the pointer.
class ICSThreadCenter {
public:
    virtual ~ICSThreadCenter() = default;
    // Registers the thread (the centre deletes it in stopAllThreads); false once the centre stopped accepting,
    // and the caller keeps the thread.
    virtual bool addThread(ICSThread* thread) = 0;
    // Makes a thread for the threadable (which stays the caller's), registers and starts it; false when refused.
    virtual bool startThread(ICOThreadable* threadable) = 0;
    // Makes a thread for the body, registers and starts it; false when refused.
    virtual bool startThread(CSThreadStopBody body) = 0;
    // Forgets the thread without stopping or deleting it.
    virtual void removeThread(ICSThread* thread) = 0;
    // Stops the reaper, refuses further threads, then stops, waits for and deletes every registered thread.
    virtual void stopAllThreads() = 0;
    // Hands a registered thread to the reaper, which waits for it and deletes it; a thread that is not
    // registered is never deleted.
    virtual void waitAndDeleteAttachedAsync(ICSThread* thread) = 0;
};

// `create` makes a new centre for the caller; `getShared` hands out the one centre the whole engine uses.
class ICSThreadCenterFactory : public ICSFactory {
public:
    virtual ICSThreadCenter* create() = 0;
    virtual ICSThreadCenter* getShared() = 0;
};
