// CMQuery: a saved query, a file model held by a server, a database or a schema. It keeps its own cloud mark and
// dirty flag (a new query is dirty: nothing of it has reached the cloud yet); its further members join it with
// the query services.
#pragma once

#include <string>

#include "engine/runtime/CMFile.h"

class CMQuery : public CMFile {
public:
    CMQuery();
    std::string getPath() const override { return path_; }
    void setPath(const std::string& path) override { path_ = path; }
    bool isCloudFile() const override { return cloud_; }
    void setCloudFile(bool cloud) override { cloud_ = cloud; }
    bool isDirty() const override { return dirty_; }
    void setDirty(bool dirty) override { dirty_ = dirty; }
    CMQuery* copy() const override;

private:
    std::string path_;
    bool cloud_ = false;
    bool dirty_ = true;
};
