// CMDivururCloudContextInfo: the cloud client's project index: the projects by (name, owner's account id), by
// (name, project id) and by project id. Its own lock guards the maps, so the library's callbacks may read and
// change them from any thread. The projects are not owned.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/CMObject.h"

class CMProject;

class CMDivururCloudContextInfo : public CMObject {
public:
    CMDivururCloudContextInfo();

    CMProject* findByNameAndAccount(const std::string& name, const std::string& accountId) const;
    CMProject* findByNameAndProjectId(const std::string& name, const std::string& projectId) const;
    CMProject* findByProjectId(const std::string& projectId) const;
    void setByProjectId(const std::string& projectId, CMProject* project);
    // One entry per project for the two name maps: (name, account id) and (name, project id).
    struct NameKeys {
        std::string name;
        std::string accountId;
        std::string projectId;
        CMProject* project;
    };
    // Empties the two name maps and fills them from the entries.
    void rebuildNameMaps(const std::vector<NameKeys>& entries);
    void clearNameMaps();
    // Takes every entry that points to the project out of the three maps.
    void erase(const CMProject* project);

private:
    using Key = std::pair<std::string, std::string>;
    mutable std::mutex m_mutex;
    std::map<Key, CMProject*> m_byNameAndAccount;
    std::map<Key, CMProject*> m_byNameAndProjectId;
    std::map<std::string, CMProject*> m_byProjectId;
};
