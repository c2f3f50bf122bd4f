// Opening and closing a server's sessions through its SSH tunnels and the pool.
#include "engine/connections/CSConnAction.h"

#include <memory>
#include <vector>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/connections/CSConnPoolCenter.h"
#include "engine/connections/ICSSSHTunnelPoolCenter.h"
#include "engine/datasets/ICSConnRDBMS.h"
#include "engine/runtime/CMConnSession.h"
#include "engine/model/CMConnSessionConfig.h"
#include "engine/model/CMServer.h"
#include "engine/model/CMServerSettings.h"
#include "engine/model/ICMServerSettingsSupport.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/ICSSyncLockCenter.h"

namespace {

constexpr const char* kNoSession = "failed to acquire connection session";

bool usesSsh(const CMServerSettings* settings) {
    const auto* ssh = dynamic_cast<const ICMServerSettingsSupportSSH*>(settings);
    return ssh != nullptr && ssh->getUseSshTunnel();
}

// Lowers the counter unless it is 0 already; the value after.
std::int32_t lowerCounter(std::atomic<std::int32_t>& counter) {
    std::int32_t value = counter.load();
    while (value > 0 && !counter.compare_exchange_weak(value, value - 1)) {
    }
    return value > 0 ? value - 1 : 0;
}

}  // namespace

CSServerUseLock::CSServerUseLock(ICSAppFactory* appFactory, CMServer* server)
    : m_centre(appFactory->getSyncLockCenterFactory()->getShared()),
      m_key(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(server))) {
    m_centre->lockWrite(m_key);
}

CSServerUseLock::~CSServerUseLock() { m_centre->unlockWrite(m_key); }

CSConnAction::CSConnAction(ICSAppFactory* appFactory, CMConnSessionConfig* sessionConfig, CMObject* owner)
    : m_appFactory(appFactory),
      m_connFactory(appFactory->getConnFactory()),
      m_owner(owner),
      m_sessionConfig(sessionConfig) {}

CSConnAction::~CSConnAction() { delete m_sessionConfig; }

std::int32_t CSConnAction::openSession(CMServer* server, bool forDatabase, const std::string& databaseName,
                                       CMConnSession** sessionOut) {
    if (sessionOut != nullptr) *sessionOut = nullptr;
    {
        CSServerUseLock lock(m_appFactory, server);
        server->incrementActiveSessions();
    }
    std::unique_ptr<CMServerSettings> clone;
    {
        CSPropertyAccessorScope scope(m_appFactory, server->getServerSettings(), CSPropertyAccessorScope::Lock::Read);
        if (server->getServerSettings() != nullptr) clone.reset(server->getServerSettings()->clone());
    }
    if (!clone) return static_cast<std::int32_t>(reportEngineError(m_appFactory, "1", kNoSession));

    ICSSSHTunnelPoolCenter* tunnels = m_appFactory->getSSHTunnelPoolCenterFactory()->getCenter();
    bool tookTunnels = false;
    if (usesSsh(clone.get())) {
        auto* ssh = dynamic_cast<ICMServerSettingsSupportSSH*>(clone.get());
        std::vector<std::int32_t> localPorts;
        if (std::int32_t code = tunnels->acquireTunnels(server, ssh->getForwardEndpoints(), localPorts)) return code;
        tookTunnels = true;
        std::vector<CMForwardEndpoint> local;
        for (std::int32_t port : localPorts) local.emplace_back("127.0.0.1", port);
        ssh->setForwardEndpoints(local);
    }
    const bool http = settingsUseHttpTunnel(clone.get());

    ICSConnPoolCenter* pool = m_appFactory->getConnPoolCenterFactory()->getPoolCenter(server->getServerType(), m_owner);
    CMConnSession* session = forDatabase ? pool->acquireSessionForDatabase(server, clone.get(), databaseName)
                                         : pool->acquireSession(server, clone.get());
    if (session == nullptr) {
        const auto code = static_cast<std::int32_t>(reportEngineError(m_appFactory, "1", kNoSession));
        if (tookTunnels) tunnels->releaseTunnels(server);
        return code;
    }

    // Undoes this open exactly once: the session goes back (released when connected, else removed) and the
    // tunnels this call took are released.
    auto giveBack = [&](std::int32_t code) {
        if (http || session->isConnected()) {
            pool->releaseSession(server, session);
        } else {
            pool->removeSession(server, session);
        }
        if (tookTunnels) tunnels->releaseTunnels(server);
        return code;
    };

    if (http) session->databaseName = databaseName;
    session->serverName = server->name;
    session->stopped = false;
    session->setServerSettings(clone.release());

    CMConnSessionConfig* config = m_sessionConfig != nullptr ? new CMConnSessionConfig(*m_sessionConfig) : nullptr;
    std::unique_ptr<ICSConn> connection(m_connFactory->createConn(server->getServerType(), session, config, m_owner));
    auto* relational = dynamic_cast<ICSConnRDBMS*>(connection.get());
    if (relational == nullptr) return giveBack(static_cast<std::int32_t>(reportEngineError(m_appFactory, "1", kNoSession)));

    if (forDatabase && session->databaseName != databaseName) {
        if (std::int32_t code = relational->disconnect()) return giveBack(code);
        const std::string oldName = session->databaseName;
        session->databaseName = databaseName;
        pool->sessionDatabaseChanged(session, oldName, databaseName);
    }
    if (session->needsReconnect.load()) {
        if (std::int32_t code = relational->disconnect()) return giveBack(code);
        CMConnSession* replacement = nullptr;
        pool->replaceSession(server, session->getServerSettings(), session, databaseName, &replacement);
        session->needsReconnect = false;
    }
    if (std::int32_t code = relational->connect()) {
        connection.reset();
        return giveBack(code);
    }
    std::int32_t result = 0;
    if (!forDatabase) result = relational->useDatabase(databaseName);
    if (result == 0) session->currentDatabase = databaseName;
    connection.reset();

    server->setServerVersionNumber(static_cast<std::uint64_t>(session->serverVersion));
    server->serverVersionText = session->serverVersionText;
    if (result != 0) return giveBack(result);
    if (sessionOut != nullptr) *sessionOut = session;
    return 0;
}

void CSConnAction::closeSession(CMServer* server, CMConnSession* session, bool disconnect) {
    ICSConnPoolCenter* pool = m_appFactory->getConnPoolCenterFactory()->getPoolCenter(server->getServerType(), m_owner);
    ICSSSHTunnelPoolCenter* tunnels = m_appFactory->getSSHTunnelPoolCenterFactory()->getCenter();
    CMServerSettings* settings = server->getServerSettings();
    if (session != nullptr) {
        if (disconnect) {
            std::unique_ptr<ICSConn> connection(m_connFactory->createConn(server->getServerType(), session, nullptr, m_owner));
            if (auto* relational = dynamic_cast<ICSConnRDBMS*>(connection.get())) {
                if (std::int32_t code = relational->disconnect())
                    discardEngineError(m_appFactory, static_cast<std::uint32_t>(code));
            }
        }
        if (settingsUseHttpTunnel(settings)) {
            pool->releaseSession(server, session);
        } else {
            if (session->isConnected()) {
                pool->releaseSession(server, session);
            } else {
                pool->removeSession(server, session);
            }
            if (usesSsh(settings)) tunnels->releaseTunnels(server);
        }
    }

    CSServerUseLock lock(m_appFactory, server);
    if (lowerCounter(*server->activeSessionCountRef()) != 0) return;
    for (CMConnSession* pooled : pool->sessionsOf(server)) {
        if (pooled != nullptr) {
            std::unique_ptr<ICSConn> connection(m_connFactory->createConn(server->getServerType(), pooled, nullptr, m_owner));
            if (auto* relational = dynamic_cast<ICSConnRDBMS*>(connection.get())) {
                if (std::int32_t code = relational->disconnect())
                    discardEngineError(m_appFactory, static_cast<std::uint32_t>(code));
            }
        }
        pool->removeSession(server, pooled);
    }
    pool->closePool(server);
    if (usesSsh(settings)) tunnels->closeIdleTunnels(server);
}
