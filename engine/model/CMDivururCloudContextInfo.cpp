// The cloud client's project index.
#include "engine/model/CMDivururCloudContextInfo.h"

#include "engine/runtime/ObjectTypes.h"

namespace {

template <class Map, class Key>
CMProject* lookUp(const Map& map, const Key& key) {
    auto found = map.find(key);
    return found != map.end() ? found->second : nullptr;
}

template <class Map>
void eraseValue(Map& map, const CMProject* project) {
    for (auto it = map.begin(); it != map.end();) {
        it = it->second == project ? map.erase(it) : std::next(it);
    }
}

}  // namespace

CMDivururCloudContextInfo::CMDivururCloudContextInfo() : CMObject(ObjectType::CMDivururCloudContextInfo) {}

CMProject* CMDivururCloudContextInfo::findByNameAndAccount(const std::string& name, const std::string& accountId) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return lookUp(m_byNameAndAccount, Key{name, accountId});
}

CMProject* CMDivururCloudContextInfo::findByNameAndProjectId(const std::string& name,
                                                            const std::string& projectId) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return lookUp(m_byNameAndProjectId, Key{name, projectId});
}

CMProject* CMDivururCloudContextInfo::findByProjectId(const std::string& projectId) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return lookUp(m_byProjectId, projectId);
}

void CMDivururCloudContextInfo::setByProjectId(const std::string& projectId, CMProject* project) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_byProjectId[projectId] = project;
}

void CMDivururCloudContextInfo::rebuildNameMaps(const std::vector<NameKeys>& entries) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_byNameAndAccount.clear();
    m_byNameAndProjectId.clear();
    for (const NameKeys& entry : entries) {
        m_byNameAndAccount[Key{entry.name, entry.accountId}] = entry.project;
        m_byNameAndProjectId[Key{entry.name, entry.projectId}] = entry.project;
    }
}

void CMDivururCloudContextInfo::clearNameMaps() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_byNameAndAccount.clear();
    m_byNameAndProjectId.clear();
}

void CMDivururCloudContextInfo::erase(const CMProject* project) {
    std::lock_guard<std::mutex> lock(m_mutex);
    eraseValue(m_byNameAndAccount, project);
    eraseValue(m_byNameAndProjectId, project);
    eraseValue(m_byProjectId, project);
}
