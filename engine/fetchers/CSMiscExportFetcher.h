// The export wizard's fixed choice lists: encodings of binary values, date orders, line endings, quote characters.
#pragma once

#include "engine/fetchers/CSMiscFetcher.h"

class CSMiscExportFetcher : public CSMiscFixedListFetcher {
public:
    using CSMiscFixedListFetcher::CSMiscFixedListFetcher;

    bool hasCachedInfo(CMBase* object, CMMiscInfo kind, STMiscParams* params) override;
    std::int32_t obtainFromCache(CMBase* object, CMMiscInfo kind, STMiscParams* params,
                                 CSMiscResultList& list) override;
};
