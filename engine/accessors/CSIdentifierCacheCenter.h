// The identifier cache centre: one SQLite file "id_cache.db" per server connection in its settings location,
// validated (format version 6, quick check) and rebuilt when needed, looked up by kind and scope, filled by the
// catalog fetchers and by mirroring the fetched lists of the object tree.
//
// Connections are kept per cache file (not per server object, whose address a later server may take), one for
// writing and one for reading each; writers of one file run one after another under the sync-lock centre's write
// lock keyed by the write connection, readers share their connection without a lock (the file runs in WAL mode).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/runtime/ICSIdentifierCacheCenter.h"

class ICSObserver;
struct sqlite3;

class CSIdentifierCacheCenter final : public ICSIdentifierCacheCenter {
public:
    static constexpr int kFormatVersion = 6;

    explicit CSIdentifierCacheCenter(ICSAppFactory* appFactory);
    ~CSIdentifierCacheCenter() override;
    CSIdentifierCacheCenter(const CSIdentifierCacheCenter&) = delete;
    CSIdentifierCacheCenter& operator=(const CSIdentifierCacheCenter&) = delete;

    void closeAllDatabases() override;
    void startObserving() override;
    void stopObserving() override;
    std::int32_t findIdentifiers(CMHolder* holder, const std::string& parent, const std::string& grandparent,
                                 std::uint32_t mask, Callback callback) override;
    std::int64_t lastUpdateTime(CMHolder* holder) override;
    void clearCache(CMObject* object) override;
    void clearAllCaches(CMContext* context) override;
    void replaceIdentifiers(CMServer* server, const std::string& catalog, const std::string& schema,
                            const std::string& holder, const std::string& objectType,
                            const std::vector<std::string>& names, const std::vector<std::string>& infos) override;
    void setUpdateTime(CMServer* server, const std::string& catalog, const std::string& schema,
                       std::int64_t time) override {
        markCacheUpdated(server, catalog, schema, time);
    }
    void markCacheUpdated(CMServer* server, const std::string& catalog, const std::string& schema, std::int64_t time);

    // The notification callback of the list events: copies what the mirror needs on the posting thread and hands
    // the file work to a new engine thread.
    void onObjectFetched(const std::string& name, void* subject, void* userInfo);

    // The cache file of the server: its settings location followed by "/id_cache.db"; empty when it has none.
    std::string cachePath(CMServer* server);
    // The read or write connection of the cache file (a writer holds the file's write lock until it calls
    // releaseWrite), or null.
    sqlite3* openDatabase(const std::string& path, bool forWriting);
    void releaseWrite(sqlite3* connection);

    // The kind word of an object-type code ("Table" for 476, "Field" for table fields).
    static std::string objectTypeWord(std::int32_t objectType);
    static std::int32_t kindOfWord(const std::string& word);
    static std::string wordOfKind(std::int32_t kind);
    static bool isTableOrViewListType(std::int32_t code);
    static bool isCatalogOrSchemaListType(std::int32_t code);

    // What a mirror task writes: the list's names with the scope they were read under.
    struct MirrorTask {
        std::string path;
        std::int32_t listType = 0;
        std::string catalog;
        std::string schema;
        std::string holder;
        std::vector<std::string> names;
        bool holderList = false;
    };
    // The mirror itself (run on its own thread by onObjectFetched).
    void runMirror(const MirrorTask& task);

private:
    void replaceInFile(const std::string& path, const std::string& catalog, const std::string& schema,
                       const std::string& holder, const std::string& objectType,
                       const std::vector<std::string>& names, const std::vector<std::string>& infos);
    void mirrorHolderList(const MirrorTask& task);
    // Runs a statement without results; true when it succeeded.
    bool exec(sqlite3* connection, const char* sql);
    int readCacheVersion(sqlite3* connection);
    bool quickCheck(sqlite3* connection);
    void createTables(sqlite3* connection);
    void dropAllTables(sqlite3* connection);
    sqlite3* createDatabase(const std::string& path);
    // Brings a newly opened write connection to an empty file of the present format when it is not one; the
    // connection to use (a damaged file is replaced).
    sqlite3* prepareWriter(const std::string& path, sqlite3* connection);

    ICSAppFactory* m_appFactory;
    std::vector<std::unique_ptr<ICSObserver>> m_observers;
    std::mutex m_observerLock;
    std::mutex m_handleLock;
    std::map<std::string, sqlite3*> m_writeHandles;
    std::map<std::string, sqlite3*> m_readHandles;
};
