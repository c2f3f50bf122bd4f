// The recovery part of design forms.
#include "engine/designforms/CSDesignFormRecoverable.h"

#include "engine/model/CMDesignForm.h"
#include "engine/runtime/ICSErrorCenter.h"

CSDesignFormRecoverable::CSDesignFormRecoverable(ICSAppFactory* appFactory, CMContext* context,
                                                 CMDesignFormRecoverable* model)
    : m_recoverableAppFactory(appFactory), m_recoverableContext(context), m_recoverableModel(model) {}

ICSRecoveryCenter* CSDesignFormRecoverable::center() {
    if (m_recoverableModel == nullptr || m_recoverableAppFactory == nullptr) return nullptr;
    return m_recoverableAppFactory->getRecoveryCenterFactory()->getShared();
}

void CSDesignFormRecoverable::beginAutoSave() { beginAutoSaveWithNames({}); }

void CSDesignFormRecoverable::beginAutoSaveWithNames(const std::vector<std::string>& names) {
    if (ICSRecoveryCenter* recovery = center()) recovery->beginAutoSaveAsync(this, names);
}

void CSDesignFormRecoverable::refreshAutoSave() {
    if (ICSRecoveryCenter* recovery = center()) recovery->refreshAutoSave(this);
}

void CSDesignFormRecoverable::endAutoSave() {
    if (ICSRecoveryCenter* recovery = center()) recovery->endAutoSave(this);
}

bool CSDesignFormRecoverable::recover(bool* hasRecoveryInformation, std::string* errorText) {
    if (hasRecoveryInformation != nullptr) *hasRecoveryInformation = false;
    ICSRecoveryCenter* recovery = center();
    if (recovery == nullptr) return true;
    return recovery->recover(this, hasRecoveryInformation, errorText);
}

std::int32_t CSDesignFormRecoverable::recoverAndBeginAutoSave(const std::vector<std::string>& names, bool setCount) {
    if (m_recoverableModel == nullptr) return 0;
    bool hasInformation = false;
    std::string errorText;
    if (recover(&hasInformation, &errorText)) {
        if (setCount) m_recoverableModel->nameCount = static_cast<std::int32_t>(names.size());
        beginAutoSaveWithNames(names);
        return 0;
    }
    return m_recoverableAppFactory->getErrorCenterFactory()->getShared()->addError(
        "", errorText.empty() ? "Failed to recover" : errorText);
}
