// The lock centre and its factory.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <thread>
#include <utility>

#include "engine/runtime/CSFactorySupport.h"
#include "engine/runtime/ICSSyncCondition.h"
#include "engine/runtime/ICSSyncLock.h"
#include "engine/runtime/ICSSyncLockCenter.h"

// Per key, two gates (auto-reset conditions: the reader gate and the writer gate) and five counts; per thread and
// key, a nesting depth. One recursive guard protects the tables and is never held while a thread waits on a gate;
// the lock order is writer gate, reader gate, guard.
class CSSyncLockCenter final : public ICSSyncLockCenter {
public:
    explicit CSSyncLockCenter(ICSAppFactory* appFactory);
    ~CSSyncLockCenter() override;

    void lockRead(std::uint64_t key) override;
    void unlockRead(std::uint64_t key) override;
    bool isReadLocked(std::uint64_t key) override;
    bool hasWaitingReaders(std::uint64_t key) override;
    void lockWrite(std::uint64_t key) override;
    void unlockWrite(std::uint64_t key) override;
    bool isWriteLocked(std::uint64_t key) override;
    bool hasWaitingWriters(std::uint64_t key) override;

private:
    struct Gates {
        std::unique_ptr<ICSSyncCondition> reader;
        std::unique_ptr<ICSSyncCondition> writer;
    };
    struct Counts {
        std::int32_t readRequests = 0;
        std::int32_t waitingReaders = 0;
        std::int32_t activeReaders = 0;
        std::int32_t writeRequests = 0;
        std::int32_t waitingWriters = 0;
    };
    struct ThreadHold {
        std::int32_t depth = 0;
        bool firstLockWasRead = false;
    };
    enum class Step { Nested, Outermost, Upgrade };
    enum class Op { LockRead, UnlockRead, LockWrite, UnlockWrite };

    // The gates and counts of a known key; the guard must be held while they are looked up.
    struct KeyState {
        ICSSyncCondition* reader;
        ICSSyncCondition* writer;
        Counts& counts;
    };

    Step nest(std::uint64_t key, Op op, bool* releaseAsRead);
    KeyState stateOf(std::uint64_t key);
    void unlock(std::uint64_t key, Op op);
    Counts* countsOf(std::uint64_t key);
    void ensureKey(std::uint64_t key);
    void releaseRead(std::uint64_t key);
    void releaseWrite(std::uint64_t key);
    template <class Test>
    bool query(std::uint64_t key, Test test);

    ICSAppFactory* m_appFactory;
    ICSSyncConditionFactory* m_conditionFactory;
    std::unique_ptr<ICSSyncLock> m_guard;
    std::map<std::uint64_t, Gates> m_gates;
    std::map<std::uint64_t, Counts> m_counts;
    std::map<std::pair<std::uint64_t, std::thread::id>, ThreadHold> m_threads;
};

class CSSyncLockCenterFactory final : public ICSSyncLockCenterFactory {
public:
    explicit CSSyncLockCenterFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}

    ICSSyncLockCenter* create() override;
    ICSSyncLockCenter* getShared() override;

private:
    ICSAppFactory* m_appFactory;
    CSSharedInstance<ICSSyncLockCenter> m_shared;
};
