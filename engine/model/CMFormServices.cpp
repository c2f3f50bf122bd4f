// The list of open engine forms of the root context.
#include "engine/model/CMFormServices.h"

#include <algorithm>

#include "engine/model/ICSForm.h"
#include "engine/runtime/ObjectTypes.h"

CMFormServices::CMFormServices() : CMObject(ObjectType::CMFormServices) {}

CMFormServices::~CMFormServices() {
    for (ICSForm* form : m_forms) {
        delete form;
    }
    m_forms.clear();
}

void CMFormServices::insertForm(ICSForm* form, std::int32_t index) {
    if (form == nullptr || containsForm(form)) {
        return;
    }
    if (index < 0) {
        m_forms.add(form);
    } else {
        m_forms.insert(static_cast<std::uint64_t>(index), form);
    }
}

void CMFormServices::removeForm(ICSForm* form) { m_forms.remove(form); }

bool CMFormServices::containsForm(ICSForm* form) const {
    return std::find(m_forms.begin(), m_forms.end(), form) != m_forms.end();
}
