// The flow controller: atomic flags for the cheap questions, a condition for the hand-over of a pause.
#include "engine/runtime/CSFlowController.h"

#include <utility>

#include "engine/runtime/ICSSyncCondition.h"
#include "engine/runtime/ICSSyncLock.h"

CSFlowController::CSFlowController(ICSAppFactory* appFactory)
    : m_appFactory(appFactory),
      m_lock(appFactory->getSyncLockFactory()->createRecursiveMutex()),
      m_conditionFactory(appFactory->getSyncConditionFactory()),
      m_condition(m_conditionFactory->create()) {}

CSFlowController::~CSFlowController() {
    delete m_condition;
    delete m_lock;
}

void CSFlowController::setResetHandler(std::function<void()> handler) {
    CSSyncLockGuard guard(*m_lock);
    m_resetHandler = std::move(handler);
}

void CSFlowController::setStopHandler(std::function<void()> handler) {
    CSSyncLockGuard guard(*m_lock);
    m_stopHandler = std::move(handler);
}

void CSFlowController::reset() {
    m_paused.exchange(false);
    m_stopped.exchange(false);
    m_waiting.exchange(false);
    callHandler(m_resetHandler);
}

void CSFlowController::stop() {
    m_stopped.exchange(true);
    m_paused.exchange(false);
    signal(true);
    callHandler(m_stopHandler);
}

void CSFlowController::pause() {
    m_paused.exchange(true);
    signal(false);
}

void CSFlowController::resume() {
    m_paused.exchange(false);
    signal(true);
}

void CSFlowController::waitIfPaused() {
    if (!m_paused.load()) return;
    m_waiting.exchange(true);
    ICSSyncCondition::Token* token = m_condition->lock();
    m_condition->wait(token);
    m_condition->unlock(token);
    m_waiting.exchange(false);
}

bool CSFlowController::isWaiting() { return m_waiting.load(); }

bool CSFlowController::isStopped() { return m_stopped.load(); }

void CSFlowController::signal(bool signaled) {
    ICSSyncCondition::Token* token = m_condition->lock();
    m_condition->setSignaled(token, signaled);
    m_condition->unlock(token);
    if (signaled) m_condition->notifyOne();
}

void CSFlowController::callHandler(const std::function<void()>& handler) {
    std::function<void()> copy;
    {
        CSSyncLockGuard guard(*m_lock);
        copy = handler;
    }
    if (copy) copy();
}

ICSFlowController* CSFlowControllerFactory::create() { return new CSFlowController(m_appFactory); }
