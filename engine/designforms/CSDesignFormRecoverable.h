// Auto-save and recovery of design forms: the recovery centre that keeps the auto-saved texts of open forms, and
// the mix-in through which a design form whose model is recoverable takes part.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/ICSForm.h"
#include "engine/runtime/CSFactorySupport.h"
#include "engine/runtime/ICSAppFactory.h"

class CMContext;
class CMDesignFormRecoverable;

class ICSRecoveryCenter {
public:
    virtual ~ICSRecoveryCenter() = default;
    // Starts auto-saving the form's text in the background under the names.
    virtual void beginAutoSaveAsync(ICSForm* form, const std::vector<std::string>& names) = 0;
    virtual void refreshAutoSave(ICSForm* form) = 0;
    virtual void endAutoSave(ICSForm* form) = 0;
    // Whether the form has recovery information (it was opened from an auto-save handle); when it has, brings the
    // saved text back through the model's recovery callbacks. False with the error text when that failed.
    virtual bool recover(ICSForm* form, bool* hasRecoveryInformation, std::string* errorText) = 0;
};

// Until the controller's session state keeps auto-saved texts, the shared centre has nothing to recover and
// auto-saves nothing.
class CSRecoveryCenter final : public ICSRecoveryCenter {
public:
    void beginAutoSaveAsync(ICSForm*, const std::vector<std::string>&) override {}
    void refreshAutoSave(ICSForm*) override {}
    void endAutoSave(ICSForm*) override {}
    bool recover(ICSForm*, bool* hasRecoveryInformation, std::string*) override {
        if (hasRecoveryInformation != nullptr) *hasRecoveryInformation = false;
        return true;
    }
};

class ICSRecoveryCenterFactory : public ICSFactory {
public:
    virtual ICSRecoveryCenter* getShared() = 0;
};

class CSRecoveryCenterFactory final : public ICSRecoveryCenterFactory {
public:
    ICSRecoveryCenter* getShared() override {
        return m_center.get([] { return static_cast<ICSRecoveryCenter*>(new CSRecoveryCenter()); });
    }

private:
    CSSharedInstance<ICSRecoveryCenter> m_center;
};

// The recovery part of a design form. Every operation does nothing when the form's model is not recoverable.
class CSDesignFormRecoverable : public virtual ICSForm {
public:
    CSDesignFormRecoverable(ICSAppFactory* appFactory, CMContext* context, CMDesignFormRecoverable* model);

    void beginAutoSave();
    void beginAutoSaveWithNames(const std::vector<std::string>& names);
    void refreshAutoSave();
    void endAutoSave();
    // True when the recovery succeeded or there was nothing to recover.
    bool recover(bool* hasRecoveryInformation, std::string* errorText);
    // Recovers, then begins auto-save when that succeeded or there was nothing to recover; otherwise registers
    // the recovery's error text (or "Failed to recover") and answers its number.
    std::int32_t recoverAndBeginAutoSave(const std::vector<std::string>& names, bool setCount);

protected:
    ICSRecoveryCenter* center();

    ICSAppFactory* m_recoverableAppFactory;       // not owned
    CMContext* m_recoverableContext;              // not owned
    CMDesignFormRecoverable* m_recoverableModel;  // not owned; may be null
};
