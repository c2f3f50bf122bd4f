// CMQuery: a saved query, a file model held by a server, a database or a schema. It keeps its own cloud mark, dirty
// flag (a new query is dirty: nothing of it has reached the cloud yet) and cloud metadata; its further members
// join it with the query services.
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/CMFile.h"

class CMQuery : public CMFile {
public:
    CMQuery();
    std::string getPath() const override { return path_; }
    void setPath(const std::string& path) override { path_ = path; }
    bool isCloudFile() const override { return cloud_; }
    void setCloudFile(bool cloud) override { cloud_ = cloud; }
    bool isDirty() const override { return dirty_; }
    void setDirty(bool dirty) override { dirty_ = dirty; }
    std::string getCreatedBy() const override { return createdBy_; }
    void setCreatedBy(const std::string& user) override { createdBy_ = user; }
    std::string getModifiedBy() const override { return modifiedBy_; }
    void setModifiedBy(const std::string& user) override { modifiedBy_ = user; }
    std::int64_t getCreatedTime() const override { return createdTime_; }
    void setCreatedTime(std::int64_t time) override { createdTime_ = time; }
    std::int64_t getModifiedTime() const override { return modifiedTime_; }
    void setModifiedTime(std::int64_t time) override { modifiedTime_ = time; }
    std::int64_t getFileSize() const override { return fileSize_; }
    void setFileSize(std::int64_t size) override { fileSize_ = size; }
    CMQuery* copy() const override;

private:
    std::string path_;
    bool cloud_ = false;
    bool dirty_ = true;
    // The cloud copy's metadata as the synchronization reports it: display names, times and size, unchanged.
    std::string createdBy_;
    std::string modifiedBy_;
    std::int64_t createdTime_ = 0;
    std::int64_t modifiedTime_ = 0;
    std::int64_t fileSize_ = 0;
};
