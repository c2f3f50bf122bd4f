// The controller's side of long jobs: their flow controllers, and the history window's form.
#include "bridge/CCDivurur.h"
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
