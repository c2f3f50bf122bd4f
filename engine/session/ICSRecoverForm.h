// The engine side of the recover window shown at start-up when windows with unsaved text were left open by a run
// that ended abnormally.
#pragma once

#include "engine/model/ICSForm.h"

// Its model is a CMRecoverForm: one CMRecoverFormInfo per auto-saved window, ticked to keep it.
class ICSRecoverForm : public virtual ICSForm {
public:
    // Appends one ticked entry per jump of the context's auto-save list, in list order.
    virtual void loadEntries() = 0;
    // Drops every auto-saved window with its files, ticked or not (the window's Cancel and close).
    virtual void discardAll() = 0;
    // Drops the windows whose entries are not ticked, with their files (the window's OK); ticked ones stay listed.
    virtual void discardUnchosen() = 0;
};
