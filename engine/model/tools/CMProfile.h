// CMProfile: a saved tool profile stored as a file, and the profile kinds the model's holders keep. The settings
// of each kind join it with its tool.
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/CMFile.h"
#include "engine/runtime/CODateTime.h"
#include "engine/runtime/ObjectTypes.h"

class CMProfile : public CMFile {
public:
    explicit CMProfile(std::int32_t objectType = ObjectType::CMProfile) : CMFile(objectType) {}
    std::string getPath() const override { return path_; }
    void setPath(const std::string& path) override { path_ = path; }
    std::int64_t getFileSize() const override { return fileSize_; }
    void setFileSize(std::int64_t size) override { fileSize_ = size; }
    CMProfile* copy() const override { return copyProfileInto(new CMProfile(getObjectType())); }

    // Unset (every field 0) until the profile's file has been read.
    CODateTime createdDate;
    CODateTime modifiedDate;

protected:
    template <class P>
    P* copyProfileInto(P* target) const {
        copyFileInto(*target);
        target->fileSize_ = fileSize_;
        target->createdDate = createdDate;
        target->modifiedDate = modifiedDate;
        return target;
    }

private:
    std::string path_;
    std::int64_t fileSize_ = 0;
};

#define CORELLINE_PROFILE_KIND(ClassName)                                           \
    class ClassName : public CMProfile {                                            \
    public:                                                                         \
        ClassName() : CMProfile(ObjectType::ClassName) {}                           \
        ClassName* copy() const override { return copyProfileInto(new ClassName); } \
    };

CORELLINE_PROFILE_KIND(CMBackupProfile)
CORELLINE_PROFILE_KIND(CMMaterializedViewExportProfile)
CORELLINE_PROFILE_KIND(CMQueryExportProfile)
CORELLINE_PROFILE_KIND(CMTableExportProfile)
CORELLINE_PROFILE_KIND(CMTableImportProfile)
CORELLINE_PROFILE_KIND(CMViewExportProfile)

#undef CORELLINE_PROFILE_KIND
