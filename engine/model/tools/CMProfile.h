// CMProfile: a saved tool profile stored as a file, and the profile kinds the model's holders keep. The settings
// of each kind join it with its tool.
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/CMFile.h"
#include "engine/runtime/ObjectTypes.h"

class CMProfile : public CMFile {
public:
    explicit CMProfile(std::int32_t objectType = ObjectType::CMProfile) : CMFile(objectType) {}
    std::string getPath() const override { return path_; }
    void setPath(const std::string& path) override { path_ = path; }
    CMProfile* copy() const override { return copyProfileInto(new CMProfile(getObjectType())); }

protected:
    template <class P>
    P* copyProfileInto(P* target) const {
        copyFileInto(*target);
        return target;
    }

private:
    std::string path_;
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
