// The base of the identifier-cache fetchers: the fetch session and connection of one request, the cancel check of
// the caller's operation, one-query runs that hand their dataset on, and the hand-over of name groups to the
// identifier cache centre.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/fetchers/ICSIdentifierCacheFetcher.h"

class CMCatalog;
class CMConnSession;
class CMServer;
class ICSConnRDBMS;
class ICSDataset;

class CSIdentifierCacheFetcher : public ICSIdentifierCacheFetcher {
public:
    using OnDataset = std::function<void(ICSDataset*)>;

    CSIdentifierCacheFetcher(ICSAppFactory* appFactory, CMContext* context, std::int32_t operationId);
    // Frees nothing: every operation ends its fetch with _endFetch.
    ~CSIdentifierCacheFetcher() override = default;
    CSIdentifierCacheFetcher(const CSIdentifierCacheFetcher&) = delete;
    CSIdentifierCacheFetcher& operator=(const CSIdentifierCacheFetcher&) = delete;

    std::int32_t operationId() const { return m_operationId; }

protected:
    // Whether the caller's operation was cancelled or is no longer known.
    bool _isCancelled();
    // Acquires the database's session and makes the connection over it. A failure leaves no message behind (the
    // fill runs unseen in the background) and answers false.
    bool _beginFetch(CMCatalog* database);
    void _endFetch(CMCatalog* database, bool closeSession);
    // Runs one query and hands its dataset to onDataset; true when the query ran, with or without rows.
    bool _queryDataset(std::int32_t databaseKind, const std::string& statement, const OnDataset& onDataset);
    void _storeIdentifiers(CMServer* server, const std::string& catalog, const std::string& schema,
                           const std::string& holder, const std::string& objectType,
                           const std::vector<std::string>& names, const std::vector<std::string>& infos);
    void _markCacheUpdated(CMServer* server, const std::string& catalog, const std::string& schema);

    ICSAppFactory* m_appFactory;      // not owned
    ICSConnRDBMS* m_conn = nullptr;   // owned between _beginFetch and _endFetch
    CMContext* m_context;             // not owned
    CMConnSession* m_session = nullptr;  // lent by the pool between _beginFetch and _endFetch
    std::int32_t m_operationId;
};
