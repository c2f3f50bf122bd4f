// The file service: path arithmetic and error reports in the base, the file-system work in the platform class.
#pragma once

#include "engine/runtime/CSProductFactory.h"
#include "engine/runtime/ICSFileService.h"

class ICSObjectNamerFactory;

class CSFileService : public ICSFileService {
public:
    explicit CSFileService(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}

    std::string appendPathComponent(const std::string& path, const std::string& component) override;
    std::string lastPathComponent(const std::string& path) override;
    std::string parentPath(const std::string& path) override;
    std::string pathExtension(const std::string& path) override;
    std::string fileNameWithoutExtension(const std::string& path) override;

protected:
    // Stores the failure in the error centre and returns its number (never 0).
    std::uint32_t reportError(const std::string& code, const std::string& message);

    ICSAppFactory* m_appFactory;
};

class CSFileService_MAC : public CSFileService {
public:
    explicit CSFileService_MAC(ICSAppFactory* appFactory);

    std::uint32_t getFileInfo(const std::string& path, std::int64_t& creationTime, std::int64_t& modificationTime,
                              std::int64_t& accessTime, std::int64_t& size) override;
    std::uint32_t getFileDateTimes(const std::string& path, STDateTime& creation, STDateTime& modification,
                                   STDateTime& access, std::int64_t& size, bool inUTC) override;
    bool fileExists(const std::string& path) override;
    std::uint32_t deleteFile(const std::string& path) override;
    std::uint32_t moveFile(const std::string& sourcePath, const std::string& targetPath) override;
    std::uint32_t moveFilesToFolder(const std::vector<std::string>& sourcePaths, const std::string& folder) override;
    std::uint32_t copyFile(const std::string& sourcePath, const std::string& targetPath, bool overwrite) override;
    std::uint32_t copyFilesToFolder(const std::vector<std::string>& sourcePaths, const std::string& folder) override;
    bool isDirectory(const std::string& path) override;
    std::uint32_t createDirectory(const std::string& path) override;
    std::uint32_t removeDirectory(const std::string& path) override;
    std::uint32_t copyDirectory(const std::string& sourceFolder, const std::string& targetFolder,
                                bool replace) override;
    std::uint32_t temporaryDirectory(std::string& path) override;
    std::uint32_t homeDirectory(std::string& path) override;
    std::uint32_t documentsDirectory(std::string& path) override;

private:
    std::uint32_t filesToFolder(bool move, const std::vector<std::string>& sourcePaths, const std::string& folder);

    ICSObjectNamerFactory* m_namerFactory;
};

class CSFileServiceFactory final : public CSProductFactory<ICSFileServiceFactory, CSFileService_MAC> {
public:
    using CSProductFactory::CSProductFactory;
};
