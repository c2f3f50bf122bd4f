// CMSchedule: a saved batch job with its schedule, kept in the root context's schedule list. Its job settings
// join it with the automation tool.
#pragma once

#include <string>

#include "engine/model/CMFile.h"

class CMSchedule : public CMFile {
public:
    CMSchedule();
    std::string getPath() const override { return path_; }
    void setPath(const std::string& path) override { path_ = path; }
    CMSchedule* copy() const override;

private:
    std::string path_;
};
