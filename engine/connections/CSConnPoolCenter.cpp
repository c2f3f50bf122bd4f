// The pool centre: pools per server, lending, giving back and removing sessions, session references and the
// reaction to a moved SSH tunnel port.
#include "engine/connections/CSConnPoolCenter.h"

#include <algorithm>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/runtime/CMConnSession.h"
#include "engine/model/CMServer.h"
#include "engine/model/CMServerSettings.h"
#include "engine/model/ICMServerSettingsSupport.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ICSObjectFactory.h"
#include "engine/runtime/ICSSyncLock.h"
#include "engine/runtime/ObjectTypes.h"

namespace {

constexpr std::int32_t kNoLimitPermits = 1024;
// The session type of document-database servers, which has no class in this build.
constexpr std::int32_t kDocumentSessionType = 33;

// A clone of the settings taken under their read lock; null for null settings.
CMServerSettings* cloneSettings(ICSAppFactory* appFactory, CMServerSettings* settings) {
    if (settings == nullptr) return nullptr;
    CSPropertyAccessorScope scope(appFactory, settings, CSPropertyAccessorScope::Lock::Read);
    return settings->clone();
}

std::int32_t permitsFor(std::int32_t limit) { return limit > 0 && limit <= kNoLimitPermits ? limit : kNoLimitPermits; }

}  // namespace

bool CSConnPoolCenter::usesHttpTunnel(CMServer* server) {
    CMServerSettings* settings = server != nullptr ? server->getServerSettings() : nullptr;
    if (settings == nullptr) return false;
    // Read under the settings' read lock; nothing else of them is needed, so no clone is made.
    CSPropertyAccessorScope scope(m_appFactory, settings, CSPropertyAccessorScope::Lock::Read);
    return settingsUseHttpTunnel(settings);
}

CMConnPool::CMConnPool(CMServer* owner, ICSSyncLock* permits, ICSSyncLock* guard, ICSObserver* observer)
    : server(owner),
      entries(new std::vector<std::pair<bool, CMConnSession*>>()),
      removedSessions(new std::vector<CMConnSession*>()),
      semaphore(permits),
      mutex(guard),
      subscription(observer) {
    if (CMServerSettings* settings = server != nullptr ? server->getServerSettings() : nullptr)
        sessionLimit = static_cast<std::int32_t>(settings->getSessionLimit());
}

CMConnPool::~CMConnPool() {
    delete entries;
    delete removedSessions;
    delete semaphore;
    delete mutex;
    delete subscription;
}

CSConnPoolCenter::CSConnPoolCenter(ICSAppFactory* appFactory, CMObject* owner)
    : m_appFactory(appFactory),
      m_notificationCenter(appFactory->getNotificationCenterFactory()->getShared()),
      m_syncLockFactory(appFactory->getSyncLockFactory()),
      m_owner(owner),
      m_centreLock(m_syncLockFactory->createRecursiveMutex()) {}

CSConnPoolCenter::~CSConnPoolCenter() {
    PoolMap pools;
    {
        CSSyncLockGuard guard(*m_centreLock);
        pools.swap(m_activePools);
        for (auto& [server, pool] : m_detachedPools) pools.emplace(server, pool);
        m_detachedPools.clear();
    }
    for (auto& [server, pool] : pools) {
        delete pool->subscription;
        pool->subscription = nullptr;
        for (CMConnSession* session : *pool->removedSessions) releaseSessionReference(session);
        pool->removedSessions->clear();
        deletePool(server, pool.get());
    }
    pools.clear();
    delete m_centreLock;
}

CSConnPoolCenter::PoolRef CSConnPoolCenter::findPool(CMServer* server, PoolMap& map) {
    CSSyncLockGuard guard(*m_centreLock);
    auto found = map.find(server);
    return found != map.end() ? found->second : nullptr;
}

void CSConnPoolCenter::postSessionCount(CMServer* server, std::size_t count) {
    std::int64_t value = static_cast<std::int64_t>(count);
    m_notificationCenter->postNotification(CSNotificationName::CMServerNumberOfSessionsChanged, server, &value);
}

CMConnPool* CSConnPoolCenter::newPool(CMServer* server, CMServerSettings*, ICSSyncLock* semaphore, ICSSyncLock* lock,
                                      ICSObserver* observer) {
    return new CMConnPool(server, semaphore, lock, observer);
}

void CSConnPoolCenter::deletePool(CMServer*, CMConnPool* pool) {
    // The pool's hold on its sessions ends; a session another holder (a keep-alive loop) still needs stays alive.
    std::vector<CMConnSession*> sessions;
    {
        CSSyncLockGuard guard(*pool->mutex);
        for (auto& entry : *pool->entries)
            if (entry.second != nullptr) sessions.push_back(entry.second);
        pool->entries->clear();
    }
    for (CMConnSession* session : sessions) releaseSessionReference(session);
}

CSConnPoolCenter::PoolRef CSConnPoolCenter::createPool(CMServer* server, CMServerSettings* settings, PoolMap& map) {
    // Made without the centre's lock: the observer's registration takes the notification centre's lock, under
    // which the port-change callback takes the centre's lock.
    ICSObserver* observer = m_notificationCenter->addObserver(
        CSNotificationName::ConnPortShouldChange, server,
        [this, server](std::string, void*, void*) { onConnPortShouldChange(server); });
    const std::int32_t limit = settings != nullptr ? static_cast<std::int32_t>(settings->getSessionLimit()) : 0;
    const auto permits = static_cast<std::uint32_t>(permitsFor(limit));
    ICSSyncLock* semaphore = m_syncLockFactory->createSemaphore(permits, permits);
    ICSSyncLock* mutex = m_syncLockFactory->createMutex();
    PoolRef made(newPool(server, settings, semaphore, mutex, observer), [this, server](CMConnPool* record) {
        deletePool(server, record);
        delete record;
    });
    made->sessionLimit = limit;
    made->httpTunnel = usesHttpTunnel(server);
    PoolRef pool;
    {
        CSSyncLockGuard guard(*m_centreLock);
        // An entry another thread made meanwhile stays; the one made here goes when `made` does.
        pool = map.emplace(server, made).first->second;
    }
    return pool;
}

CMConnSession* CSConnPoolCenter::createSession(CMServer* server, CMServerSettings*) {
    ICSObjectFactory* objects = m_appFactory->getObjectFactory();
    CMConnSession* session = nullptr;
    if (usesHttpTunnel(server)) {
        session = new CMConnSessionHTTP(objects->createHTTPSession(nullptr));
    } else {
        std::int32_t type = ObjectType::CMConnSession_MYSQL;
        switch (server->getServerType()) {
        case 2: type = ObjectType::CMConnSession_PGSQL; break;
        case 3: type = ObjectType::CMConnSession_ORA; break;
        case 5: type = ObjectType::CMConnSession_MSSQL; break;
        case 6: type = ObjectType::CMConnSession_MARIADB; break;
        case 8: type = kDocumentSessionType; break;
        default: break;
        }
        CMObject* made = objects->createObject(type);
        session = dynamic_cast<CMConnSession*>(made);
        if (session == nullptr) {
            delete made;
            return nullptr;
        }
    }
    session->connectionLock = m_syncLockFactory->createRecursiveMutex();
    session->statementLock = m_syncLockFactory->createRecursiveMutex();
    retainSession(session);
    return session;
}

CMConnSession* CSConnPoolCenter::acquireSession(CMServer* server, CMServerSettings* settings) {
    return acquire(server, settings, nullptr);
}

CMConnSession* CSConnPoolCenter::acquireSessionForDatabase(CMServer* server, CMServerSettings* settings,
                                                           const std::string& databaseName) {
    return acquire(server, settings, &databaseName);
}

CMConnSession* CSConnPoolCenter::acquire(CMServer* server, CMServerSettings* settings,
                                         const std::string* databaseName) {
    if (server == nullptr || settings == nullptr) return nullptr;

    PoolRef pool = findPool(server, m_activePools);
    if (!pool) {
        PoolRef detached;
        {
            CSSyncLockGuard guard(*m_centreLock);
            auto wasDetached = m_detachedPools.find(server);
            if (wasDetached != m_detachedPools.end()) {
                detached = wasDetached->second;
                m_detachedPools.erase(wasDetached);
            }
        }
        pool = createPool(server, settings, m_activePools);
        if (detached) {
            // A thread that holds it from lockPool finishes first; the last reference deletes it.
            detached->mutex->lock();
            detached->mutex->unlock();
            delete detached->subscription;
            detached->subscription = nullptr;
        }
    }

    pool->semaphore->lock();
    CMConnSession* result = nullptr;
    bool added = false;
    std::size_t count = 0;
    {
        CSSyncLockGuard guard(*pool->mutex);
        if (pool->closed) {
            // Pass the wake-up on to the next waiter of the closed pool.
            pool->semaphore->unlock();
            return nullptr;
        }
        auto& entries = *pool->entries;
        auto take = entries.end();
        if (databaseName != nullptr) {
            take = std::find_if(entries.begin(), entries.end(), [databaseName](const auto& entry) {
                return !entry.first && entry.second != nullptr && entry.second->databaseName == *databaseName;
            });
        }
        if (take == entries.end())
            take = std::find_if(entries.begin(), entries.end(), [](const auto& entry) { return !entry.first; });
        if (take != entries.end()) {
            take->first = true;
            result = take->second;
            _onSessionAcquired(pool.get(), result);
        }
    }
    if (result == nullptr) {
        // A new session: its settings copy is taken under the settings' read lock, never while the pool's lock is
        // held (the permit held keeps the place free meanwhile).
        std::unique_ptr<CMServerSettings> clone(cloneSettings(m_appFactory, settings));
        CMConnSession* made = createSession(server, settings);
        {
            CSSyncLockGuard guard(*pool->mutex);
            auto& entries = *pool->entries;
            if (made != nullptr && !pool->closed &&
                (pool->sessionLimit <= 0 || entries.size() < static_cast<std::size_t>(pool->sessionLimit))) {
                made->setServerSettings(clone.release());
                entries.emplace_back(true, made);
                result = made;
                added = true;
                count = entries.size();
            }
            if (result == nullptr) pool->semaphore->unlock();  // every null path gives its permit back
        }
        if (made != nullptr && result == nullptr) releaseSessionReference(made);
    }
    if (added) {
        postSessionCount(server, count);
        CSSyncLockGuard guard(*pool->mutex);
        _onSessionAcquired(pool.get(), result);
    }
    return result;
}

void CSConnPoolCenter::releaseSession(CMServer* server, CMConnSession* session) {
    _releaseSessionIn(server, session, m_activePools);
}

void CSConnPoolCenter::_releaseSessionIn(CMServer* server, CMConnSession* session, PoolMap& map) {
    PoolRef pool = findPool(server, map);
    if (!pool) return;
    if (pool->httpTunnel) {
        // Sessions of the HTTP tunnel are never lent twice.
        removeSession(server, session);
        return;
    }
    bool wasLent = false;
    {
        CSSyncLockGuard guard(*pool->mutex);
        for (auto& entry : *pool->entries) {
            if (entry.second != session) continue;
            _onSessionReleased(pool.get(), session);
            wasLent = entry.first;
            entry.first = false;
            break;
        }
    }
    // Signalled after the pool's lock is given up, so that the woken borrower does not run into it.
    if (wasLent) pool->semaphore->unlock();
}

void CSConnPoolCenter::removeSession(CMServer* server, CMConnSession* session) {
    PoolRef pool;
    bool http = false;
    {
        CSSyncLockGuard guard(*m_centreLock);
        auto found = m_activePools.find(server);
        if (found == m_activePools.end()) return;
        pool = found->second;
        http = pool->httpTunnel;
        if (!http) {
            auto& removed = *pool->removedSessions;
            if (std::find(removed.begin(), removed.end(), session) != removed.end()) return;
            removed.push_back(session);
        }
    }
    bool found = false;
    bool wasLent = false;
    std::size_t count = 0;
    {
        CSSyncLockGuard guard(*pool->mutex);
        auto& entries = *pool->entries;
        auto entry = std::find_if(entries.begin(), entries.end(),
                                  [session](const auto& candidate) { return candidate.second == session; });
        if (entry != entries.end()) {
            wasLent = entry->first;
            entries.erase(entry);
            found = true;
            count = entries.size();
        }
    }
    // Only a lent entry holds a permit.
    if (wasLent) pool->semaphore->unlock();
    if (found) postSessionCount(server, count);
    if (http && found) releaseSessionReference(session);
}

std::vector<CMConnSession*> CSConnPoolCenter::takeIdleSessions(CMServer* server, const std::string& databaseName) {
    std::vector<CMConnSession*> taken;
    PoolRef pool = findPool(server, m_activePools);
    if (!pool || pool->httpTunnel) return taken;
    std::size_t count = 0;
    {
        CSSyncLockGuard guard(*pool->mutex);
        auto& entries = *pool->entries;
        for (auto entry = entries.begin(); entry != entries.end();) {
            if (!entry->first && entry->second != nullptr && entry->second->databaseName == databaseName) {
                taken.push_back(entry->second);
                entry = entries.erase(entry);
            } else {
                ++entry;
            }
        }
        count = entries.size();
    }
    if (taken.empty()) return taken;
    {
        CSSyncLockGuard guard(*m_centreLock);
        auto& removed = *pool->removedSessions;
        for (CMConnSession* session : taken) {
            if (std::find(removed.begin(), removed.end(), session) == removed.end()) removed.push_back(session);
        }
    }
    postSessionCount(server, count);
    return taken;
}

void CSConnPoolCenter::retainSession(CMConnSession* session) {
    if (session != nullptr) session->retain();
}

void CSConnPoolCenter::releaseSessionReference(CMConnSession* session) {
    if (session == nullptr) return;
    CSSyncLockGuard guard(*m_centreLock);
    if (session->release() <= 0) {
        delete session->connectionLock;
        delete session->statementLock;
        delete session;
    }
}

std::vector<CMConnSession*> CSConnPoolCenter::sessionsOf(CMServer* server) {
    std::vector<CMConnSession*> sessions;
    PoolRef pool = findPool(server, m_activePools);
    if (!pool) return sessions;
    CSSyncLockGuard guard(*pool->mutex);
    for (auto& entry : *pool->entries) sessions.push_back(entry.second);
    return sessions;
}

CMConnPool* CSConnPoolCenter::lockPool(CMServer* server) {
    PoolRef pool = findPool(server, m_activePools);
    if (!pool) pool = findPool(server, m_detachedPools);
    if (!pool) pool = createPool(server, server != nullptr ? server->getServerSettings() : nullptr, m_detachedPools);
    pool->mutex->lock();
    CSSyncLockGuard guard(*m_centreLock);
    m_lockedPools[pool.get()] = pool;
    return pool.get();
}

std::vector<CMConnSession*> CSConnPoolCenter::sessionsOfPool(CMConnPool* pool) {
    std::vector<CMConnSession*> sessions;
    if (pool == nullptr) return sessions;
    for (auto& entry : *pool->entries) sessions.push_back(entry.second);
    return sessions;
}

bool CSConnPoolCenter::hasSessions(CMConnPool* pool) { return pool != nullptr && !pool->entries->empty(); }

void CSConnPoolCenter::unlockPool(CMConnPool* pool) {
    if (pool == nullptr) return;
    PoolRef keep;
    {
        CSSyncLockGuard guard(*m_centreLock);
        auto found = m_lockedPools.find(pool);
        if (found != m_lockedPools.end()) {
            keep = found->second;
            m_lockedPools.erase(found);
        }
    }
    pool->mutex->unlock();
    // `keep` may hold the last reference: the pool goes only after its lock was given up.
}

void CSConnPoolCenter::closePool(CMServer* server) {
    PoolRef pool;
    {
        CSSyncLockGuard guard(*m_centreLock);
        auto found = m_activePools.find(server);
        if (found == m_activePools.end()) return;
        pool = found->second;
        m_activePools.erase(found);
    }
    {
        CSSyncLockGuard guard(*pool->mutex);
        pool->closed = true;
    }
    // Wakes a borrower still waiting on the pool; it passes the wake-up on.
    pool->semaphore->unlock();
    delete pool->subscription;
    pool->subscription = nullptr;
    std::vector<CMConnSession*> removed;
    {
        CSSyncLockGuard guard(*m_centreLock);
        removed.swap(*pool->removedSessions);
    }
    for (CMConnSession* session : removed) releaseSessionReference(session);
    // The entries' references go when the last thread lets go of the pool (deletePool through its deleter).
}

void CSConnPoolCenter::updatePort(CMServer* server, std::int32_t port) {
    PoolRef pool = findPool(server, m_activePools);
    if (!pool) return;
    CSSyncLockGuard guard(*pool->mutex);
    for (auto& entry : *pool->entries) {
        if (entry.second != nullptr && entry.second->getServerSettings() != nullptr)
            entry.second->getServerSettings()->setPort(port);
    }
}

void CSConnPoolCenter::onConnPortShouldChange(CMServer* server) {
    PoolRef pool = findPool(server, m_activePools);
    if (!pool) return;
    CSSyncLockGuard guard(*pool->mutex);
    for (auto& entry : *pool->entries)
        if (entry.second != nullptr) entry.second->needsReconnect = true;
}

ICSConnPoolCenter* CSConnPoolCenterFactory::newPoolCenter(std::int32_t, CMObject* owner) {
    return new CSConnPoolCenter(m_appFactory, owner);
}

ICSConnPoolCenter* CSConnPoolCenterFactory::getPoolCenter(std::int32_t serverKind, CMObject* owner) {
    return m_center.get([&] { return newPoolCenter(serverKind, owner); });
}
