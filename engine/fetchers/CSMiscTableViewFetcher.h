// The data viewer's small lists: filter criteria, filter connectors, sort orders, the field and value kinds of a
// filter, and the values of an enumerated column. Answered without a cache and without the server.
#pragma once

#include "engine/fetchers/CSMiscFetcher.h"

class CSMiscTableViewFetcher : public CSMiscFixedListFetcher {
public:
    using CSMiscFixedListFetcher::CSMiscFixedListFetcher;

    bool hasCachedInfo(CMBase* object, CMMiscInfo kind, STMiscParams* params) override;
    // Hands the request to the list operation of its kind.
    std::int32_t obtainFromCache(CMBase* object, CMMiscInfo kind, STMiscParams* params,
                                 CSMiscResultList& list) override;

    // Each appends its list and answers 0.
    virtual std::int32_t obtainFilterCriteria(CMBase* object, STMiscParams* params, CSMiscResultList& list);
    virtual std::int32_t obtainFilterFieldTypes(CMBase* object, STMiscParams* params, CSMiscResultList& list);
    virtual std::int32_t obtainFilterConnectors(CMBase* object, STMiscParams* params, CSMiscResultList& list);
    virtual std::int32_t obtainFilterValueTypes(CMBase* object, STMiscParams* params, CSMiscResultList& list);
    virtual std::int32_t obtainSortOrders(CMBase* object, STMiscParams* params, CSMiscResultList& list);
    virtual std::int32_t obtainFieldEnumValues(CMBase* object, STMiscParams* params, CSMiscResultList& list);

protected:
    // The filter criteria; the case-insensitive forms (7 and 9) only when asked for.
    static void appendFilterCriteria(CSMiscResultList& list, bool caseInsensitiveForms);
};

// The PostgreSQL data viewer: the criteria with their case-insensitive forms, and the labels of an enumerated
// column in the type's sort order.
class CSMiscTableViewFetcher_PGSQL : public CSMiscTableViewFetcher {
public:
    using CSMiscTableViewFetcher::CSMiscTableViewFetcher;

    std::int32_t obtainFilterCriteria(CMBase* object, STMiscParams* params, CSMiscResultList& list) override;
    std::int32_t obtainFieldEnumValues(CMBase* object, STMiscParams* params, CSMiscResultList& list) override;
};
