// CMSchedule: a saved batch job with its schedule, kept in the root context's schedule list. Its job settings
// join it with the automation tool.
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/CMFile.h"
#include "engine/runtime/CODateTime.h"

class CMSchedule : public CMFile {
public:
    CMSchedule();
    std::string getPath() const override { return path_; }
    void setPath(const std::string& path) override { path_ = path; }
    // Name, parent, path, file size, the three file times and the schedule text.
    CMSchedule* copy() const override;

    // The size of the schedule file in bytes, as the schedule fetcher reads it.
    std::int64_t fileSize = 0;
    // The file's times as the schedule fetcher reads them from the file system; unset (all 0) until then.
    CODateTime createdDate;
    CODateTime modifiedDate;
    CODateTime accessDate;
    // When the job runs; empty for a job that is not scheduled.
    std::string scheduleText;

private:
    std::string path_;
};
