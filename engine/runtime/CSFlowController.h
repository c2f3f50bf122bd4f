// The pause, resume and stop switch of a long-running job, shared between the window's thread and the job's.
#pragma once

#include <atomic>
#include <functional>

#include "engine/runtime/ICSAppFactory.h"
#include "engine/runtime/ICSInterface.h"

class ICSSyncCondition;
class ICSSyncConditionFactory;
class ICSSyncLock;

// A job's loop calls waitIfPaused before each unit of work, then leaves when isStopped answers true. The window
// side calls pause, resume and stop from its own thread; stop also wakes a paused job. The handlers run on the
// thread that calls reset or stop, outside the controller's lock, so a handler may call back into the controller.
class ICSFlowController : public ICSInterface {
public:
    virtual void setResetHandler(std::function<void()> handler) = 0;
    virtual void setStopHandler(std::function<void()> handler) = 0;
    // Clears a previous stop and pause so that the controller can drive another run; then calls the reset handler.
    virtual void reset() = 0;
    virtual void stop() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    // Returns at once unless paused; otherwise blocks until resume or stop.
    virtual void waitIfPaused() = 0;
    // True while the job is blocked in waitIfPaused.
    virtual bool isWaiting() = 0;
    virtual bool isStopped() = 0;
};

// Makes flow controllers; each belongs to the caller.
class ICSFlowControllerFactory : public ICSFactory {
public:
    virtual ICSFlowController* create() = 0;
};

class CSFlowController final : public ICSFlowController {
public:
    explicit CSFlowController(ICSAppFactory* appFactory);
    ~CSFlowController() override;
    CSFlowController(const CSFlowController&) = delete;
    CSFlowController& operator=(const CSFlowController&) = delete;

    void setResetHandler(std::function<void()> handler) override;
    void setStopHandler(std::function<void()> handler) override;
    void reset() override;
    void stop() override;
    void pause() override;
    void resume() override;
    void waitIfPaused() override;
    bool isWaiting() override;
    bool isStopped() override;

private:
    // Sets or clears the condition's signal; a set signal lets one waiting job through.
    void signal(bool signaled);
    // Copies the handler under the lock and calls the copy after releasing it.
    void callHandler(const std::function<void()>& handler);

    ICSAppFactory* m_appFactory;                  // not owned
    ICSSyncLock* m_lock;                          // owned; guards the handlers
    ICSSyncConditionFactory* m_conditionFactory;  // not owned
    ICSSyncCondition* m_condition;                // owned; the paused job sleeps on it
    std::function<void()> m_resetHandler;
    std::function<void()> m_stopHandler;
    std::atomic<bool> m_stopped{false};
    std::atomic<bool> m_paused{false};
    std::atomic<bool> m_waiting{false};
};

class CSFlowControllerFactory final : public ICSFlowControllerFactory {
public:
    explicit CSFlowControllerFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSFlowController* create() override;

private:
    ICSAppFactory* m_appFactory;  // not owned
};
