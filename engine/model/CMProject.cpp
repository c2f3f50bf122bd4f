// Projects: the servers are their child holders; virtual groups are owned in a list of their own.
#include "engine/model/CMProject.h"

#include "engine/model/CMServer.h"
#include "engine/model/CMVirtualGroup.h"
#include "engine/runtime/ObjectTypes.h"

CMProject::CMProject()
    : CMHolder(ObjectType::CMProject), virtualGroups_(std::make_unique<COObjectList<CMVirtualGroup>>()) {}

CMProject::~CMProject() {
    deleteChildHoldersOfType<CMServer>();
    virtualGroups_->deleteAll();
}

COList<CMVirtualGroup*>* CMProject::getVirtualGroups() const { return virtualGroups_.get(); }
