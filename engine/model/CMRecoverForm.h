// CMRecoverForm: the designers that can be reopened after the program ended abnormally, one CMRecoverFormInfo
// each, owned by the model.
#pragma once

#include "engine/model/CMForm.h"
#include "engine/model/CMOwnedList.h"
#include "engine/model/CMRecoverFormInfo.h"
#include "engine/runtime/COList.h"

class CMRecoverForm : public CMForm {
public:
    using InfoList = COList<CMRecoverFormInfo*>;

    CMRecoverForm();
    std::vector<CMObject*> getSubObjects() const override;

    InfoList* getInfos() const { return infos_.get(); }

private:
    CMOwnedList<CMRecoverFormInfo, InfoList> infos_;
};
