// The virtual-group service's operations: fetch, create, put in, take out, rename and delete, each keeping the
// model and the virtual groups file in step, then posting the changed list and telling the cloud.
#include "engine/session/CSVirtualGroupService.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/formats/COJson.h"
#include "engine/model/CMCatalog.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMHolder.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMSchema.h"
#include "engine/model/CMServer.h"
#include "engine/model/CMVirtualGroup.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/ICSDivururIDCenter.h"
#include "engine/runtime/ICSGarbageCenter.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ICSObjectFactory.h"
#include "engine/runtime/ObjectTypes.h"
#include "platform/files/SafeSave.h"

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

namespace {

constexpr const char* kInvalidName = "The group name is either invalid or already exist";
constexpr const char* kBaseName = "New Group";

CMProject* projectOf(CMBase* object) { return findAncestorOfType<CMProject>(object); }
CMContext* contextOf(CMBase* object) { return findAncestorOfType<CMContext>(object); }
std::string projectIdOf(const CMProject* project) {
    return project != nullptr && project->kind != 0 ? project->cloudProjectId : std::string();
}

}  // namespace

// One changing operation's hold on the file: the model's write lock (taken on the context, else the object
// itself) and the folder's advisory lock, from before the file is read until after it is written.
struct CSVirtualGroupService::FileSession {
    FileSession(CSVirtualGroupService& service, CMBase* object)
        : service(service),
          modelLock(service.m_appFactory, contextOf(object) != nullptr ? static_cast<CMBase*>(contextOf(object)) : object,
                    CSPropertyAccessorScope::Lock::Write),
          path(service.groupFilePath(contextOf(object), projectOf(object))) {
        if (!path.empty()) {
            const std::string folder = path.substr(0, path.rfind('/'));
            createPrivateFolders(folder);
            folderLock = std::make_unique<CSFileLock>(folder);
        }
        document.reset(service.readGroupFile(path, &unreadable));
    }
    bool write() { return service.writeGroupFile(path, document.get(), unreadable); }

    CSVirtualGroupService& service;
    CSPropertyAccessorScope modelLock;
    std::string path;
    std::unique_ptr<CSFileLock> folderLock;
    bool unreadable = false;
    std::unique_ptr<COJson> document;
};

std::vector<std::string> CSVirtualGroupService::groupNamesOfKind(CMHolder* holder, std::int32_t kind) {
    std::vector<std::string> names;
    const std::int32_t list = groupListProperty(holder, kind);
    if (list < 0) return names;
    CSPropertyAccessorScope lock(m_appFactory, holder, CSPropertyAccessorScope::Lock::Read);
    for (std::int32_t i = 0; i < lock->getCount(list); ++i) {
        if (auto* group = dynamic_cast<CMVirtualGroup*>(lock->getObject(list, i))) {
            CSPropertyAccessorScope groupLock(m_appFactory, group, CSPropertyAccessorScope::Lock::Read);
            names.push_back(group->name);
        }
    }
    return names;
}

std::string CSVirtualGroupService::uniqueGroupName(CMHolder* holder, std::int32_t kind, const std::string& base) {
    const std::vector<std::string> taken = groupNamesOfKind(holder, kind);
    const std::set<std::string> names(taken.begin(), taken.end());
    if (!names.contains(base)) return base;
    for (int counter = 2;; ++counter) {
        std::string candidate = base + " " + std::to_string(counter);
        if (!names.contains(candidate)) return candidate;
    }
}

CMVirtualGroup* CSVirtualGroupService::addGroupToModel(CMHolder* holder, std::int32_t kind, const std::string& name) {
    auto* group = dynamic_cast<CMVirtualGroup*>(m_appFactory->getObjectFactory()->createObject(ObjectType::CMVirtualGroup));
    if (group == nullptr) return nullptr;
    group->name = name;
    group->kind = kind;
    group->cloudFlag = false;
    group->setParent(holder);
    CSPropertyAccessorScope lock(m_appFactory, holder, CSPropertyAccessorScope::Lock::Write);
    lock->insertObject(groupListProperty(holder, kind), group, -1);
    return group;
}

void CSVirtualGroupService::postListFetched(CMBase* holder, std::int32_t objectType) {
    if (!m_notify || holder == nullptr) return;
    const char* name = dynamic_cast<CMContext*>(holder) != nullptr   ? CSNotificationName::ContextObjectListFetched
                       : dynamic_cast<CMProject*>(holder) != nullptr ? CSNotificationName::ProjectObjectListFetched
                       : dynamic_cast<CMServer*>(holder) != nullptr  ? CSNotificationName::ServerObjectListFetched
                       : dynamic_cast<CMCatalog*>(holder) != nullptr ? CSNotificationName::CatalogObjectListFetched
                       : dynamic_cast<CMSchema*>(holder) != nullptr  ? CSNotificationName::SchemaObjectListFetched
                                                                     : "";
    std::int32_t type = objectType;
    m_appFactory->getNotificationCenterFactory()->getShared()->postNotification(name, holder, &type);
}

void CSVirtualGroupService::notifyGroupsChanged(CMHolder* holder, std::int32_t kind) {
    const CMServer* server = findAncestorOfType<CMServer>(holder);
    postListFetched(holder, reportedObjectType(kind, server != nullptr ? server->getServerType() : 0));
}

template <class Call>
void CSVirtualGroupService::cloudFollowUp(CMProject* project, Call call) {
    if (project == nullptr || project->kind != CMProject::KindCloud) return;
    ICSDivururCloudCenter* cloud = m_appFactory->getDivururIDCenterFactory()->getCloudCenter(contextOf(project));
    if (cloud == nullptr || !cloud->isSignedIn()) return;
    const std::int32_t code = call(*cloud->cloudAction());
    if (code != 0) discardEngineError(m_appFactory, static_cast<std::uint32_t>(code));
}

void CSVirtualGroupService::fetchVirtualGroups(CMHolder* holder, std::int32_t kind) {
    const std::int32_t list = groupListProperty(holder, kind);
    if (list < 0) return;
    CMProject* project = projectOf(holder);
    std::unique_ptr<COJson> document(readGroupFile(groupFilePath(contextOf(holder), project)));
    ICOJsonValue* array = locateGroupArray(document.get(), holder, false);
    if (array == nullptr || !array->isArray()) return;
    {
        CSPropertyAccessorScope lock(m_appFactory, holder, CSPropertyAccessorScope::Lock::Write);
        std::map<std::string, CMVirtualGroup*> known;
        for (std::int32_t i = 0; i < lock->getCount(list); ++i) {
            if (auto* group = dynamic_cast<CMVirtualGroup*>(lock->getObject(list, i))) {
                CSPropertyAccessorScope groupLock(m_appFactory, group, CSPropertyAccessorScope::Lock::Read);
                known[group->name] = group;
            }
        }
        const std::string word = groupKindWord(kind);
        for (unsigned i = 0; i < array->size(); ++i) {
            ICOJsonValue* entry = array->getElement(i);
            if (entry == nullptr || !entry->isObject()) continue;
            ICOJsonValue* name = entry->getMember("vgroup_name");
            ICOJsonValue* type = entry->getMember("vgroup_type");
            ICOJsonValue* items = entry->getMember("items");
            if (name == nullptr || !name->isString() || type == nullptr || !type->isString() || items == nullptr ||
                !items->isArray() || type->getString() != word) {
                continue;
            }
            if (ICOJsonValue* projectId = entry->getMember("proj_id")) {
                if (project == nullptr || !projectId->isString() || projectId->getString() != project->cloudProjectId) {
                    continue;
                }
            }
            CMVirtualGroup* group = nullptr;
            auto found = known.find(name->getString());
            if (found != known.end()) {
                group = found->second;
                known.erase(found);
            } else {
                group = addGroupToModel(holder, kind, name->getString());
            }
            if (group != nullptr) syncMembers(holder, group, items);
        }
        // Groups without an entry any more: members ungrouped, group out of the list, to the garbage centre.
        for (auto& [name, group] : known) {
            for (CMBase* member : group->getMembers()->items()) {
                CSPropertyAccessorScope memberLock(m_appFactory, member, CSPropertyAccessorScope::Lock::Write);
                member->setVirtualGroup(nullptr);
            }
            lock->removeObject(list, group);
            m_appFactory->getGarbageCenterFactory()->getShared()->addGarbage(group);
        }
    }
    notifyGroupsChanged(holder, kind);
}

void CSVirtualGroupService::syncMembers(CMHolder* holder, CMVirtualGroup* group, ICOJsonValue* items) {
    CSPropertyAccessorScope groupLock(m_appFactory, group, CSPropertyAccessorScope::Lock::Write);
    std::map<std::string, CMBase*> candidates;
    {
        CSPropertyAccessorScope holderLock(m_appFactory, holder, CSPropertyAccessorScope::Lock::Read);
        for (std::int32_t list : memberListProperties(holder, group->kind)) {
            for (std::int32_t i = 0; i < holderLock->getCount(list); ++i) {
                auto* object = dynamic_cast<CMBase*>(holderLock->getObject(list, i));
                if (object == nullptr) continue;
                const std::string word = objectTypeWord(object);
                CSPropertyAccessorScope objectLock(m_appFactory, object, CSPropertyAccessorScope::Lock::Read);
                candidates[object->getUniqueIdentifier() + word] = object;
            }
        }
    }
    std::vector<CMBase*> oldMembers = group->getMembers()->items();
    const CMServer* server = findAncestorOfType<CMServer>(holder);
    const std::int32_t databaseKind = server != nullptr ? server->getServerType() : 0;
    for (unsigned i = 0; i < items->size(); ++i) {
        ICOJsonValue* item = items->getElement(i);
        ICOJsonValue* type = item != nullptr && item->isObject() ? item->getMember("type") : nullptr;
        if (type == nullptr || !type->isString()) continue;
        auto found = candidates.find(itemIdentity(databaseKind, item) + type->getString());
        if (found == candidates.end()) continue;
        CMBase* object = found->second;
        candidates.erase(found);
        std::erase(oldMembers, object);
        if (object->getVirtualGroup() == group) continue;
        CSPropertyAccessorScope objectLock(m_appFactory, object, CSPropertyAccessorScope::Lock::Write);
        if (CMVirtualGroup* previous = object->getVirtualGroup()) {
            CSPropertyAccessorScope previousLock(m_appFactory, previous, CSPropertyAccessorScope::Lock::Write);
            previous->getMembers()->remove(object, true);
        }
        object->setVirtualGroup(group);
        group->getMembers()->add(object);
    }
    for (CMBase* object : oldMembers) {
        if (object->getVirtualGroup() == group) {
            CSPropertyAccessorScope objectLock(m_appFactory, object, CSPropertyAccessorScope::Lock::Write);
            object->setVirtualGroup(nullptr);
        }
        group->getMembers()->remove(object, true);
    }
}

CMVirtualGroup* CSVirtualGroupService::createVirtualGroup(CMHolder* holder, std::int32_t kind) {
    if (groupListProperty(holder, kind) < 0) return nullptr;
    CMProject* project = projectOf(holder);
    const std::string name = uniqueGroupName(holder, kind, kBaseName);
    {
        FileSession file(*this, holder);
        ICOJsonValue* array = locateGroupArray(file.document.get(), holder, true);
        if (array != nullptr && array->isArray()) {
            ICOJsonValue* entry = array->appendNew();
            entry->setObject();
            entry->addMember("vgroup_name")->setString(name);
            entry->addMember("vgroup_type")->setString(groupKindWord(kind));
            entry->addMember("items")->setArray();
            if (project != nullptr && project->kind != 0) entry->addMember("proj_id")->setString(project->cloudProjectId);
            file.write();
        }
    }
    CMVirtualGroup* group = addGroupToModel(holder, kind, name);
    notifyGroupsChanged(holder, kind);
    if (group != nullptr) {
        bool flag = false;
        {
            CSPropertyAccessorScope lock(m_appFactory, group, CSPropertyAccessorScope::Lock::Read);
            flag = group->cloudFlag;
        }
        if (!flag) cloudFollowUp(project, [group](ICSDivururCloudAction& cloud) { return cloud.addVirtualGroup(group); });
    }
    return group;
}

void CSVirtualGroupService::addObjectToGroup(CMBase* object, CMVirtualGroup* group, COJson* document) {
    auto* holder = dynamic_cast<CMHolder*>(object->getParent());
    CMProject* project = projectOf(object);
    std::string groupName;
    {
        CSPropertyAccessorScope objectLock(m_appFactory, object, CSPropertyAccessorScope::Lock::Write);
        if (object->getVirtualGroup() != nullptr) removeObjectFromGroup(object, document);
        object->setVirtualGroup(group);
        CSPropertyAccessorScope groupLock(m_appFactory, group, CSPropertyAccessorScope::Lock::Write);
        groupName = group->name;
        group->getMembers()->add(object);
    }
    ICOJsonValue* array = locateGroupArray(document, holder, true);
    const int index = findGroupEntry(array, groupName, groupKindWord(group->kind), projectIdOf(project));
    if (index < 0) return;
    ICOJsonValue* items = array->getElement(static_cast<unsigned>(index))->getMember("items");
    if (items == nullptr || !items->isArray()) return;
    writeItem(items->appendNew(), object, group);
}

void CSVirtualGroupService::removeObjectFromGroup(CMBase* object, COJson* document) {
    auto* holder = dynamic_cast<CMHolder*>(object->getParent());
    CMVirtualGroup* group = nullptr;
    std::string identifier;
    std::string word;
    const std::string typeWord = objectTypeWord(object);
    std::int32_t databaseKind = 0;
    {
        CSPropertyAccessorScope objectLock(m_appFactory, object, CSPropertyAccessorScope::Lock::Write);
        group = object->getVirtualGroup();
        identifier = object->getUniqueIdentifier();
        databaseKind = object->getServerType();
        if (group != nullptr) {
            CSPropertyAccessorScope groupLock(m_appFactory, group, CSPropertyAccessorScope::Lock::Write);
            word = groupKindWord(group->kind);
            group->getMembers()->remove(object, true);
            object->setVirtualGroup(nullptr);
        }
    }
    if (group == nullptr) return;
    ICOJsonValue* array = locateGroupArray(document, holder, true);
    if (array == nullptr || !array->isArray()) return;
    for (unsigned i = 0; i < array->size(); ++i) {
        ICOJsonValue* entry = array->getElement(i);
        ICOJsonValue* type = entry != nullptr && entry->isObject() ? entry->getMember("vgroup_type") : nullptr;
        ICOJsonValue* items = entry != nullptr && entry->isObject() ? entry->getMember("items") : nullptr;
        if (type == nullptr || !type->isString() || type->getString() != word || items == nullptr || !items->isArray()) {
            continue;
        }
        for (unsigned j = items->size(); j-- > 0;) {
            ICOJsonValue* item = items->getElement(j);
            ICOJsonValue* itemType = item != nullptr && item->isObject() ? item->getMember("type") : nullptr;
            // The item's type counts too: a table export profile named like a table is another member.
            if (itemType != nullptr && itemType->isString() && itemType->getString() == typeWord &&
                itemIdentity(databaseKind, item) == identifier) {
                items->removeAt(j);
            }
        }
    }
}

void CSVirtualGroupService::addObjectsToVirtualGroup(const COList<CMBase*>& objects, CMVirtualGroup* group) {
    if (objects.count() == 0 || group == nullptr) return;
    CMBase* first = objects.at(0);
    if (first == nullptr) return;
    CMProject* project = projectOf(first);
    {
        FileSession file(*this, first);
        for (CMBase* object : objects.items()) {
            if (object != nullptr && projectOf(object) == project) addObjectToGroup(object, group, file.document.get());
        }
        file.write();
    }
    postListFetched(first->getParent(), first->getObjectType());
    cloudFollowUp(projectOf(first->getParent()),
                  [group](ICSDivururCloudAction& cloud) { return cloud.updateVirtualGroup(group); });
}

void CSVirtualGroupService::removeObjectsFromVirtualGroup(const COList<CMBase*>& objects) {
    if (objects.count() == 0) return;
    CMBase* first = objects.at(0);
    if (first == nullptr) return;
    CMProject* project = projectOf(first);
    CMVirtualGroup* group = first->getVirtualGroup();
    {
        FileSession file(*this, first);
        for (CMBase* object : objects.items()) {
            if (object != nullptr && projectOf(object) == project && object->getVirtualGroup() == group) {
                removeObjectFromGroup(object, file.document.get());
            }
        }
        file.write();
    }
    postListFetched(first->getParent(), first->getObjectType());
    if (group != nullptr) {
        cloudFollowUp(projectOf(first->getParent()),
                      [group](ICSDivururCloudAction& cloud) { return cloud.updateVirtualGroup(group); });
    }
}

std::int32_t CSVirtualGroupService::renameObject(CMBase* object, const std::string& name) {
    auto* group = dynamic_cast<CMVirtualGroup*>(object);
    if (group == nullptr) return static_cast<std::int32_t>(reportEngineError(m_appFactory, "", kInvalidName));
    return renameVirtualGroup(group, name);
}

std::int32_t CSVirtualGroupService::renameVirtualGroup(CMVirtualGroup* group, const std::string& name) {
    if (group == nullptr || !isValidGroupName(name)) {
        return static_cast<std::int32_t>(reportEngineError(m_appFactory, "", kInvalidName));
    }
    auto* holder = dynamic_cast<CMHolder*>(group->getParent());
    CMProject* project = projectOf(holder);
    std::string oldName;
    bool flag = false;
    {
        CSPropertyAccessorScope lock(m_appFactory, group, CSPropertyAccessorScope::Lock::Read);
        oldName = group->name;
        flag = group->cloudFlag;
    }
    const std::vector<std::string> names = groupNamesOfKind(holder, group->kind);
    if (name != oldName && std::find(names.begin(), names.end(), name) != names.end()) {
        return static_cast<std::int32_t>(reportEngineError(m_appFactory, "", kInvalidName));
    }
    {
        CSPropertyAccessorScope lock(m_appFactory, group, CSPropertyAccessorScope::Lock::Write);
        group->name = name;
    }
    {
        FileSession file(*this, holder != nullptr ? static_cast<CMBase*>(holder) : group);
        ICOJsonValue* array = locateGroupArray(file.document.get(), holder, true);
        const int index = findGroupEntry(array, oldName, groupKindWord(group->kind), projectIdOf(project));
        if (index >= 0) {
            array->getElement(static_cast<unsigned>(index))->getMember("vgroup_name")->setString(name);
            file.write();
        }
    }
    notifyGroupsChanged(holder, group->kind);
    cloudFollowUp(project, [group, flag, oldName](ICSDivururCloudAction& cloud) {
        return flag ? cloud.addVirtualGroup(group) : cloud.renameVirtualGroup(group, oldName);
    });
    return 0;
}

std::int32_t CSVirtualGroupService::deleteObject(CMBase* object) {
    COList<CMBase*> one;
    one.add(object);
    return dropVirtualGroups(one);
}

std::int32_t CSVirtualGroupService::dropVirtualGroups(const COList<CMBase*>& objects) {
    if (objects.count() == 0) return 0;
    auto* first = dynamic_cast<CMVirtualGroup*>(objects.at(0));
    if (first == nullptr) return 0;
    CMProject* project = projectOf(first);
    std::vector<CMVirtualGroup*> selected;
    for (CMBase* object : objects.items()) {
        auto* group = dynamic_cast<CMVirtualGroup*>(object);
        if (group != nullptr && projectOf(group) == project) selected.push_back(group);
    }
    {
        FileSession file(*this, first);
        for (CMVirtualGroup* group : selected) {
            auto* holder = dynamic_cast<CMHolder*>(group->getParent());
            const std::int32_t list = groupListProperty(holder, group->kind);
            std::string name;
            {
                CSPropertyAccessorScope groupLock(m_appFactory, group, CSPropertyAccessorScope::Lock::Write);
                name = group->name;
                for (CMBase* member : group->getMembers()->items()) {
                    CSPropertyAccessorScope memberLock(m_appFactory, member, CSPropertyAccessorScope::Lock::Write);
                    member->setVirtualGroup(nullptr);
                }
                if (holder != nullptr && list >= 0) {
                    CSPropertyAccessorScope holderLock(m_appFactory, holder, CSPropertyAccessorScope::Lock::Write);
                    holderLock->removeObject(list, group);
                }
            }
            ICOJsonValue* array = locateGroupArray(file.document.get(), holder, true);
            const int index = findGroupEntry(array, name, groupKindWord(group->kind), projectIdOf(project));
            if (index >= 0) array->removeAt(static_cast<unsigned>(index));
        }
        file.write();
    }
    for (CMVirtualGroup* group : selected) {
        cloudFollowUp(project, [group](ICSDivururCloudAction& cloud) { return cloud.removeVirtualGroup(group); });
    }
    notifyGroupsChanged(dynamic_cast<CMHolder*>(first->getParent()), first->kind);
    for (CMVirtualGroup* group : selected) m_appFactory->getGarbageCenterFactory()->getShared()->addGarbage(group);
    return 0;
}
