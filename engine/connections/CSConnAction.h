// The connection action: how every part of the system opens a saved connection for work and closes it again.
// Opening brings up the SSH tunnels, borrows a session from the pool, prepares its settings copy and connects it;
// closing gives the session back and, when the server's last user leaves, ends the server's sessions, pool and
// idle tunnels.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/ICSAppFactory.h"

class CMConnSession;
class CMConnSessionConfig;
class CMObject;
class CMServer;
class ICSConnFactory;

class ICSSyncLockCenter;

// The server's write lock in the lock centre for one scope: the lock under which every user of a server changes
// its use count.
class CSServerUseLock {
public:
    CSServerUseLock(ICSAppFactory* appFactory, CMServer* server);
    ~CSServerUseLock();
    CSServerUseLock(const CSServerUseLock&) = delete;
    CSServerUseLock& operator=(const CSServerUseLock&) = delete;

private:
    ICSSyncLockCenter* m_centre;
    std::uint64_t m_key;
};

class ICSConnAction {
public:
    virtual ~ICSConnAction() = default;
    // On success *session receives a connected session lent from the pool; on failure null, with nothing lent and
    // no tunnel kept. The server's open-session counter is raised either way.
    virtual std::int32_t openSession(CMServer* server, bool forDatabase, const std::string& databaseName,
                                     CMConnSession** session) = 0;
    // Gives the session back (null: only lowers the counter) and closes the server when this was its last open.
    virtual void closeSession(CMServer* server, CMConnSession* session, bool disconnect) = 0;
};

class ICSConnActionFactory : public ICSFactory {
public:
    virtual ICSConnAction* newConnAction(CMObject* owner) = 0;
    // The action owns the configuration; every connection it makes gets its own copy.
    virtual ICSConnAction* newConnAction(CMConnSessionConfig* sessionConfig, CMObject* owner) = 0;
};

class CSConnAction : public ICSConnAction {
public:
    CSConnAction(ICSAppFactory* appFactory, CMConnSessionConfig* sessionConfig, CMObject* owner);
    ~CSConnAction() override;
    CSConnAction(const CSConnAction&) = delete;
    CSConnAction& operator=(const CSConnAction&) = delete;

    std::int32_t openSession(CMServer* server, bool forDatabase, const std::string& databaseName,
                             CMConnSession** session) override;
    void closeSession(CMServer* server, CMConnSession* session, bool disconnect) override;

private:
    ICSAppFactory* m_appFactory;
    ICSConnFactory* m_connFactory;
    CMObject* m_owner;
    CMConnSessionConfig* m_sessionConfig;  // owned
};

class CSConnActionFactory final : public ICSConnActionFactory {
public:
    explicit CSConnActionFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSConnAction* newConnAction(CMObject* owner) override { return new CSConnAction(m_appFactory, nullptr, owner); }
    ICSConnAction* newConnAction(CMConnSessionConfig* sessionConfig, CMObject* owner) override {
        return new CSConnAction(m_appFactory, sessionConfig, owner);
    }

private:
    ICSAppFactory* m_appFactory;
};
