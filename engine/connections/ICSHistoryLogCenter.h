// The history log of executed statements as the connections write it. The SQL execution core keeps the real log;
// until it does, CSHistoryLogCenterFactory hands out a centre that records the entries in memory.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "engine/runtime/CSFactorySupport.h"
#include "engine/runtime/ICSAppFactory.h"

class CMConnSession;
class CMObject;

class ICSHistoryLogCenter {
public:
    virtual ~ICSHistoryLogCenter() = default;
    virtual std::int32_t newLogId() = 0;
    // Records the start of a statement; the handle names the entry in the two calls below.
    virtual void* openEntry(std::int32_t logId, CMConnSession* session, const std::string& text,
                            const std::string& statement) = 0;
    virtual void recordError(std::int32_t logId, void* entry, CMConnSession* session, const std::string& text,
                             const std::string& message) = 0;
    virtual void closeEntry(std::int32_t logId, void* entry) = 0;
};

// `getCenter` hands out the one shared centre, made on the first call with the owner passed then.
class ICSHistoryLogCenterFactory : public ICSFactory {
public:
    virtual ICSHistoryLogCenter* getCenter(CMObject* owner) = 0;
};

// The recording centre: keeps the most recent entries in memory, each with its statement, its error and whether it
// was closed.
class CSHistoryLogRecorder final : public ICSHistoryLogCenter {
public:
    struct Entry {
        std::int32_t logId = 0;
        std::string statement;
        std::string error;
        bool closed = false;
    };

    std::int32_t newLogId() override;
    void* openEntry(std::int32_t logId, CMConnSession* session, const std::string& text,
                    const std::string& statement) override;
    void recordError(std::int32_t logId, void* entry, CMConnSession* session, const std::string& text,
                     const std::string& message) override;
    void closeEntry(std::int32_t logId, void* entry) override;

    // A copy of the kept entries, oldest first.
    std::vector<Entry> entries();
    void clear();

private:
    static constexpr std::size_t kKeptEntries = 1000;
    std::mutex m_lock;
    std::int32_t m_lastLogId = 0;
    std::uint64_t m_lastHandle = 0;
    // Handle (counted from 1) and entry, oldest first.
    std::deque<std::pair<std::uint64_t, Entry>> m_entries;
};

class CSHistoryLogCenterFactory final : public ICSHistoryLogCenterFactory {
public:
    explicit CSHistoryLogCenterFactory(ICSAppFactory*) {}
    ICSHistoryLogCenter* getCenter(CMObject* owner) override;

private:
    CSSharedInstance<ICSHistoryLogCenter> m_center;
};
