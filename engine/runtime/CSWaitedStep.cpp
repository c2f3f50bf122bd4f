// Waited steps on worker threads.
#include "engine/runtime/CSWaitedStep.h"

#include <atomic>
#include <system_error>
#include <utility>

#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/ICSOperationCenter.h"
#include "engine/runtime/ICSSyncCondition.h"
#include "engine/runtime/ICSThread.h"
#include "engine/runtime/ICSThreadCenter.h"

CSWaitSignal::CSWaitSignal(ICSSyncCondition* condition) : m_condition(condition) {}

CSWaitSignal::~CSWaitSignal() = default;

void CSWaitSignal::signal() {
    ICSSyncCondition::Token* token = m_condition->lock();
    m_condition->setSignaled(token, true);
    m_condition->notifyOne();
    m_condition->unlock(token);
}

void CSWaitSignal::wait() {
    ICSSyncCondition::Token* token = m_condition->lock();
    m_condition->wait(token);
    m_condition->unlock(token);
}

namespace {

// Hands a worker thread to the thread centre, which lets it end and deletes it.
void detachWorker(ICSAppFactory* appFactory, ICSThread* thread) {
    ICSThreadCenter* centre = appFactory->getThreadCenterFactory()->getShared();
    if (centre->addThread(thread)) {
        centre->waitAndDeleteAttachedAsync(thread);
        return;
    }
    // The centre no longer takes threads (the engine is stopping): wait here.
    thread->wait();
    delete thread;
}

}  // namespace

std::int32_t runWaitedStep(ICSAppFactory* appFactory, const std::shared_ptr<CSWaitSignal>& wait, void* subject,
                           std::int32_t callerOperation, const char* stepName, std::function<std::int32_t()> work,
                           std::function<void(std::int32_t)> delivered) {
    ICSOperationCenter* ops = appFactory->getOperationCenterFactory()->getShared();
    if (ops->findOperation(stepName, subject) >= 1) return 0;
    const std::int32_t stepOperation = ops->startOperation(stepName, subject);

    // The worker keeps what it shares with the caller alive by reference counts: the condition and the result.
    auto result = std::make_shared<std::atomic<std::int32_t>>(0);
    ICSThread* thread = appFactory->getThreadFactory()->create(
        [appFactory, work = std::move(work), delivered = std::move(delivered), result, wait,
         callerOperation](std::atomic<bool>*) {
            const std::int32_t code = work();
            if (!appFactory->getOperationCenterFactory()->getShared()->isOperationCancelled(callerOperation)) {
                result->store(code);
                if (delivered) delivered(code);
            } else if (code > 0) {
                // Nobody waits for this answer any more.
                discardEngineError(appFactory, static_cast<std::uint32_t>(code));
            }
            // Signalled in every case: an operation marked stopped without its stop handler must not leave the
            // caller asleep. A caller that woke earlier gets a spare signal, which costs a waiting step nothing:
            // it joins its worker before it reads the result.
            wait->signal();
        });
    try {
        thread->start();
    } catch (const std::system_error&) {
        delete thread;
        ops->endOperation(stepOperation);
        return static_cast<std::int32_t>(reportEngineError(appFactory, "", "Cannot start a worker thread."));
    }
    wait->wait();
    if (ops->isOperationCancelled(callerOperation)) {
        detachWorker(appFactory, thread);
    } else {
        thread->wait();
        delete thread;
    }
    ops->endOperation(stepOperation);
    return result->load();
}
