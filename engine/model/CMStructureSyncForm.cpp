// The structure synchronization models.
#include "engine/model/CMStructureSyncForm.h"

#include "engine/runtime/ObjectTypes.h"

CMStructureSync::CMStructureSync() : CMObject(ObjectType::CMStructureSync) {}

CMStructureSyncDisplayInfo::CMStructureSyncDisplayInfo() : CMObject(ObjectType::CMStructureSyncDisplayInfo) {}

CMStructureSyncForm::CMStructureSyncForm()
    : CMForm(ObjectType::CMStructureSyncForm), structureSync_(new CMStructureSync) {}

CMStructureSyncForm::~CMStructureSyncForm() { delete structureSync_; }

std::vector<CMObject*> CMStructureSyncForm::getSubObjects() const {
    std::vector<CMObject*> parts{structureSync_};
    parts.insert(parts.end(), groupedRows_->begin(), groupedRows_->end());
    parts.insert(parts.end(), displayRows_->begin(), displayRows_->end());
    return parts;
}
