// Engine threads: the body interface, the thread interface, the thread helper, and their factories' interfaces.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/runtime/ICSAppFactory.h"

// The body of an engine thread.
class ICOThreadable {
public:
    virtual ~ICOThreadable() = default;
    // The work; returns when it is done or when it has seen its stop request.
    virtual void run() = 0;
    // Asks the body to end soon: set its own stop flag and wake any wait inside its loop.
    virtual void stop() = 0;
    // A body that supports pausing clears its pause and stop flags and releases its paused loop; else empty.
    virtual void resume() = 0;
    // A body that supports pausing sets its pause flag and blocks at the start of its next pass; else empty.
    virtual void pause() = 0;
};

// Function bodies receive the thread's request flags, which other threads set while the body runs.
using CSThreadStopBody = std::function<void(std::atomic<bool>* stopRequested)>;
using CSThreadStopPauseBody = std::function<void(std::atomic<bool>* stopRequested, std::atomic<bool>* pauseRequested)>;

// Results of ICSThread::waitFor.
enum CSThreadWaitStatus : std::int32_t {
    kThreadWaitDeferred = 0,
    kThreadWaitFinished = 1,
    kThreadWaitTimedOut = 2,
};

// An engine thread. start, wait, waitFor, runAndJoin and deletion belong to the thread's owner; stop, resume and
// pause may come from any thread while the body runs and never wait for it. Deleting a thread whose body still
// runs blocks until the body returns, so owners call stop first.
class ICSThread {
public:
    virtual ~ICSThread() = default;
    // Launches the body on a new system thread. When an earlier run is still going, the new run is launched and
    // start returns once the earlier run has ended. Does nothing for a thread without a body. Does not clear the
    // request flags. Raises std::system_error when the system refuses a thread.
    virtual void start() = 0;
    // Blocks until the run launched by the last start has ended; returns at once when never started.
    virtual void wait() = 0;
    // Waits at most that long for the run launched by the last start: kThreadWaitFinished, kThreadWaitTimedOut
    // (or kThreadWaitDeferred, which a started run never is). A thread never started counts as finished.
    virtual std::int32_t waitFor(std::int32_t milliseconds) = 0;
    // Runs the body on a new system thread and blocks until it ends; an exception from the body is dropped.
    virtual void runAndJoin() = 0;
    // Sets the stop flag, then tells the threadable.
    virtual void stop() = 0;
    // Clears the stop and pause flags, then tells the threadable.
    virtual void resume() = 0;
    // Sets the pause flag, then tells the threadable.
    virtual void pause() = 0;
};

// Identity and sleep of the calling thread.
class ICSThreadHelper {
public:
    virtual ~ICSThreadHelper() = default;
    // "0x" followed by the system thread handle in lower-case hexadecimal.
    virtual std::string currentThreadId() = 0;
    // Sleeps that many milliseconds; 0 or less returns at once.
    virtual void sleep(std::int32_t milliseconds) = 0;
};

// Makes engine threads, not yet started, owned by the caller.
class ICSThreadFactory : public ICSFactory {
public:
    // A thread without a body.
    virtual ICSThread* create() = 0;
    // A thread running the threadable, which the thread does not own.
    virtual ICSThread* create(ICOThreadable* threadable) = 0;
    // Non-zero `ownsThreadable`: the thread deletes the threadable when it is deleted.
    virtual ICSThread* create(ICOThreadable* threadable, std::int32_t ownsThreadable) = 0;
    virtual ICSThread* create(CSThreadStopBody body) = 0;
    virtual ICSThread* create(CSThreadStopPauseBody body) = 0;
};

class ICSThreadHelperFactory : public ICSFactory {
public:
    virtual ICSThreadHelper* create() = 0;
};
