// The pool centre: the open sessions of every saved connection, lent out again instead of reconnecting for each
// piece of work, with a limit on how many of one server's sessions are lent at the same time.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/CSFactorySupport.h"
#include "engine/runtime/ICSAppFactory.h"

class CMConnSession;
class CMObject;
class CMServer;
class CMServerSettings;
class ICSNotificationCenter;
class ICSObserver;
class ICSSyncLock;
class ICSSyncLockFactory;

// The pool of one server: its sessions, each marked lent or free, the limit on their number and the locks that
// guard them. The centre's pools hold one reference on every session in their entries.
class CMConnPool {
public:
    // Takes the semaphore, the mutex and the subscription; reads the session limit from the server's settings.
    CMConnPool(CMServer* server, ICSSyncLock* semaphore, ICSSyncLock* mutex, ICSObserver* subscription);
    // Deletes the semaphore, the mutex and the subscription. The sessions are not touched: the centre drops its
    // references on them before it deletes a pool.
    virtual ~CMConnPool();
    CMConnPool(const CMConnPool&) = delete;
    CMConnPool& operator=(const CMConnPool&) = delete;

    CMServer* server;
    // 0 = no limit of its own.
    std::int32_t sessionLimit = 0;
    std::vector<std::pair<bool, CMConnSession*>>* entries;
    // Sessions the centre took out of the pool, each listed once; their references are dropped by closePool.
    std::vector<CMConnSession*>* removedSessions;
    ICSSyncLock* semaphore;
    ICSSyncLock* mutex;
    ICSObserver* subscription;
    // Set by closePool; a borrower that wakes on a closed pool gets nothing.
    bool closed = false;
    // Whether the server's connections go through the HTTP tunnel, read once when the pool is made: a connection's
    // settings are not changed while it is open.
    bool httpTunnel = false;
};

class ICSConnPoolCenter {
public:
    virtual ~ICSConnPoolCenter() = default;
    // Lends a session of the server; blocks while the server's limit of sessions is lent. Null on failure.
    virtual CMConnSession* acquireSession(CMServer* server, CMServerSettings* settings) = 0;
    // The same, preferring a free session already on the database.
    virtual CMConnSession* acquireSessionForDatabase(CMServer* server, CMServerSettings* settings,
                                                     const std::string& databaseName) = 0;
    virtual void replaceSession(CMServer* server, CMServerSettings* settings, CMConnSession* session,
                                const std::string& databaseName, CMConnSession** replacement) = 0;
    virtual void sessionDatabaseChanged(CMConnSession* session, const std::string& oldName,
                                        const std::string& newName) = 0;
    virtual void releaseSession(CMServer* server, CMConnSession* session) = 0;
    virtual void removeSession(CMServer* server, CMConnSession* session) = 0;
    // Takes every free session of the server's pool that is on the database out of the pool, as removeSession
    // does, and hands them to the caller to disconnect (the pool keeps its reference until it is closed). Lent
    // sessions stay.
    virtual std::vector<CMConnSession*> takeIdleSessions(CMServer* server, const std::string& databaseName) = 0;
    virtual void retainSession(CMConnSession* session) = 0;
    // Drops one holder; the last one deletes the session with its two locks.
    virtual void releaseSessionReference(CMConnSession* session) = 0;
    // Every session of the server's pool, lent or free, in pool order.
    virtual std::vector<CMConnSession*> sessionsOf(CMServer* server) = 0;
    // The server's pool with its lock held by the caller (a detached pool when the server has none in use).
    virtual CMConnPool* lockPool(CMServer* server) = 0;
    virtual std::vector<CMConnSession*> sessionsOfPool(CMConnPool* pool) = 0;
    virtual bool hasSessions(CMConnPool* pool) = 0;
    virtual void unlockPool(CMConnPool* pool) = 0;
    virtual void closePool(CMServer* server) = 0;
    virtual void updatePort(CMServer* server, std::int32_t port) = 0;
};

class ICSConnPoolCenterFactory : public ICSFactory {
public:
    virtual ICSConnPoolCenter* newPoolCenter(std::int32_t serverKind, CMObject* owner) = 0;
    // The one shared centre, made with the owner of the first call.
    virtual ICSConnPoolCenter* getPoolCenter(std::int32_t serverKind, CMObject* owner) = 0;
};

class CSConnPoolCenter : public ICSConnPoolCenter {
public:
    CSConnPoolCenter(ICSAppFactory* appFactory, CMObject* owner);
    // Deletes every pool of both maps, each giving up its sessions.
    ~CSConnPoolCenter() override;
    CSConnPoolCenter(const CSConnPoolCenter&) = delete;
    CSConnPoolCenter& operator=(const CSConnPoolCenter&) = delete;

    CMConnSession* acquireSession(CMServer* server, CMServerSettings* settings) override;
    CMConnSession* acquireSessionForDatabase(CMServer* server, CMServerSettings* settings,
                                             const std::string& databaseName) override;
    void replaceSession(CMServer*, CMServerSettings*, CMConnSession*, const std::string&, CMConnSession**) override {}
    void sessionDatabaseChanged(CMConnSession*, const std::string&, const std::string&) override {}
    void releaseSession(CMServer* server, CMConnSession* session) override;
    void removeSession(CMServer* server, CMConnSession* session) override;
    std::vector<CMConnSession*> takeIdleSessions(CMServer* server, const std::string& databaseName) override;
    void retainSession(CMConnSession* session) override;
    void releaseSessionReference(CMConnSession* session) override;
    std::vector<CMConnSession*> sessionsOf(CMServer* server) override;
    CMConnPool* lockPool(CMServer* server) override;
    std::vector<CMConnSession*> sessionsOfPool(CMConnPool* pool) override;
    bool hasSessions(CMConnPool* pool) override;
    void unlockPool(CMConnPool* pool) override;
    void closePool(CMServer* server) override;
    void updatePort(CMServer* server, std::int32_t port) override;
    virtual CMConnPool* newPool(CMServer* server, CMServerSettings* settings, ICSSyncLock* semaphore,
                                ICSSyncLock* lock, ICSObserver* observer);
    virtual void deletePool(CMServer* server, CMConnPool* pool);
    virtual void _onSessionAcquired(CMConnPool*, CMConnSession*) {}
    virtual void _onSessionReleased(CMConnPool*, CMConnSession*) {}

protected:
    // Pools are shared with the threads that found them under the centre's lock, so that a pool taken out of use
    // stays alive until the last of them (a borrower waiting on its semaphore, say) lets go.
    using PoolRef = std::shared_ptr<CMConnPool>;
    using PoolMap = std::map<CMServer*, PoolRef>;

    virtual void _releaseSessionIn(CMServer* server, CMConnSession* session, PoolMap& map);
    PoolRef createPool(CMServer* server, CMServerSettings* settings, PoolMap& map);
    CMConnSession* createSession(CMServer* server, CMServerSettings* settings);
    void onConnPortShouldChange(CMServer* server);

private:
    CMConnSession* acquire(CMServer* server, CMServerSettings* settings, const std::string* databaseName);
    PoolRef findPool(CMServer* server, PoolMap& map);
    void postSessionCount(CMServer* server, std::size_t count);
    // True when the server's own settings send its connections through the HTTP tunnel.
    bool usesHttpTunnel(CMServer* server);

    ICSAppFactory* m_appFactory;
    ICSNotificationCenter* m_notificationCenter;
    ICSSyncLockFactory* m_syncLockFactory;
    CMObject* m_owner;
    PoolMap m_activePools;
    PoolMap m_detachedPools;
    ICSSyncLock* m_centreLock;
    // Pools handed out by lockPool, by address, so that unlockPool and the readers find their owner again.
    std::map<CMConnPool*, PoolRef> m_lockedPools;
};

class CSConnPoolCenterFactory final : public ICSConnPoolCenterFactory {
public:
    explicit CSConnPoolCenterFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSConnPoolCenter* newPoolCenter(std::int32_t serverKind, CMObject* owner) override;
    ICSConnPoolCenter* getPoolCenter(std::int32_t serverKind, CMObject* owner) override;
    // Deletes the shared centre while the services it uses still stand (the application factory calls it first
    // thing when it is deleted); a later getPoolCenter makes a new one.
    void shutDown() { delete m_center.release(); }

private:
    ICSAppFactory* m_appFactory;
    CSSharedInstance<ICSConnPoolCenter> m_center;
};
