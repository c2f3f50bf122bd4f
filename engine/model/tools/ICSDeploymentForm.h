// The engine form of a synchronization's deployment script, which the data and structure synchronization forms
// own. The synchronization tools implement it.
#pragma once

#include <string>

#include "engine/model/ICSForm.h"

class ICSFlowController;

class ICSDeploymentForm : public virtual ICSForm {
public:
    // Stays the form's.
    virtual ICSFlowController* getFlowController() = 0;
    // The statements as one script text.
    virtual std::string scriptText() = 0;
    // Only when no edit is open: keeps a copy of the statements and opens the edit.
    virtual void beginEdit() = 0;
    // Keeps the edited statements (accept) or puts the kept copy back; nothing when no edit is open.
    virtual void endEdit(bool accept) = 0;
    // Opens the script in a new query window through a jump; a failed jump is dropped unseen.
    virtual void openInQuery() = 0;
};
