// Services of tools that the object list reaches through the controller: copying or moving saved files, setting and
// deleting the task of a batch-job schedule, and copying objects between holders. Each tool registers the maker of
// its service in the application factory; until then the factories make none.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/runtime/ICSInterface.h"

class CMBase;
class CMFile;
class CMObject;
class CMSchedule;
class ICSFlowController;

// Saved files (queries, profiles, models and the other file-backed objects) copied or moved into a holder.
class ICSFileAction : public ICSInterface {
public:
    // The new objects are appended to copies when it is given. A result code; 0 is success.
    virtual std::int32_t copyFiles(const std::vector<CMFile*>& files, std::vector<CMObject*>* copies,
                                   CMBase* destination, bool isMove) = 0;
};

// The system task that runs a batch-job schedule.
class ICSScheduleAction : public ICSInterface {
public:
    // The completion is called with the result code once the task is in place (or could not be placed).
    virtual std::int32_t setTask(CMSchedule* schedule, std::function<void(std::int32_t code)> completion) = 0;
    virtual std::int32_t deleteTask(CMSchedule* schedule) = 0;
};

// A copy of objects into a destination holder. Start keeps the objects, the destination and the copy-data flag;
// when the two sides allow a direct copy it makes a flow controller whose job copies them, otherwise it opens the
// data-transfer window prefilled with both sides. Deleting the service deletes its flow controller.
class ICSCopyObjects : public ICSInterface {
public:
    virtual void start(const std::vector<CMBase*>& objects, CMBase* destination, bool copyData) = 0;
    // The direct copy's flow controller; null when the copy went to the data-transfer window or nothing is copied.
    virtual ICSFlowController* getFlowController() = 0;
};
