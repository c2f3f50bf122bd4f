// The operation centre's interface: the table of long engine operations running now, their numbers, their
// cancellation, and the begin and end events announcing them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/runtime/ICSAppFactory.h"

// Called when its operation is cancelled by number.
using CSOperationCancelHandler = std::function<void()>;

// Numbers operations from 1 (never reused while the centre lives). The caller does the work on its own thread,
// brackets it with startOperation and endOperation (in every case, also on failure), and polls
// isOperationCancelled or relies on its cancel handler. Every operation may come from any thread.
//
// startOperation and endOperation post CSNotificationName::CSOperationBegin / CSOperationEnd on the shared
// notification centre, on the calling thread, after releasing the centre's lock: the subject is the owner and
// the user information the characters of the name (valid only during the call); observers may call back into
// this centre.
//
// A cancel handler runs on the cancelling thread while this centre's lock is held: it must not call back into
// the operation centre and must not wait for a thread that does.
class ICSOperationCenter {
public:
    virtual ~ICSOperationCenter() = default;
    virtual std::int32_t startOperation() = 0;
    virtual std::int32_t startOperation(CSOperationCancelHandler cancelHandler) = 0;
    // `owner` is only compared and used as the subject of the events; it is not owned.
    virtual std::int32_t startOperation(const std::string& name, void* owner) = 0;
    virtual std::int32_t startOperation(const std::string& name, void* owner,
                                        CSOperationCancelHandler cancelHandler) = 0;
    // Begins an operation of that name and owner unless one of exactly that name and owner runs: the look and
    // the begin are one step, so of two callers racing only one begins. Returns the new number (the begin event
    // is posted), or -1 when one was running (nothing posted).
    virtual std::int32_t startOperationUnlessRunning(const std::string& name, void* owner,
                                                     CSOperationCancelHandler cancelHandler = {}) = 0;
    // Removes the operation and posts the end event, also for an unknown number (then null subject, empty text).
    virtual void endOperation(std::int32_t number) = 0;
    // True when the operation is marked cancelled or no operation has that number.
    virtual bool isOperationCancelled(std::int32_t number) = 0;
    // Marks the operation cancelled and calls its handler; nothing for an unknown number.
    virtual void cancelOperation(std::int32_t number) = 0;
    // Mark every operation of that owner, or with exactly that name, cancelled; no handler is called.
    virtual void cancelOperationsOf(void* owner) = 0;
    virtual void cancelOperationsNamed(const std::string& name) = 0;
    // The smallest number whose operation has exactly that name and owner, or -1.
    virtual std::int32_t findOperation(const std::string& name, void* owner) = 0;
};

// `create` makes a new centre for the caller; `getShared` hands out the one centre the whole engine uses.
class ICSOperationCenterFactory : public ICSFactory {
public:
    virtual ICSOperationCenter* create() = 0;
    virtual ICSOperationCenter* getShared() = 0;
    // The name under which the model's callers ask for the shared centre.
    ICSOperationCenter* getSharedCenter() { return getShared(); }
};
