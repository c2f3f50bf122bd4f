// Fills a PostgreSQL privilege collection: its lists are emptied, then the per-kind privilege fetchers read the
// grantee's column privileges (from 8.4 on) and its foreign-server and foreign-data-wrapper privileges (from 9.1
// on) into it. It runs no statement of its own.
#pragma once

#include "engine/fetchers/CSObjectFetcher_PGSQL.h"

class CSPrivilegeCollectionFetcher_PGSQL : public CSObjectFetcher_PGSQL {
public:
    using CSObjectFetcher_PGSQL::CSObjectFetcher_PGSQL;
    static ICSObjectFetcher* make(ICSAppFactory* appFactory, CMContext* context) {
        return new CSPrivilegeCollectionFetcher_PGSQL(appFactory, context);
    }

    // The object types of the per-kind fetchers a server of the version is read with, in order.
    static std::vector<std::int32_t> perKindFetchersFor(std::int64_t version);

    // No text: a collection has no CREATE statement.
    std::int32_t fetchObjectDDL(CMBase*, std::string&, bool) override { return 0; }
    // Only a whole re-read (detail level 3) of a collection itself reads anything. 0, the first failing per-kind
    // fetch's code, or an error number when a per-kind fetcher is missing.
    std::int32_t fetchObjects(CMBase* container, int scope, int detail) override;
    // Empties the twelve lists; their entries go to the garbage centre.
    void _clearObjectBeforeAssign(ICSPropertyAccessor* accessor, int detail, ICSDataset* dataset) override;
};
