// Locks on the standard library and their factory.
#include "engine/runtime/CSSyncLock.h"

void CSSyncSemaphore_STD::lock() {
    std::unique_lock guard(m_mutex);
    m_condition.wait(guard, [this] { return m_currentCount != 0; });
    --m_currentCount;
}

void CSSyncSemaphore_STD::unlock() {
    std::lock_guard guard(m_mutex);
    if (m_currentCount < m_maximumCount) {
        ++m_currentCount;
        m_condition.notify_one();
    }
}

ICSSyncLock* CSSyncLockFactory::createMutex() { return new CSSyncMutex_STD(); }

ICSSyncLock* CSSyncLockFactory::createRecursiveMutex() { return new CSSyncRecursiveMutex_STD(); }

ICSSyncLock* CSSyncLockFactory::createSemaphore(std::uint32_t count) { return new CSSyncSemaphore_STD(count, count); }

ICSSyncLock* CSSyncLockFactory::createSemaphore(std::uint32_t currentCount, std::uint32_t maximumCount) {
    return new CSSyncSemaphore_STD(currentCount, maximumCount);
}
