// The recovery form's model.
#include "engine/model/CMRecoverForm.h"

#include "engine/runtime/ObjectTypes.h"

CMRecoverForm::CMRecoverForm() : CMForm(ObjectType::CMRecoverForm) {}

std::vector<CMObject*> CMRecoverForm::getSubObjects() const {
    return std::vector<CMObject*>(infos_->begin(), infos_->end());
}

CMRecoverForm* CMRecoverForm::newEmptyForm() const { return new CMRecoverForm(); }

void CMRecoverForm::insertInfo(CMRecoverFormInfo* info, int index) {
    insertByIndex<CMRecoverFormInfo*>(*infos_, info, index);
}
