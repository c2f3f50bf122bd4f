// The thread centre with its reaper, and its factory.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "engine/runtime/COList.h"
#include "engine/runtime/CSFactorySupport.h"
#include "engine/runtime/ICSSyncCondition.h"
#include "engine/runtime/ICSSyncLock.h"
#include "engine/runtime/ICSThreadCenter.h"

class CSThreadCenter final : public ICSThreadCenter {
public:
    explicit CSThreadCenter(ICSAppFactory* appFactory);
    // Frees both lists without touching the threads in them; a reaper still running is stopped first.
    ~CSThreadCenter() override;
    CSThreadCenter(const CSThreadCenter&) = delete;
    CSThreadCenter& operator=(const CSThreadCenter&) = delete;

    bool addThread(ICSThread* thread) override;
    bool startThread(ICOThreadable* threadable) override;
    bool startThread(CSThreadStopBody body) override;
    void removeThread(ICSThread* thread) override;
    void stopAllThreads() override;
    void waitAndDeleteAttachedAsync(ICSThread* thread) override;

private:
    // Registers and starts a thread the centre made; deletes it when refused.
    bool registerAndStart(ICSThread* thread);
    void wakeReaper();
    void reap(std::atomic<bool>* stopRequested);
    // Stops the reaper, waits for it and deletes it; no-op without one.
    void endReaper();

    ICSAppFactory* m_appFactory;
    COList<ICSThread*> m_registered;
    std::unique_ptr<ICSSyncLock> m_lock;
    ICSThread* m_reaper = nullptr;
    std::unique_ptr<ICSSyncCondition> m_wakeUp;
    COList<ICSThread*> m_attached;
    std::atomic<bool> m_accepting{false};
};

class CSThreadCenterFactory final : public CSSharedFactory<ICSThreadCenterFactory, CSThreadCenter> {
public:
    using CSSharedFactory::CSSharedFactory;
};
