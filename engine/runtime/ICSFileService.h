// The file service: the engine's one door to whole files and folders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime/ICSAppFactory.h"
#include "engine/runtime/STDateTime.h"

// Paths are UTF-8. Operations that can fail return 0 or the number under which the error centre keeps the
// failure's code text ("9001" to "9017") and message; a failure is never reported as 0.
class ICSFileService {
public:
    virtual ~ICSFileService() = default;

    // Creation (birth), modification and access times in seconds since 1970, and the size in bytes.
    virtual std::uint32_t getFileInfo(const std::string& path, std::int64_t& creationTime,
                                      std::int64_t& modificationTime, std::int64_t& accessTime, std::int64_t& size) = 0;
    virtual std::uint32_t getFileDateTimes(const std::string& path, STDateTime& creation, STDateTime& modification,
                                           STDateTime& access, std::int64_t& size, bool inUTC) = 0;
    virtual bool fileExists(const std::string& path) = 0;
    virtual std::uint32_t deleteFile(const std::string& path) = 0;
    // Replaces an existing target; a target that differs only in letter case is renamed onto.
    virtual std::uint32_t moveFile(const std::string& sourcePath, const std::string& targetPath) = 0;
    // Into the folder (made when missing) under names not yet used there ("x_copy1.sql").
    virtual std::uint32_t moveFilesToFolder(const std::vector<std::string>& sourcePaths, const std::string& folder) = 0;
    virtual std::uint32_t copyFile(const std::string& sourcePath, const std::string& targetPath, bool overwrite) = 0;
    virtual std::uint32_t copyFilesToFolder(const std::vector<std::string>& sourcePaths, const std::string& folder) = 0;
    virtual bool isDirectory(const std::string& path) = 0;
    // Makes missing parent folders too.
    virtual std::uint32_t createDirectory(const std::string& path) = 0;
    // Removes the folder with everything in it.
    virtual std::uint32_t removeDirectory(const std::string& path) = 0;
    virtual std::uint32_t copyDirectory(const std::string& sourceFolder, const std::string& targetFolder,
                                        bool replace) = 0;
    virtual std::uint32_t temporaryDirectory(std::string& path) = 0;
    virtual std::uint32_t homeDirectory(std::string& path) = 0;
    virtual std::uint32_t documentsDirectory(std::string& path) = 0;

    virtual std::string appendPathComponent(const std::string& path, const std::string& component) = 0;
    virtual std::string lastPathComponent(const std::string& path) = 0;
    virtual std::string parentPath(const std::string& path) = 0;
    virtual std::string pathExtension(const std::string& path) = 0;
    virtual std::string fileNameWithoutExtension(const std::string& path) = 0;
};

// `create` makes a new service for the caller.
class ICSFileServiceFactory : public ICSFactory {
public:
    virtual ICSFileService* create() = 0;
};
