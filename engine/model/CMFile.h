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
