// Locks of the engine: the lock interface, the sync-lock factory's interface and a scope guard for callers.
#pragma once

#include <cstdint>

#include "engine/runtime/ICSAppFactory.h"

// A plain mutex, a recursive mutex or a counting semaphore; owned by whoever asked the factory for it.
// Unlocking a mutex the calling thread does not hold, locking a plain mutex twice from one thread, and deleting a
// lock while another thread waits on it are not allowed.
class ICSSyncLock {
public:
    virtual ~ICSSyncLock() = default;
    // The address of the underlying system mutex; never null.
    virtual void* nativeHandle() = 0;
    // Mutexes: block until the mutex is ours. Semaphore: take one unit, waiting while none is left.
    virtual void lock() = 0;
    // Mutexes: release one level. Semaphore: give one unit back; ignored when the semaphore is full.
    virtual void unlock() = 0;
};

// Makes locks; every product belongs to the caller.
class ICSSyncLockFactory : public ICSFactory {
public:
    // A plain, non-recursive mutex (the factory's first creating operation).
    virtual ICSSyncLock* createMutex() = 0;
    virtual ICSSyncLock* createRecursiveMutex() = 0;
    // A semaphore whose current count and maximum are both `count`.
    virtual ICSSyncLock* createSemaphore(std::uint32_t count) = 0;
    virtual ICSSyncLock* createSemaphore(std::uint32_t currentCount, std::uint32_t maximumCount) = 0;
};

// Holds an ICSSyncLock for one scope, also when the scope is left by an exception.
class CSSyncLockGuard {
public:
    explicit CSSyncLockGuard(ICSSyncLock& lock) : m_lock(lock) { m_lock.lock(); }
    ~CSSyncLockGuard() { m_lock.unlock(); }
    CSSyncLockGuard(const CSSyncLockGuard&) = delete;
    CSSyncLockGuard& operator=(const CSSyncLockGuard&) = delete;

private:
    ICSSyncLock& m_lock;
};
