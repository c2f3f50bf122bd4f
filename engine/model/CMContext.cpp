// The root context: construction and deletion order of the tree, project and schedule look-ups, list changes.
#include "engine/model/CMContext.h"

#include "engine/model/CMAutoSaveJumps.h"
#include "engine/model/CMFormServices.h"
#include "engine/model/CMJump.h"
#include "engine/model/CMOptions.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMVirtualGroup.h"
#include "engine/model/tools/CMSchedule.h"
#include "engine/runtime/ObjectTypes.h"

CMContext::CMContext() : CMHolder(ObjectType::CMContext) {
    coreOptions_ = std::make_unique<CMOptions>();
    projects_ = std::make_unique<COObjectList<CMProject>>();
    // The local project and everything below it are guarded by the context's lock.
    localProject_ = std::make_unique<CMProject>();
    localProject_->setParent(this);
    localProject_->setLockOwner(this);
    formServices_ = std::make_unique<CMFormServices>();
    autoSaveJumps_ = std::make_unique<CMAutoSaveJumps>();
    schedules_ = std::make_unique<COObjectList<CMSchedule>>();
    virtualGroups_ = std::make_unique<COObjectList<CMVirtualGroup>>();
    favoriteJumps_ = std::make_unique<COList<CMJump*>>();
    recentJumps_ = std::make_unique<COList<CMJump*>>();
    continueJumps_ = std::make_unique<COList<CMJump*>>();
    startupJumps_ = std::make_unique<COList<CMJump*>>();
}

CMContext::~CMContext() {
    coreOptions_.reset();
    formServices_.reset();
    autoSaveJumps_.reset();
    projects_->deleteAll();
    projects_.reset();
    localProject_.reset();
    schedules_->deleteAll();
    schedules_.reset();
    virtualGroups_->deleteAll();
    virtualGroups_.reset();
    for (auto* jumps : {&favoriteJumps_, &recentJumps_, &continueJumps_, &startupJumps_}) {
        deleteAllElements(**jumps);
        jumps->reset();
    }
}

CMContext* CMContext::copy() const { return nullptr; }

COObjectListView* CMContext::getObjectList(std::int32_t objectType) const {
    return objectType == ObjectType::CMSchedule ? schedules_.get() : nullptr;
}

CMProject* CMContext::findCloudProject(const std::string& projectId) const {
    return projects_->find<std::string>(
        projectId, [](CMProject* project, std::string id) { return project->cloudProjectId == id; });
}

CMProject* CMContext::findCloudProject(const std::string& projectName, const std::string& ownerAccountId) const {
    for (CMProject* project : *projects_) {
        if (project->name == projectName && project->ownerAccountId == ownerAccountId) {
            return project;
        }
    }
    return nullptr;
}

CMSchedule* CMContext::findSchedule(const std::string& scheduleName) const {
    return schedules_->find<std::string>(
        scheduleName, [](CMSchedule* schedule, std::string wanted) { return schedule->name == wanted; });
}

void CMContext::insertProject(CMProject* project, int index) {
    attachAndInsert<CMProject>(*projects_, this, project, index);
}
void CMContext::removeProject(CMProject* project) { projects_->remove(project); }

void CMContext::insertSchedule(CMSchedule* schedule, int index) {
    attachAndInsert<CMSchedule>(*schedules_, this, schedule, index);
}
void CMContext::removeSchedule(CMSchedule* schedule) { schedules_->remove(schedule); }

void CMContext::insertVirtualGroup(CMVirtualGroup* group, int index) {
    attachAndInsert<CMVirtualGroup>(*virtualGroups_, this, group, index);
}
void CMContext::removeVirtualGroup(CMVirtualGroup* group) { virtualGroups_->remove(group); }

void CMContext::insertFavoriteJump(CMJump* jump, int index) { insertByIndex<CMJump*>(*favoriteJumps_, jump, index); }
void CMContext::removeFavoriteJump(CMJump* jump) { favoriteJumps_->remove(jump); }
void CMContext::insertRecentJump(CMJump* jump, int index) { insertByIndex<CMJump*>(*recentJumps_, jump, index); }
void CMContext::removeRecentJump(CMJump* jump) { recentJumps_->remove(jump); }
void CMContext::insertContinueJump(CMJump* jump, int index) { insertByIndex<CMJump*>(*continueJumps_, jump, index); }
void CMContext::removeContinueJump(CMJump* jump) { continueJumps_->remove(jump); }
void CMContext::insertStartupJump(CMJump* jump, int index) { insertByIndex<CMJump*>(*startupJumps_, jump, index); }
void CMContext::removeStartupJump(CMJump* jump) { startupJumps_->remove(jump); }

COList<CMProject*>* CMContext::getProjects() const { return projects_.get(); }
COList<CMSchedule*>* CMContext::getSchedules() const { return schedules_.get(); }
COList<CMVirtualGroup*>* CMContext::getVirtualGroups() const { return virtualGroups_.get(); }
