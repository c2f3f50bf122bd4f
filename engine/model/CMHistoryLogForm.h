// CMHistoryLogForm: the model of the history window: which header fields its lines show, whether only failed
// statements show, the text the lines must contain, and the lines read for the window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/CMForm.h"
#include "engine/runtime/ObjectTypes.h"

class CMHistoryLogForm : public CMForm {
public:
    enum Property : int {
        PropErrorsOnly = 0,
        PropShowDate = 1,
        PropShowTime = 2,
        PropShowServerName = 3,
        PropShowSessionId = 4,
        PropShowConnectionType = 5,
        PropShowExtra = 6,
        PropShowExecuteTime = 7,
        PropFilterText = 8,
        PropLines = 9,  // string list
    };

    CMHistoryLogForm() : CMForm(ObjectType::CMHistoryLogForm) {}

    bool errorsOnly = false;
    bool showDate = true;
    bool showTime = true;
    bool showServerName = true;
    bool showSessionId = true;
    bool showConnectionType = true;
    bool showExtra = true;
    bool showExecuteTime = true;
    std::string filterText;
    // The number of the first history entry to read, and the history's entry count at the last read.
    std::uint64_t startNumber = 0;
    std::uint64_t totalCount = 0;
    std::vector<std::string> lines;
    // The history reported a change since the last read.
    bool hasNewEntries = true;
};
