// Schedules as file models.
#include "engine/model/tools/CMSchedule.h"

#include "engine/runtime/ObjectTypes.h"

CMSchedule::CMSchedule() : CMFile(ObjectType::CMSchedule) {}

CMSchedule* CMSchedule::copy() const {
    auto* schedule = new CMSchedule;
    copyFileInto(*schedule);
    schedule->fileSize_ = fileSize_;
    schedule->createdDate = createdDate;
    schedule->modifiedDate = modifiedDate;
    schedule->accessDate = accessDate;
    schedule->scheduleText = scheduleText;
    return schedule;
}
