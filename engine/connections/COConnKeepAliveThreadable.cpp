// The keep-alive loop of a session.
#include "engine/connections/COConnKeepAliveThreadable.h"

#include "engine/connections/CSConnPoolCenter.h"
#include "engine/connections/CSConnRDBMS.h"
#include "engine/runtime/CMConnSession.h"
#include "engine/model/CMServerSettings.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/ICSSyncCondition.h"
#include "engine/runtime/ICSSyncLock.h"

COConnKeepAliveThreadable::COConnKeepAliveThreadable(ICSAppFactory* appFactory, CMConnSession* session,
                                                     CMObject* owner, std::int32_t intervalMs)
    : m_appFactory(appFactory), m_session(session), m_owner(owner), m_intervalMs(intervalMs) {
    CMServerSettings* settings = session->getServerSettings();
    const std::int32_t kind = settings != nullptr ? settings->getServerType() : 0;
    m_poolCenter = appFactory->getConnPoolCenterFactory()->getPoolCenter(kind, owner);
    m_pauseSemaphore = appFactory->getSyncLockFactory()->createSemaphore(0, 1);
    m_flagLock = appFactory->getSyncLockFactory()->createMutex();
    m_waitCondition = appFactory->getSyncConditionFactory()->create();
    m_connection = appFactory->getConnFactory()->createConnRDBMSNoConfig(kind, session, owner);
    m_poolCenter->retainSession(session);
}

COConnKeepAliveThreadable::~COConnKeepAliveThreadable() {
    delete m_pauseSemaphore;
    delete m_flagLock;
    delete m_waitCondition;
    delete m_connection;
    // Asked again: the centre of the construction may have been replaced since.
    CMServerSettings* settings = m_session->getServerSettings();
    m_appFactory->getConnPoolCenterFactory()
        ->getPoolCenter(settings != nullptr ? settings->getServerType() : 0, m_owner)
        ->releaseSessionReference(m_session);
}

bool COConnKeepAliveThreadable::stopRequested() { return m_stopRequested.load(); }

void COConnKeepAliveThreadable::run() {
    if (stopRequested()) return;
    do {
        if (m_paused.load()) {
            m_pauseSemaphore->lock();
            if (stopRequested()) return;
        }
        ICSSyncCondition::Token* token = m_waitCondition->lock();
        m_waitCondition->waitFor(token, m_intervalMs);
        m_waitCondition->unlock(token);
        if (stopRequested()) return;

        auto* connection = dynamic_cast<CSConnRDBMS*>(m_connection);
        if (connection == nullptr) continue;
        connection->lockStatement();
        connection->lockConnection();
        if (stopRequested() || m_session->needsReconnect.load()) {
            connection->unlockConnection();
            connection->unlockStatement();
            return;
        }
        const std::int32_t code = connection->_keepAlive();
        if (code != 0) discardEngineError(m_appFactory, static_cast<std::uint32_t>(code));
        connection->unlockConnection();
        connection->unlockStatement();
        if (code != 0) pause();
    } while (!stopRequested());
}

void COConnKeepAliveThreadable::stop() {
    CSSyncLockGuard guard(*m_flagLock);
    m_stopRequested = true;
    m_pauseSemaphore->unlock();
    ICSSyncCondition::Token* token = m_waitCondition->lock();
    m_waitCondition->setSignaled(token, true);
    m_waitCondition->notifyOne();
    m_waitCondition->unlock(token);
}

void COConnKeepAliveThreadable::resume() {
    CSSyncLockGuard guard(*m_flagLock);
    m_stopRequested = false;
    m_paused = false;
    m_pauseSemaphore->unlock();
}

void COConnKeepAliveThreadable::pause() {
    CSSyncLockGuard guard(*m_flagLock);
    m_paused = true;
}
