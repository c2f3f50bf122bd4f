// The object maintainer: runs one maintenance action (ANALYZE, VACUUM, REINDEX, refreshes, extension installs) on
// selected objects with a live log, and counts rows per object. It answers through the engine events
// "CSMaintainFormUpdateMessageLog" and "CSMaintainFormUpdateRowCount", posted with the maintainer as subject.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime/ICSInterface.h"

class CMBase;
class CMSQLResult;

// The payload of "CSMaintainFormUpdateRowCount": the object's name and its count text (or the error that stopped
// its counting); both valid only while the notification is delivered.
struct CSMaintainRowCount {
    const char* name;
    const char* count;
};

class ICSObjectMaintainer : public ICSInterface {
public:
    ~ICSObjectMaintainer() override = default;
    // Runs the action on the objects (not owned; at least one). *result receives the last statement's result,
    // owned by the caller. 0, or the error number of the first failure.
    virtual std::int32_t execute(const std::vector<CMBase*>& objects, std::int32_t action, CMSQLResult** result) = 0;
    // Posts one "CSMaintainFormUpdateRowCount" per counted object.
    virtual void fetchRowsCount(const std::vector<CMBase*>& objects, std::int32_t action) = 0;
};
