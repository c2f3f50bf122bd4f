// Locks on the standard library: plain mutex, recursive mutex, counting semaphore, and their factory.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "engine/runtime/ICSSyncLock.h"

// A lock over one standard mutex type; the address of that mutex is the native handle.
template <class Mutex>
class CSSyncStdMutexLock : public ICSSyncLock {
public:
    void* nativeHandle() override { return &m_mutex; }
    void lock() override { m_mutex.lock(); }
    void unlock() override { m_mutex.unlock(); }

private:
    Mutex m_mutex;
};

class CSSyncMutex_STD final : public CSSyncStdMutexLock<std::mutex> {};

class CSSyncRecursiveMutex_STD final : public CSSyncStdMutexLock<std::recursive_mutex> {};

// A counting semaphore: `lock` takes a unit, waiting while the count is 0; `unlock` gives one back unless the
// count is already at its maximum, in which case the release is ignored.
class CSSyncSemaphore_STD final : public ICSSyncLock {
public:
    CSSyncSemaphore_STD(std::uint32_t currentCount, std::uint32_t maximumCount)
        : m_maximumCount(maximumCount), m_currentCount(currentCount) {}

    void* nativeHandle() override { return &m_mutex; }
    void lock() override;
    void unlock() override;

private:
    std::mutex m_mutex;
    std::condition_variable m_condition;
    std::uint32_t m_maximumCount;
    std::uint32_t m_currentCount;
};

// Stateless: made by the application factory without arguments.
class CSSyncLockFactory final : public ICSSyncLockFactory {
public:
    ICSSyncLock* createMutex() override;
    ICSSyncLock* createRecursiveMutex() override;
    ICSSyncLock* createSemaphore(std::uint32_t count) override;
    ICSSyncLock* createSemaphore(std::uint32_t currentCount, std::uint32_t maximumCount) override;
};
