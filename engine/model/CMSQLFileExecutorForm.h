// CMSQLFileExecutorForm: the parameters and counters of one run of an SQL script file against a server connection.
// The window and the running job read and write it by property id under the accessor's locks.
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/CMForm.h"

class CMSQLFileExecutorForm : public CMForm {
public:
    enum Property : std::int32_t {
        PropFilePath = 0,                  // string: the script file
        PropEncoding = 1,                  // int: code page of the file's bytes (65001 UTF-8)
        PropContinueOnError = 2,           // bool
        PropRunMultipleQueries = 3,        // bool: batch mode
        PropAutoCommit = 4,                // bool: the run switches auto-commit off for its duration
        PropQueryCount = 5,                // int: statements split from the file so far
        PropProcessedCount = 6,            // int: statements executed without error
        PropErrorCount = 7,                // int: statements that failed
        PropReadSize = 8,                  // int: bytes per read
        PropProgress = 9,                  // double: percent
        PropBatchSize = 10,                // int: statements per execution in batch mode
        PropSupportsMultipleQueries = 12,  // bool
        PropSupportsAutoCommitSwitch = 13, // bool
    };

    CMSQLFileExecutorForm();

    std::string filePath;
    std::int32_t encoding = 65001;
    bool continueOnError = true;
    bool runMultipleQueries = true;
    bool autoCommit = true;
    std::int32_t queryCount = 0;
    std::int32_t processedCount = 0;
    std::int32_t errorCount = 0;
    std::int32_t readSize = 65536;
    double progress = 0.0;
    std::int32_t batchSize = 100;
    bool supportsMultipleQueries = true;
    bool supportsAutoCommitSwitch = true;
};
