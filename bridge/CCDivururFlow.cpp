// The controller's side of long jobs: their flow controllers, copies of objects between holders, and the history
// window's form.
#include <vector>

#include "bridge/CCDivurur.h"
#include "engine/runtime/CMObject.h"
#include "engine/model/tools/ICSToolActions.h"
#include "engine/objects/CSToolFormFactories.h"
#include "engine/runtime/CSFlowController.h"
#include "engine/session/CSHistoryLogForm.h"

namespace {

ICSFlowController* flow(ICSInterface* object) { return dynamic_cast<ICSFlowController*>(object); }
ICSHistoryLogForm* historyForm(ICSForm* form) { return dynamic_cast<ICSHistoryLogForm*>(form); }

}  // namespace

void CCDivurur::flowControllerStart(ICSInterface* flowController) {
    if (ICSFlowController* controller = flow(flowController)) controller->reset();
}

void CCDivurur::flowControllerStop(ICSInterface* flowController) {
    if (ICSFlowController* controller = flow(flowController)) controller->stop();
}

void CCDivurur::flowControllerPause(ICSInterface* flowController) {
    if (ICSFlowController* controller = flow(flowController)) controller->pause();
}

void CCDivurur::flowControllerResume(ICSInterface* flowController) {
    if (ICSFlowController* controller = flow(flowController)) controller->resume();
}

void CCDivurur::flowControllerRelease(ICSInterface* object) { delete object; }

ICSInterface* CCDivurur::copyObjectsStart(const std::vector<CMObject*>& objects, CMObject* destination,
                                          bool copyData) {
    std::vector<CMBase*> collected;
    for (CMObject* element : objects) {
        if (auto* object = dynamic_cast<CMBase*>(element)) collected.push_back(object);
    }
    ICSCopyObjects* copy = m_appFactory->getCopyObjectsFactory()->create(m_context);
    if (copy != nullptr) copy->start(collected, dynamic_cast<CMBase*>(destination), copyData);
    return copy;
}

ICSInterface* CCDivurur::copyObjectsFlowController(ICSInterface* copyService) {
    auto* copy = dynamic_cast<ICSCopyObjects*>(copyService);
    return copy != nullptr ? copy->getFlowController() : nullptr;
}

void CCDivurur::historyLogFormShowNewLogs(ICSForm* form) {
    if (ICSHistoryLogForm* history = historyForm(form)) history->refreshIfChanged();
}

void CCDivurur::historyLogFormReloadAll(ICSForm* form) {
    if (ICSHistoryLogForm* history = historyForm(form)) history->reload();
}

void CCDivurur::historyLogFormApplyFilter(ICSForm* form) {
    if (ICSHistoryLogForm* history = historyForm(form)) history->refilter();
}

void CCDivurur::historyLogFormClear(ICSForm* form) {
    if (ICSHistoryLogForm* history = historyForm(form)) history->clear();
}
