// COConnKeepAliveThreadable: the body of a session's keep-alive thread. At a fixed interval it runs the connection
// kind's keep-alive statement while no statement of the session runs and no result is open, and it ends by itself
// when the session must be reconnected.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/runtime/ICSThread.h"

class CMConnSession;
class CMObject;
class ICSAppFactory;
class ICSConnPoolCenter;
class ICSConnRDBMS;
class ICSSyncCondition;
class ICSSyncLock;

class COConnKeepAliveThreadable : public ICOThreadable {
public:
    // Holds the session through the pool centre until the body is deleted.
    COConnKeepAliveThreadable(ICSAppFactory* appFactory, CMConnSession* session, CMObject* owner,
                              std::int32_t intervalMs);
    ~COConnKeepAliveThreadable() override;
    COConnKeepAliveThreadable(const COConnKeepAliveThreadable&) = delete;
    COConnKeepAliveThreadable& operator=(const COConnKeepAliveThreadable&) = delete;

    void run() override;
    void stop() override;
    void resume() override;
    void pause() override;

private:
    bool stopRequested();

    ICSAppFactory* m_appFactory;
    ICSConnPoolCenter* m_poolCenter = nullptr;
    ICSSyncLock* m_pauseSemaphore = nullptr;
    ICSSyncLock* m_flagLock = nullptr;
    ICSSyncCondition* m_waitCondition = nullptr;
    ICSConnRDBMS* m_connection = nullptr;
    CMConnSession* m_session;
    CMObject* m_owner;
    std::int32_t m_intervalMs;
    std::atomic<bool> m_stopRequested{false};
    std::atomic<bool> m_paused{false};
};
