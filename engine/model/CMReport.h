// CMReport: the model of a report file, kept in the report list of a schema.
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/CMFile.h"
#include "engine/runtime/CODateTime.h"

class CMReport : public CMFile {
public:
    CMReport();
    std::string getPath() const override { return filePath; }
    void setPath(const std::string& path) override { filePath = path; }
    // A new report with the name (not oldName), the parent (taking over the project's cloud mark), the size,
    // the three times and the path.
    CMReport* copy() const override;

    std::int64_t fileSize = 0;
    CODateTime createdTime;
    CODateTime modifiedTime;
    CODateTime accessedTime;
    std::string filePath;
};
