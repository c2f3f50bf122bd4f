// Virtual groups: cloud marking from the enclosing project; members are only pointed to.
#include "engine/model/CMVirtualGroup.h"

#include "engine/model/CMProject.h"
#include "engine/runtime/ObjectTypes.h"

CMVirtualGroup::CMVirtualGroup() : CMBase(ObjectType::CMVirtualGroup), members_(std::make_unique<COList<CMBase*>>()) {}

CMVirtualGroup::~CMVirtualGroup() = default;

void CMVirtualGroup::setParent(CMBase* parent) {
    CMBase::setParent(parent);
    if (const CMProject* project = findAncestorOfType<CMProject>(parent)) {
        cloud_ = project->isCloudProject();
    }
}

CMVirtualGroup* CMVirtualGroup::copy() const {
    auto* group = new CMVirtualGroup;
    group->name = name;
    group->oldName = oldName;
    group->CMBase::setParent(getParent());
    group->cloud_ = cloud_;
    group->kind = kind;
    group->cloudDirty = cloudDirty;
    group->cloudFlag = cloudFlag;
    group->cloudText1 = cloudText1;
    group->cloudText2 = cloudText2;
    group->cloudValue1 = cloudValue1;
    group->cloudValue2 = cloudValue2;
    group->cloudValue3 = cloudValue3;
    for (CMBase* member : *members_) {
        group->members_->add(member);
    }
    return group;
}
