// CMBackupFile: a backup file of a schema, kept in the schema's backup list. Its description fields join it with
// the backup tool.
#pragma once

#include <string>

#include "engine/model/CMFile.h"

class CMBackupFile : public CMFile {
public:
    CMBackupFile();
    std::string getPath() const override { return path_; }
    void setPath(const std::string& path) override { path_ = path; }
    CMBackupFile* copy() const override;

private:
    std::string path_;
};
