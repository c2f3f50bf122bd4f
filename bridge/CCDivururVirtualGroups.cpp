// The controller's virtual-group operations: making a group under a holder, and putting objects into a group or
// taking them out of theirs.
#include <memory>

#include "bridge/CCDivurur.h"
#include "engine/model/CMHolder.h"
#include "engine/model/CMVirtualGroup.h"
#include "engine/runtime/ICSVirtualGroupService.h"

namespace {

// The objects the group operations act on: the named objects of the first element's type, in list order. False
// when the first element is no named object.
bool objectsOfFirstType(const std::vector<CMObject*>& objects, COList<CMBase*>& chosen) {
    auto* first = dynamic_cast<CMBase*>(objects.front());
    if (first == nullptr) return false;
    for (CMObject* object : objects) {
        auto* named = dynamic_cast<CMBase*>(object);
        if (named != nullptr && named->getObjectType() == first->getObjectType()) chosen.add(named);
    }
    return true;
}

std::unique_ptr<ICSVirtualGroupService> groupService(ICSAppFactory* appFactory) {
    return std::unique_ptr<ICSVirtualGroupService>(
        appFactory != nullptr ? appFactory->getVirtualGroupServiceFactory()->create() : nullptr);
}

}  // namespace

CMVirtualGroup* CCDivurur::virtualGroupCreate(CMObject* holder, std::int32_t groupKind) {
    auto* parent = dynamic_cast<CMHolder*>(holder);
    if (parent == nullptr) return nullptr;
    auto service = groupService(m_appFactory);
    return service ? service->createVirtualGroup(parent, groupKind) : nullptr;
}

bool CCDivurur::virtualGroupAddObjects(const std::vector<CMObject*>& objects, CMObject* group) {
    if (objects.empty()) return true;
    COList<CMBase*> chosen;  // owns nothing
    if (!objectsOfFirstType(objects, chosen)) return false;
    if (auto* target = dynamic_cast<CMVirtualGroup*>(group)) {
        if (auto service = groupService(m_appFactory)) service->addObjectsToVirtualGroup(chosen, target);
    }
    return true;
}

bool CCDivurur::virtualGroupRemoveObjects(const std::vector<CMObject*>& objects) {
    if (objects.empty()) return true;
    COList<CMBase*> chosen;  // owns nothing
    if (!objectsOfFirstType(objects, chosen)) return false;
    if (auto service = groupService(m_appFactory)) service->removeObjectsFromVirtualGroup(chosen);
    return true;
}
