// The data model file.
#include "engine/model/CMModel.h"

#include "engine/runtime/ObjectTypes.h"

CMModel::CMModel() : CMStoredFile(ObjectType::CMModel, false) {}

CMModel* CMModel::copy() const {
    auto* copied = new CMModel;
    copyStoredFileInto(*copied);
    copied->oldName = oldName;
    copied->createdDate = createdDate;
    copied->modifiedDate = modifiedDate;
    copied->accessDate = accessDate;
    copied->number = number;
    copied->designerFlag = designerFlag;
    copied->cloudValue = cloudValue;
    return copied;
}
