// The parse-cache service over the splitter and parser services.
#include "engine/sqlparse/CSSQLParserCache.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "engine/model/CMSQLParser.h"
#include "engine/model/CMSQLSplitterResult.h"
#include "engine/runtime/ICSSyncLockCenter.h"
#include "engine/runtime/NumberText.h"
#include "engine/sqlparse/CSSQLParser.h"
#include "engine/sqlparse/CSSQLSplitter.h"

namespace {

// Holds the cache model's lock in the sync-lock centre for one scope.
class CacheLock {
public:
    CacheLock(ICSAppFactory* app, CMSQLParserCache* cache, bool write)
        : m_centre(app->getSyncLockCenterFactory()->getShared()),
          m_key(reinterpret_cast<std::uintptr_t>(cache->getLockOwner())), m_write(write) {
        m_write ? m_centre->lockWrite(m_key) : m_centre->lockRead(m_key);
    }
    ~CacheLock() { m_write ? m_centre->unlockWrite(m_key) : m_centre->unlockRead(m_key); }
    CacheLock(const CacheLock&) = delete;
    CacheLock& operator=(const CacheLock&) = delete;

private:
    ICSSyncLockCenter* m_centre;
    std::uint64_t m_key;
    bool m_write;
};

// A result of the list whose hash and text are those of the statement.
CMSQLParser* findResult(const std::vector<CMSQLParserCacheEntry>& entries, std::uint32_t hash, const char* text,
                        std::int64_t length) {
    for (const CMSQLParserCacheEntry& entry : entries) {
        const CMSQLParser* result = entry.result;
        if (result->textHash == hash && result->text.size() == static_cast<std::size_t>(length) &&
            std::memcmp(result->text.data(), text, static_cast<std::size_t>(length)) == 0) {
            return entry.result;
        }
    }
    return nullptr;
}

}  // namespace

void CSSQLParserCache::update(CMSQLParserCache* cache, const char* text, std::int64_t length) {
    if (cache == nullptr || text == nullptr || length <= 0) {
        return;
    }
    std::unique_ptr<ICSSQLParser> parser(m_appFactory->getSQLParserFactory()->create());
    CMSQLSplitterResult split;
    {
        std::unique_ptr<ICSSQLSplitter> splitter(m_appFactory->getSQLSplitterFactory()->create());
        splitter->split(cache->databaseType, text, length, &split);
    }
    std::vector<CMSQLParserCacheEntry> entries;
    std::set<CMSQLParser*> inUse;
    {
        CacheLock lock(m_appFactory, cache, false);
        for (const auto& [start, size] : *split.ranges) {
            const char* statement = text + start;
            auto statementLength = static_cast<std::int64_t>(size);
            std::uint32_t hash = hashOneAtATime(reinterpret_cast<const unsigned char*>(statement), size);
            CMSQLParser* result = findResult(entries, hash, statement, statementLength);
            if (result == nullptr) {
                result = findResult(cache->entries, hash, statement, statementLength);
            }
            if (result == nullptr) {
                result = parser->parse(cache->databaseType, statement, statementLength);
            }
            entries.push_back({static_cast<std::int64_t>(start), statementLength, result});
            inUse.insert(result);
        }
    }
    CacheLock lock(m_appFactory, cache, true);
    std::set<CMSQLParser*> stale;
    for (const CMSQLParserCacheEntry& entry : cache->entries) {
        if (inUse.count(entry.result) == 0) {
            stale.insert(entry.result);
        }
    }
    for (CMSQLParser* result : stale) {
        delete result;
    }
    cache->entries = std::move(entries);
}

std::shared_ptr<const VisibleIdentSummary> CSSQLParserCache::itemAt(CMSQLParserCache* cache, std::int64_t offset) {
    if (cache == nullptr) {
        return nullptr;
    }
    CacheLock lock(m_appFactory, cache, false);
    const auto& entries = cache->entries;
    auto after = std::upper_bound(entries.begin(), entries.end(), offset,
                                  [](std::int64_t value, const CMSQLParserCacheEntry& e) { return value < e.start; });
    if (after == entries.begin()) {
        return nullptr;
    }
    const CMSQLParserCacheEntry& entry = *std::prev(after);
    if (offset > entry.start + entry.length) {
        return nullptr;
    }
    std::unique_ptr<ICSSQLParser> parser(m_appFactory->getSQLParserFactory()->create());
    return parser->itemAt(entry.result, offset - entry.start);
}
