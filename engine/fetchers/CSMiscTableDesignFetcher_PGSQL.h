// The table designer's fixed pick lists for PostgreSQL: foreign-key actions, identity generation, field default
// kinds, partitioning, and the options of postgres_fdw foreign tables and their columns.
#pragma once

#include "engine/fetchers/CSMiscFetcher.h"

class CSMiscTableDesignFetcher_PGSQL : public CSMiscFixedListFetcher {
public:
    using CSMiscFixedListFetcher::CSMiscFixedListFetcher;

    bool hasCachedInfo(CMBase* object, CMMiscInfo kind, STMiscParams* params) override;
    std::int32_t obtainFromCache(CMBase* object, CMMiscInfo kind, STMiscParams* params,
                                 CSMiscResultList& list) override;
};
