// CMContext: the root of the model tree. The engine controller makes exactly one when the engine starts and
// deletes it when the engine stops; deleting it deletes the whole tree. It holds the local project and the cloud
// projects (which hold the server connections), the schedules, the top-level virtual groups, the four jump lists
// of the window history, the auto-save jumps and two service records.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/model/CMHolder.h"

class CMAutoSaveJumps;
class CMFormServices;
class CMJump;
class CMOptions;
class CMProject;
class CMSchedule;
class CMVirtualGroup;

class CMContext : public CMHolder {
public:
    // Property ids of the context's accessor: 0, 1 and 3 are objects, the others object lists.
    enum Property : int {
        PropFormServices = 0,
        PropCoreOptions = 1,
        PropProjects = 2,  // the cloud projects
        PropLocalProject = 3,
        PropSchedules = 4,
        PropVirtualGroups = 5,
        PropFavoriteJumps = 6,
        PropRecentJumps = 7,
        PropContinueJumps = 8,
        PropStartupJumps = 9,
    };

    CMContext();
    // Deletes the service records, the cloud projects, the local project, the schedules, the virtual groups and
    // the jumps; each project deletes its servers, and so on down the tree.
    ~CMContext() override;
    CMContext(const CMContext&) = delete;
    CMContext& operator=(const CMContext&) = delete;

    // The context is never copied: always null.
    CMContext* copy() const override;
    // The schedule list for the schedule code (401); null for every other code.
    COObjectListView* getObjectList(std::int32_t objectType) const override;

    // The first cloud project whose cloud identifier equals the text byte for byte; never the local project.
    CMProject* findCloudProject(const std::string& projectId) const;
    // The first cloud project whose name and owner account identifier both equal the texts byte for byte.
    CMProject* findCloudProject(const std::string& projectName, const std::string& ownerAccountId) const;
    // The first schedule whose name equals the text byte for byte.
    CMSchedule* findSchedule(const std::string& scheduleName) const;

    // Insert: attach the element (projects get the context as parent; schedules and groups through their own
    // setParent; jumps get none), then append for a negative index, else insert before that position. The
    // context owns what its lists hold. Remove: take the first occurrence out without deleting it and without
    // clearing its parent.
    void insertProject(CMProject* project, int index);
    void removeProject(CMProject* project);
    void insertSchedule(CMSchedule* schedule, int index);
    void removeSchedule(CMSchedule* schedule);
    void insertVirtualGroup(CMVirtualGroup* group, int index);
    void removeVirtualGroup(CMVirtualGroup* group);
    void insertFavoriteJump(CMJump* jump, int index);
    void removeFavoriteJump(CMJump* jump);
    void insertRecentJump(CMJump* jump, int index);
    void removeRecentJump(CMJump* jump);
    void insertContinueJump(CMJump* jump, int index);
    void removeContinueJump(CMJump* jump);
    void insertStartupJump(CMJump* jump, int index);
    void removeStartupJump(CMJump* jump);

    CMFormServices* getFormServices() const { return formServices_.get(); }
    CMOptions* getCoreOptions() const { return coreOptions_.get(); }
    CMAutoSaveJumps* getAutoSaveJumps() const { return autoSaveJumps_.get(); }
    CMProject* getLocalProject() const { return localProject_.get(); }
    COList<CMProject*>* getProjects() const;
    COList<CMSchedule*>* getSchedules() const;
    COList<CMVirtualGroup*>* getVirtualGroups() const;
    COList<CMJump*>* getFavoriteJumps() const { return favoriteJumps_.get(); }
    COList<CMJump*>* getRecentJumps() const { return recentJumps_.get(); }
    COList<CMJump*>* getContinueJumps() const { return continueJumps_.get(); }
    COList<CMJump*>* getStartupJumps() const { return startupJumps_.get(); }

private:
    std::unique_ptr<CMFormServices> formServices_;
    std::unique_ptr<CMOptions> coreOptions_;
    std::unique_ptr<CMAutoSaveJumps> autoSaveJumps_;
    std::unique_ptr<COObjectList<CMProject>> projects_;
    std::unique_ptr<CMProject> localProject_;
    std::unique_ptr<COObjectList<CMSchedule>> schedules_;
    std::unique_ptr<COObjectList<CMVirtualGroup>> virtualGroups_;
    std::unique_ptr<COList<CMJump*>> favoriteJumps_;
    std::unique_ptr<COList<CMJump*>> recentJumps_;
    std::unique_ptr<COList<CMJump*>> continueJumps_;
    std::unique_ptr<COList<CMJump*>> startupJumps_;
};
