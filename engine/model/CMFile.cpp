// File model base: the parent setter that takes over the project's cloud marking, and the default answers.
#include "engine/model/CMFile.h"

#include "engine/model/CMProject.h"

CMFile::CMFile(std::int32_t objectType) : CMBase(objectType) {}
CMFile::~CMFile() = default;

void CMFile::setParent(CMBase* parent) {
    CMBase::setParent(parent);
    if (const CMProject* project = findAncestorOfType<CMProject>(parent)) {
        setCloudFile(project->isCloudProject());
    }
}

bool CMFile::isCloudFile() const { return false; }
void CMFile::setCloudFile(bool) {}
bool CMFile::isDirty() const { return false; }
void CMFile::setDirty(bool) {}
std::string CMFile::getCreatedBy() const { return {}; }
void CMFile::setCreatedBy(const std::string&) {}
std::string CMFile::getModifiedBy() const { return {}; }
void CMFile::setModifiedBy(const std::string&) {}
std::int64_t CMFile::getCreatedTime() const { return 0; }
void CMFile::setCreatedTime(std::int64_t) {}
std::int64_t CMFile::getModifiedTime() const { return 0; }
void CMFile::setModifiedTime(std::int64_t) {}
std::int64_t CMFile::getFileSize() const { return 0; }
void CMFile::setFileSize(std::int64_t) {}

void CMFile::copyFileInto(CMFile& target) const {
    target.name = name;
    target.setParent(getParent());
    target.setPath(getPath());
}
