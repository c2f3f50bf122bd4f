// Report files as file models.
#include "engine/model/CMReport.h"

#include "engine/runtime/ObjectTypes.h"

CMReport::CMReport() : CMFile(ObjectType::CMReport) {}

CMReport* CMReport::copy() const {
    auto* report = new CMReport;
    copyFileInto(*report);
    report->fileSize = fileSize;
    report->createdTime = createdTime;
    report->modifiedTime = modifiedTime;
    report->accessedTime = accessedTime;
    return report;
}
