// CMHistoryLogItem: one entry of the history of executed statements: a statement (or a server notice) as a
// connection sent it, or the error message of a failed statement, with where and when it ran.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/CMObject.h"
#include "engine/runtime/ObjectTypes.h"

class CMHistoryLogItem : public CMObject {
public:
    CMHistoryLogItem() : CMObject(ObjectType::CMHistoryLogItem) {}

    bool isError = false;
    std::string serverName;
    std::string sessionId;
    std::string connectionType;
    std::string extra;
    std::string date;  // local date, "%Y-%m-%d"
    std::string time;  // local time, "%H:%M:%S"
    std::string text;
    // Steady clock in nanoseconds: when the entry was made and when its statement finished.
    std::int64_t startTime = 0;
    std::int64_t endTime = 0;
};
