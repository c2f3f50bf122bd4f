// Membership of objects in the virtual groups of their project.
#include "engine/session/CSVirtualGroupService.h"

#include <algorithm>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMVirtualGroup.h"

namespace {

void removeFromGroups(COList<CMVirtualGroup*>* groups, CMBase* object) {
    if (groups == nullptr) return;
    for (CMVirtualGroup* group : groups->items()) group->getMembers()->remove(object, true);
}

}  // namespace

void CSVirtualGroupService::removeObjects(const COList<CMBase*>& objects) {
    for (CMBase* object : objects.items()) {
        CMProject* project = findAncestorOfType<CMProject>(object);
        if (project == nullptr) continue;
        CSPropertyAccessorScope lock(m_appFactory, project, CSPropertyAccessorScope::Lock::Write);
        removeFromGroups(project->getVirtualGroups(), object);
        removeFromGroups(project->getOtherVirtualGroups(), object);
        if (object->getVirtualGroup() != nullptr) object->setVirtualGroup(nullptr);
    }
}

void CSVirtualGroupService::addObjects(const COList<CMBase*>& objects, CMVirtualGroup* group) {
    if (group == nullptr) return;
    CSPropertyAccessorScope lock(m_appFactory, group, CSPropertyAccessorScope::Lock::Write);
    for (CMBase* object : objects.items()) {
        const auto& members = group->getMembers()->items();
        if (std::find(members.begin(), members.end(), object) == members.end()) group->getMembers()->add(object);
        object->setVirtualGroup(group);
    }
}
