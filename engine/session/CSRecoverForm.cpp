// The recover form.
#include "engine/session/CSRecoverForm.h"

#include <vector>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/designforms/CSDesignFormRecoverable.h"
#include "engine/model/CMAutoSaveJumps.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMJump.h"
#include "engine/model/CMRecoverForm.h"

namespace {
using Scope = CSPropertyAccessorScope;
}  // namespace

CSRecoverForm::CSRecoverForm(ICSAppFactory* appFactory, CMContext* context, CMRecoverForm* model)
    : CSForm(appFactory, context), m_model(model) {}

CSRecoverForm::~CSRecoverForm() = default;

CMForm* CSRecoverForm::getModel() { return m_model.get(); }

void CSRecoverForm::loadEntries() {
    CMAutoSaveJumps* jumps = m_context != nullptr ? m_context->getAutoSaveJumps() : nullptr;
    if (jumps == nullptr || m_model == nullptr) return;
    // The list's lock first; the model's ends first.
    Scope list(m_appFactory, jumps, Scope::Lock::Read);
    Scope model(m_appFactory, m_model.get(), Scope::Lock::Write);
    for (CMJump* jump : jumps->getJumps()->items()) {
        auto* entry = new CMRecoverFormInfo;
        entry->selected = true;
        entry->object = jump;
        m_model->insertInfo(entry, -1);
    }
}

void CSRecoverForm::discardAll() {
    if (ICSRecoveryCenter* center = m_appFactory->getRecoveryCenterFactory()->getShared(m_context)) {
        center->discardAllAutoSaves();
    }
}

void CSRecoverForm::discardUnchosen() {
    ICSRecoveryCenter* center = m_appFactory->getRecoveryCenterFactory()->getShared(m_context);
    if (center == nullptr || m_model == nullptr) return;
    Scope model(m_appFactory, m_model.get(), Scope::Lock::Write);
    for (CMRecoverFormInfo* entry : m_model->getInfos()->items()) {
        if (!entry->selected) center->discardAutoSave(dynamic_cast<CMJump*>(entry->object));
    }
}
