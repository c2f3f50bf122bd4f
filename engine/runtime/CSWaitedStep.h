// A step that waits on the network, run on a worker thread under its own named operation while the caller sleeps
// on a condition that the worker or a stop of the caller's operation wakes. A stopped caller returns at once; the
// worker then finishes on its own and its late answer is discarded.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/runtime/ICSAppFactory.h"

class ICSSyncCondition;

// The condition a caller sleeps on. Workers hold it by a shared reference, so a worker that ends after its action
// was deleted still signals a live condition.
class CSWaitSignal {
public:
    // Takes the condition over.
    explicit CSWaitSignal(ICSSyncCondition* condition);
    ~CSWaitSignal();
    CSWaitSignal(const CSWaitSignal&) = delete;
    CSWaitSignal& operator=(const CSWaitSignal&) = delete;

    // Sets the signal under the condition's lock and wakes one waiter; a signal nobody waits for yet is kept.
    void signal();
    // Sleeps until signalled and consumes the signal.
    void wait();

private:
    std::unique_ptr<ICSSyncCondition> m_condition;
};

// Runs `work` on a worker thread under the operation `stepName` with `subject`, while the calling thread waits on
// `wait`. Answers 0 at once, without running anything, when a step of that name already runs on the subject.
// The worker's answer becomes the result unless the caller's operation (`callerOperation`) was stopped by then: a
// positive late answer is then taken out of the error centre instead. `delivered`, when given, runs on the worker
// right after an answer became the result, before the caller is woken. A stopped caller hands the still running
// worker to the thread centre and answers what the result held when it woke (0 before the worker answered).
std::int32_t runWaitedStep(ICSAppFactory* appFactory, const std::shared_ptr<CSWaitSignal>& wait, void* subject,
                           std::int32_t callerOperation, const char* stepName, std::function<std::int32_t()> work,
                           std::function<void(std::int32_t)> delivered = {});
