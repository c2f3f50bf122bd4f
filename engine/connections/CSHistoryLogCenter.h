// The history log centre: the kept history of executed statements, "QueryExec.log", and the log sessions.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/connections/ICSHistoryLogCenter.h"
#include "engine/runtime/CSFactorySupport.h"
#include "engine/runtime/STDateTime.h"

class CMHistoryLogItem;

// The session id as the history shows it: six zero-padded digits on MySQL sessions (direct or through the HTTP
// tunnel), plain decimal elsewhere.
std::string historySessionIdText(CMConnSession* session);
// The kind of connection as a word ("PGSQL", "MYSQL", "PGSQL HTTP", ...); empty for ODBC and unknown kinds.
std::string historyConnectionTypeText(CMConnSession* session);

class CSHistoryLogCenter final : public ICSHistoryLogCenter {
public:
    // Where the centre reads the time: the local date-time record and the steady clock in nanoseconds.
    struct Clock {
        std::function<STDateTime()> localNow;
        std::function<std::int64_t()> monotonic;
    };

    CSHistoryLogCenter(ICSAppFactory* appFactory, CMContext* context);
    ~CSHistoryLogCenter() override;
    CSHistoryLogCenter(const CSHistoryLogCenter&) = delete;
    CSHistoryLogCenter& operator=(const CSHistoryLogCenter&) = delete;

    void initialize() override {}
    void closeAll() override;
    std::int32_t openQueryLog() override;
    std::int32_t openLog(const std::string& path, bool keep, bool truncate) override;
    void closeLog(std::int32_t logId) override;
    std::int64_t logStatement(std::int32_t logId, CMConnSession* session, const std::string& extra,
                              const std::string& text) override;
    std::int64_t logError(std::int32_t logId, std::int64_t related, CMConnSession* session, const std::string& extra,
                          const std::string& text) override;
    void finishStatement(std::int32_t logId, std::int64_t entry) override;
    std::vector<std::string> readLines(std::uint64_t startNumber, const STHistoryLogFilter* filter,
                                       std::uint64_t* totalCount) override;
    std::uint32_t acquireLogSession(const std::string& path, bool truncate, std::int32_t* sessionId) override;
    std::uint32_t writeLogSession(std::int32_t sessionId, const std::string& text, bool withTime) override;
    void releaseLogSession(std::int32_t sessionId) override;

    // Replaces the clock (tests give a fixed one).
    void setClock(Clock clock);

    // The header line and text of an entry as the log file keeps it, and the filtered form the window reads.
    static std::string formatEntry(const CMHistoryLogItem& item);
    static std::string formatFiltered(const CMHistoryLogItem& item, const std::set<int>& fields);

    static constexpr std::size_t kMaxItems = 1000;

private:
    struct LogFile {
        int fd = -1;
        int references = 0;
    };
    struct LogSession {
        std::string path;
        int fd = -1;
    };

    std::int64_t addEntry(std::int32_t logId, std::unique_ptr<CMHistoryLogItem> item, std::int64_t related);
    CMHistoryLogItem* keptEntry(std::uint64_t number) const;
    void trim();
    // Appends the text and "\n\n" as one record; a short write is cut back. 0 or an error number.
    std::uint32_t writeEntry(std::int32_t logId, const std::string& text);
    std::uint32_t ensureFolder(const std::string& path);
    std::uint32_t emptyFile(const std::string& path);
    std::uint32_t fileError(const std::string& code, const std::string& message, int error);
    void post();

    ICSAppFactory* m_appFactory;
    CMContext* m_context;
    Clock m_clock;
    std::mutex m_lock;
    std::int32_t m_nextLogId = 1;
    std::int32_t m_nextSessionId = 1;
    std::uint64_t m_itemCount = 0;
    // The kept entries, oldest first; the last one has the number m_itemCount - 1.
    std::deque<std::unique_ptr<CMHistoryLogItem>> m_items;
    std::multimap<std::uint64_t, std::uint64_t> m_links;
    std::map<std::string, LogFile> m_files;
    std::map<std::int32_t, std::string> m_logIds;
    std::set<std::int32_t> m_keepIds;
    std::map<std::int32_t, LogSession> m_sessions;
    std::set<std::string> m_heldPaths;
};

class CSHistoryLogCenterFactory final : public ICSHistoryLogCenterFactory {
public:
    explicit CSHistoryLogCenterFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ~CSHistoryLogCenterFactory() override;
    ICSHistoryLogCenter* create(CMContext* context) override;
    ICSHistoryLogCenter* sharedCenter(CMContext* context) override;

private:
    ICSAppFactory* m_appFactory;
    CSSharedInstance<ICSHistoryLogCenter> m_center;
};
