// CMFile: base of the model objects stored as files of their own (saved queries, schedules, reports, profiles,
// backup entries). It adds the file path and the cloud marking to CMBase; the file classes keep the values and
// replace the operations they serve. The cloud metadata getters answer 0 or empty text here.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/CMObject.h"

class CMFile : public CMBase {
public:
    explicit CMFile(std::int32_t objectType);
    ~CMFile() override;

    // The full path of the file.
    virtual std::string getPath() const = 0;
    virtual void setPath(const std::string& path) = 0;

    // Stores the parent, then marks the file as a cloud file when the nearest project at or above the parent is
    // a cloud project (kind 1) and as a local one for any other project; without a project the mark stays.
    void setParent(CMBase* parent) override;

    virtual bool isCloudFile() const;
    virtual void setCloudFile(bool cloud);
    virtual bool isDirty() const;
    virtual void setDirty(bool dirty);
    virtual std::string getCreatedBy() const;
    virtual void setCreatedBy(const std::string& user);
    virtual std::string getModifiedBy() const;
    virtual void setModifiedBy(const std::string& user);
    virtual std::int64_t getCreatedTime() const;
    virtual void setCreatedTime(std::int64_t time);
    virtual std::int64_t getModifiedTime() const;
    virtual void setModifiedTime(std::int64_t time);
    virtual std::int64_t getFileSize() const;
    virtual void setFileSize(std::int64_t size);

protected:
    // For the file classes' copy: name, parent (through setParent) and path.
    void copyFileInto(CMFile& target) const;
};

// A file that keeps its path, cloud mark, dirty flag and cloud metadata itself (saved queries, model files).
class CMStoredFile : public CMFile {
public:
    CMStoredFile(std::int32_t objectType, bool dirty) : CMFile(objectType), dirty_(dirty) {}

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

protected:
    // For the file classes' copy: name, parent and path (copyFileInto), then the mark, flag and metadata.
    void copyStoredFileInto(CMStoredFile& target) const {
        copyFileInto(target);
        target.cloud_ = cloud_;
        target.dirty_ = dirty_;
        target.createdBy_ = createdBy_;
        target.modifiedBy_ = modifiedBy_;
        target.createdTime_ = createdTime_;
        target.modifiedTime_ = modifiedTime_;
        target.fileSize_ = fileSize_;
    }

private:
    std::string path_;
    bool cloud_ = false;
    bool dirty_;
    // The cloud copy's metadata as the synchronization reports it: display names, times and size, unchanged.
    std::string createdBy_;
    std::string modifiedBy_;
    std::int64_t createdTime_ = 0;
    std::int64_t modifiedTime_ = 0;
    std::int64_t fileSize_ = 0;
};
