// The history of executed statements and the numbered log sessions of the long-running tools.
//
// Every statement that a connection sends is logged before it runs, finished after the server's first answer and
// followed by an error entry when it fails. The entries are kept in memory (the newest 1000) for the history window
// and written to "QueryExec.log" in the application's log folder. Entries are named by their entry number (counted
// from 0 for the life of the process): a number whose entry has been trimmed away names nothing, so a late finish
// or error for it is harmless.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/runtime/ICSAppFactory.h"

class CMConnSession;
class CMContext;

// What the history window asks for: a text the lines must contain (ASCII case ignored), only failed statements
// and their errors, and which fields a line shows: 0 date, 1 time, 2 server name, 3 session id, 4 connection type,
// 5 extra text, 6 the execute-time line.
struct STHistoryLogFilter {
    std::string text;
    bool errorsOnly = false;
    std::set<int> fields;
};

class ICSHistoryLogCenter {
public:
    // The entry number that names no entry.
    static constexpr std::int64_t kNoEntry = -1;

    virtual ~ICSHistoryLogCenter() = default;

    virtual void initialize() = 0;
    // Closes every open log file and log session.
    virtual void closeAll() = 0;
    // A log id on "QueryExec.log" in the log folder that keeps its entries; the file is emptied by the first id.
    virtual std::int32_t openQueryLog() = 0;
    // A log id on the file at the path; `keep` keeps its entries in memory, `truncate` empties the file when it is
    // the first id on it.
    virtual std::int32_t openLog(const std::string& path, bool keep, bool truncate) = 0;
    virtual void closeLog(std::int32_t logId) = 0;
    // Logs a statement (or notice); the session may be null. The new entry's number, or kNoEntry when the log id
    // keeps no entries (the text is then written alone).
    virtual std::int64_t logStatement(std::int32_t logId, CMConnSession* session, const std::string& extra,
                                      const std::string& text) = 0;
    // Logs the error of the statement entry `related` (linked to it while it is kept).
    virtual std::int64_t logError(std::int32_t logId, std::int64_t related, CMConnSession* session,
                                  const std::string& extra, const std::string& text) = 0;
    // Marks the statement entry finished; nothing when it is no longer kept.
    virtual void finishStatement(std::int32_t logId, std::int64_t entry) = 0;
    // The kept entries from the start number on, one line each (filtered when a filter is given); the count of
    // entries ever added goes to `totalCount`.
    virtual std::vector<std::string> readLines(std::uint64_t startNumber, const STHistoryLogFilter* filter,
                                               std::uint64_t* totalCount) = 0;

    // Log sessions: one holder per file. 0 or an error number of the error centre.
    virtual std::uint32_t acquireLogSession(const std::string& path, bool truncate, std::int32_t* sessionId) = 0;
    virtual std::uint32_t writeLogSession(std::int32_t sessionId, const std::string& text, bool withTime) = 0;
    virtual void releaseLogSession(std::int32_t sessionId) = 0;
};

// `sharedCenter` hands out the one shared centre, made through `create` on the first call with the context passed
// then; the factory closes and deletes it when it goes.
class ICSHistoryLogCenterFactory : public ICSFactory {
public:
    virtual ICSHistoryLogCenter* create(CMContext* context) = 0;
    virtual ICSHistoryLogCenter* sharedCenter(CMContext* context) = 0;
};
