// The record that a query run posts with "CMFormQueryStarted" and "CMFormQueryFinished". It lives on the running
// thread's stack for the duration of the post; observers copy what they keep.
#pragma once

#include <cstdint>

struct QueryStatementInfo {
    double elapsedSeconds = 0.0;
    const char* sql = "";
    // Empty when the statement starts; "OK", "Affected rows: <n>", "User cancelled" or an error message after.
    const char* message = "";
    // Where the statement stands in the script: its first byte's offset and its line (1-based; 0 when the
    // statement stands for no place in the script).
    std::int64_t offset = 0;
    std::int64_t line = 0;
    // Where the server placed a failure, in lines and characters of the script (1-based); 0 when it gave none.
    std::int64_t errorLine = 0;
    std::int64_t errorColumn = 0;
};
