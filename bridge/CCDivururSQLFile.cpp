// The controller's side of the run-SQL-file form.
#include "bridge/CCDivurur.h"
#include "engine/runtime/CSFlowController.h"
#include "engine/session/CSSQLFileExecutorForm.h"

ICSInterface* CCDivurur::sqlFileExecutorFormTarget(ICSForm* form) {
    auto* executor = dynamic_cast<ICSSQLFileExecutorForm*>(form);
    return executor != nullptr ? executor->getFlowController() : nullptr;
}

void CCDivurur::sqlFileExecutorFormPrepare(ICSForm* form) {
    if (auto* executor = dynamic_cast<ICSSQLFileExecutorForm*>(form)) executor->prepare();
}
