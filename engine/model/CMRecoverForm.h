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
    // A new, empty recover form; nothing of this one is copied.
    virtual CMRecoverForm* newEmptyForm() const;
    // The form owns the entry from now on; a negative index (or one at or beyond the count) appends.
    void insertInfo(CMRecoverFormInfo* info, int index);
    // Deletes every entry and empties the list.
    void removeAllInfos() { infos_.deleteElements(); }

private:
    CMOwnedList<CMRecoverFormInfo, InfoList> infos_;
};
