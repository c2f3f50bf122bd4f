// The engine form of the structure-synchronization window, as the controller reaches it. The structure
// synchronization tool implements it.
#pragma once

#include <cstdint>
#include <set>

#include "engine/model/ICSForm.h"

class CMStructureSyncDisplayInfo;
class ICSDeploymentForm;
class ICSFlowController;

class ICSStructureSyncForm : public virtual ICSForm {
public:
    // Both stay the form's.
    virtual ICSFlowController* getFlowController() = 0;
    virtual ICSDeploymentForm* getDeploymentForm() = 0;
    // The ids of the comparison options of a database kind.
    virtual std::set<std::int32_t> supportedOptionIds(std::int32_t databaseKind) = 0;
    // Makes the structure comparison the flow controller's start job; nothing runs yet.
    virtual void compare() = 0;
    virtual void setGrouping(bool grouped) = 0;
    virtual void setItemSelected(CMStructureSyncDisplayInfo* item, bool selected) = 0;
    // Builds the statements of the selected differences into the deployment form.
    virtual void prepareDeployment() = 0;
};
