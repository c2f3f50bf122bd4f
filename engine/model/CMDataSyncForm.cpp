// The data synchronization models.
#include "engine/model/CMDataSyncForm.h"

#include "engine/runtime/ObjectTypes.h"

CMDataSync::CMDataSync() : CMObject(ObjectType::CMDataSync) {}

CMDataSyncForm::CMDataSyncForm() : CMForm(ObjectType::CMDataSyncForm), dataSync_(new CMDataSync) {}

CMDataSyncForm::~CMDataSyncForm() { delete dataSync_; }

std::vector<CMObject*> CMDataSyncForm::getSubObjects() const { return {dataSync_}; }

CMDataSyncFieldMapping::CMDataSyncFieldMapping() : CMObject(ObjectType::CMDataSyncFieldMapping) {}

CMDataSyncTableMapping::CMDataSyncTableMapping() : CMObject(ObjectType::CMDataSyncTableMapping) {}

std::vector<CMObject*> CMDataSyncTableMapping::getSubObjects() const {
    std::vector<CMObject*> parts(fields_->begin(), fields_->end());
    parts.insert(parts.end(), keys_->begin(), keys_->end());
    return parts;
}
