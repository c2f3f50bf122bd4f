// CMConsoleForm: the state of one SQL console: its session, the typed input not yet complete, the statements queued
// for the next run, the input history and the flags a run and a stop share. Read and written under the accessor's
// locks (CSConsoleFormPropertyAccessor).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/model/CMForm.h"

class CMBase;
class CMConnSession;

class CMConsoleForm : public CMForm {
public:
    enum Property : std::int32_t {
        PropSession = 0,          // object: the console's CMConnSession (not owned)
        PropStatements = 1,       // string list: queued for the next run
        PropInputLineCount = 2,   // int
        PropRunCount = 3,         // int
        PropPendingText = 4,      // string
        PropHistory = 5,          // string list, oldest first
        PropHistoryPosition = 6,  // int
    };

    CMConsoleForm();

    CMBase* holder = nullptr;          // not owned
    CMConnSession* session = nullptr;  // not owned
    bool usesHttpTunnel = false;
    std::vector<std::string> statements;
    std::string pendingText;
    std::string delimiter = ";";
    std::int32_t inputLineCount = 1;
    std::int32_t runCount = 1;
    std::vector<std::string> history;
    std::int32_t historyPosition = 0;
    std::int32_t maxRowsShown = 1000;
    // The display width of a text; the length in bytes when empty.
    std::function<std::int32_t(const std::string&)> textWidth;
    bool stopRequested = false;
    std::int32_t linesPerMessage = 20;
    bool exitRequested = false;
    bool clearRequested = false;
};
