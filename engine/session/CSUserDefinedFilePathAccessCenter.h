// Access to files and folders the user chose in a file panel, reopened later through the bookmark kept beside
// their path. On Linux a bookmark is the chosen file's identity (device and inode): access is granted only while
// the file at the stored path is still that same file, and it is counted per path so that several users overlap.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "engine/runtime/CSFactorySupport.h"
#include "engine/runtime/ICSAppFactory.h"

#include "engine/runtime/ICSUserDefinedFilePathAccessCenter.h"

// The bookmark bytes for the file or folder now at the path; false (target unchanged) when it cannot be read.
bool createFileBookmark(const std::string& path, CMBookmarkedPath& target);

// Calls may come from any thread; the table of open accesses is guarded by a mutex.
class CSUserDefinedFilePathAccessCenter_MAC final : public ICSUserDefinedFilePathAccessCenter {
public:
    explicit CSUserDefinedFilePathAccessCenter_MAC(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}

    bool startAccessing(const CMBookmarkedPath& path) override;
    void stopAccessing(const CMBookmarkedPath& path) override;

    // How many started accesses to the path are open; 0 when none.
    std::int32_t openAccessCount(const std::string& path);

private:
    ICSAppFactory* m_appFactory;  // not owned
    std::mutex m_lock;            // guards m_accessCounts
    // Open accesses by path (compared byte by byte): how many users have started and not yet stopped.
    std::map<std::string, std::int32_t> m_accessCounts;
};

class CSUserDefinedFilePathAccessCenterFactory final : public ICSUserDefinedFilePathAccessCenterFactory {
public:
    explicit CSUserDefinedFilePathAccessCenterFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}

    ICSUserDefinedFilePathAccessCenter* create() override;
    ICSUserDefinedFilePathAccessCenter* getCenter() override;

private:
    ICSAppFactory* m_appFactory;  // not owned
    CSSharedInstance<ICSUserDefinedFilePathAccessCenter> m_shared;
};
