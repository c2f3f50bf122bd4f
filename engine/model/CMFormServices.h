// The model object in which the engine keeps its open engine forms.
#pragma once

#include <cstdint>

#include "engine/runtime/CMObject.h"
#include "engine/runtime/COList.h"

class ICSForm;

// The root context makes one and keeps it for its whole life. Forms are put in and taken out through the model's
// property access; the forms still listed when the object is destroyed are deleted with it.
class CMFormServices : public CMObject {
public:
    CMFormServices();
    ~CMFormServices() override;
    CMFormServices(const CMFormServices&) = delete;
    CMFormServices& operator=(const CMFormServices&) = delete;

    // index < 0 appends; otherwise inserts before that position (0 = front; the count or more appends). A form
    // already listed, or null, is not added again, so no form can be deleted twice.
    void insertForm(ICSForm* form, std::int32_t index);
    // Takes the form out without deleting it; a form not listed changes nothing.
    void removeForm(ICSForm* form);
    bool containsForm(ICSForm* form) const;
    // The listed forms in order, for the property accessor's count and form-at-index.
    const COList<ICSForm*>& getForms() const { return m_forms; }

private:
    COList<ICSForm*> m_forms;
};
