// CMBackupFile: a backup file of a schema, kept in the schema's backup list. Its description fields join it with
// the backup tool.
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/CMFile.h"

class CMBackupFile : public CMFile {
public:
    CMBackupFile();
    std::string getPath() const override { return path_; }
    void setPath(const std::string& path) override { path_ = path; }
    // Carries the name, parent, size, times and path; neither the format nor the description.
    CMBackupFile* copy() const override;

    // The format by the file's extension: 0 "pmb", 1 "psb", 2 "psc", 3 "kb3"; -1 until it is known.
    std::int32_t kind = -1;
    // The description header of a "kb3" backup, as its "meta.json" gives it.
    std::int32_t metaVersion = 0;
    std::int32_t databaseType = 0;
    std::string catalogName;
    std::string schemaName;
    std::int32_t startTime = 0;
    std::int32_t endTime = 0;
    std::string encryption;
    std::string comment;

private:
    std::string path_;
};
