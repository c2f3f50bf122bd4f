// Schedules as file models.
#include "engine/model/tools/CMSchedule.h"

#include "engine/runtime/ObjectTypes.h"

CMSchedule::CMSchedule() : CMFile(ObjectType::CMSchedule) {}

CMSchedule* CMSchedule::copy() const {
    auto* schedule = new CMSchedule;
    copyFileInto(*schedule);
    schedule->fileSize = fileSize;
    schedule->createdDate = createdDate;
    schedule->modifiedDate = modifiedDate;
    schedule->accessDate = accessDate;
    schedule->scheduleText = scheduleText;
    return schedule;
}
