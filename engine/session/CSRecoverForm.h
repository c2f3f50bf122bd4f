// The recover form: the auto-saved windows of a run that ended abnormally, each kept or dropped by the user.
#pragma once

#include <memory>

#include "engine/session/CSForm.h"
#include "engine/session/ICSRecoverForm.h"

class CMContext;
class CMRecoverForm;

class CSRecoverForm final : public ICSRecoverForm, public CSForm {
public:
    // The form owns the model; deleting the form deletes the model and its entries, never the jumps.
    CSRecoverForm(ICSAppFactory* appFactory, CMContext* context, CMRecoverForm* model);
    ~CSRecoverForm() override;
    CSRecoverForm(const CSRecoverForm&) = delete;
    CSRecoverForm& operator=(const CSRecoverForm&) = delete;

    CMForm* getModel() override;
    void loadEntries() override;
    void discardAll() override;
    void discardUnchosen() override;

private:
    std::unique_ptr<CMRecoverForm> m_model;
};
