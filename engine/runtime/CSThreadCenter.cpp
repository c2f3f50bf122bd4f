// The thread centre: registration of engine threads, the reaper that deletes threads handed over by their owners,
// and the stop of every thread at shutdown.
//
// Lock order: only the reaper holds both locks, taking the centre lock while it holds the wake-up condition's;
// everything else releases the centre lock before it touches the condition. Threads are waited for and deleted
// outside both locks, so a body may call into the centre while it is being waited for.
#include "engine/runtime/CSThreadCenter.h"

#include <algorithm>
#include <utility>

namespace {

bool containsThread(const COList<ICSThread*>& list, ICSThread* thread) {
    return std::find(list.begin(), list.end(), thread) != list.end();
}

void waitAndDelete(ICSThread* thread) {
    thread->wait();
    delete thread;
}

}  // namespace

CSThreadCenter::CSThreadCenter(ICSAppFactory* appFactory)
    : m_appFactory(appFactory),
      m_lock(appFactory->getSyncLockFactory()->createRecursiveMutex()),
      m_wakeUp(appFactory->getSyncConditionFactory()->create()) {
    m_accepting.store(true);
}

CSThreadCenter::~CSThreadCenter() {
    // The reaper's body uses this centre: it must not outlive it, even when stopAllThreads was never called.
    endReaper();
}

bool CSThreadCenter::addThread(ICSThread* thread) {
    if (!m_accepting.load()) {
        return false;
    }
    CSSyncLockGuard guard(*m_lock);
    if (!m_accepting.load()) {
        return false;
    }
    m_registered.add(thread);
    return true;
}

bool CSThreadCenter::registerAndStart(ICSThread* thread) {
    {
        // Registering and starting under one hold of the lock: stopAllThreads cannot stop and delete the thread
        // between the two and leave us starting a deleted thread.
        CSSyncLockGuard guard(*m_lock);
        if (addThread(thread)) {
            thread->start();
            return true;
        }
    }
    delete thread;
    return false;
}

bool CSThreadCenter::startThread(ICOThreadable* threadable) {
    return registerAndStart(m_appFactory->getThreadFactory()->create(threadable));
}

bool CSThreadCenter::startThread(CSThreadStopBody body) {
    return registerAndStart(m_appFactory->getThreadFactory()->create(std::move(body)));
}

void CSThreadCenter::removeThread(ICSThread* thread) {
    CSSyncLockGuard guard(*m_lock);
    m_registered.remove(thread);
}

void CSThreadCenter::waitAndDeleteAttachedAsync(ICSThread* thread) {
    {
        CSSyncLockGuard guard(*m_lock);
        // Once the centre stopped accepting, no reaper is made any more: every registered thread has been deleted
        // by stopAllThreads, and a new reaper would outlive the centre's shutdown.
        if (m_reaper == nullptr && m_accepting.load()) {
            m_reaper = m_appFactory->getThreadFactory()->create(
                CSThreadStopBody([this](std::atomic<bool>* stopRequested) { reap(stopRequested); }));
            m_reaper->start();
        }
        m_attached.add(thread);
    }
    wakeReaper();
}

void CSThreadCenter::wakeReaper() {
    ICSSyncCondition::Token* token = m_wakeUp->lock();
    m_wakeUp->setSignaled(token, true);
    m_wakeUp->notifyAll();
    m_wakeUp->unlock(token);
}

void CSThreadCenter::reap(std::atomic<bool>* stopRequested) {
    while (!stopRequested->load()) {
        std::vector<ICSThread*> collected;
        ICSSyncCondition::Token* token = m_wakeUp->lock();
        m_wakeUp->wait(token);
        if (!stopRequested->load()) {
            CSSyncLockGuard guard(*m_lock);
            for (ICSThread* thread : m_registered) {
                if (containsThread(m_attached, thread)) {
                    collected.push_back(thread);
                }
            }
            for (ICSThread* thread : collected) {
                m_registered.remove(thread);
                m_attached.remove(thread);
            }
        }
        m_wakeUp->unlock(token);
        std::for_each(collected.begin(), collected.end(), waitAndDelete);
    }
}

void CSThreadCenter::endReaper() {
    ICSThread* reaper = nullptr;
    {
        CSSyncLockGuard guard(*m_lock);
        std::swap(reaper, m_reaper);
        if (reaper != nullptr) {
            reaper->stop();
        }
    }
    if (reaper != nullptr) {
        wakeReaper();
        waitAndDelete(reaper);
    }
}

void CSThreadCenter::stopAllThreads() {
    // Refuse further threads first, so that no new reaper or registration appears while the old ones are ended.
    m_accepting.store(false);
    endReaper();
    std::vector<ICSThread*> registered;
    {
        CSSyncLockGuard guard(*m_lock);
        for (ICSThread* thread : m_registered) {
            thread->stop();
        }
        registered = m_registered.items();
    }
    std::for_each(registered.begin(), registered.end(), waitAndDelete);
    CSSyncLockGuard guard(*m_lock);
    m_registered.clear();
}
