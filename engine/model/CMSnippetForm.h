// CMSnippetForm: the model of the snippet design form. The base snippet (the unedited object) is the form's
// reference state and the edited snippet (the edited object) the working copy the window changes; the model owns
// both. The designed snippet is the one in the project's list (never owned).
#pragma once

#include "engine/model/CMDesignForm.h"
#include "engine/model/CMSnippet.h"
#include "engine/runtime/ObjectTypes.h"

class CMSnippetForm : public CMDesignForm {
public:
    CMSnippetForm() : CMDesignForm(ObjectType::CMSnippetForm) { ownsCopies = true; }

    // The snippet form keeps its preparation state through a reset.
    std::int32_t reset() override { return 0; }

    CMSnippet* designedSnippet() const { return dynamic_cast<CMSnippet*>(designedObject); }
    void setDesignedSnippet(CMSnippet* snippet) { designedObject = snippet; }
    CMSnippet* baseSnippet() const { return dynamic_cast<CMSnippet*>(uneditedObject); }
    void setBaseSnippet(CMSnippet* snippet) { uneditedObject = snippet; }
    CMSnippet* editedSnippet() const { return dynamic_cast<CMSnippet*>(editedObject); }
    void setEditedSnippet(CMSnippet* snippet) { editedObject = snippet; }
};
