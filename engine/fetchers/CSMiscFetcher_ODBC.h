// The ODBC side of the fetchers: the list of the data sources the driver manager knows (for the import wizard), and
// the object fetcher of an ODBC server, which reads nothing but goes through the fetch and announces it.
#pragma once

#include "engine/fetchers/CSMiscFetcher.h"
#include "engine/fetchers/CSObjectFetcher_RDBMS.h"

class CSMiscFetcher_ODBC : public CSMiscFixedListFetcher {
public:
    using CSMiscFixedListFetcher::CSMiscFixedListFetcher;

    bool hasCachedInfo(CMBase* object, CMMiscInfo kind, STMiscParams* params) override;
    // The data-source names in the driver manager's order, each with the value 0. Without a loaded driver manager
    // an error number.
    std::int32_t obtainFromCache(CMBase* object, CMMiscInfo kind, STMiscParams* params,
                                 CSMiscResultList& list) override;
};

class CSServerFetcher_ODBC : public CSObjectFetcher_RDBMS {
public:
    using CSObjectFetcher_RDBMS::CSObjectFetcher_RDBMS;
    static ICSObjectFetcher* make(ICSAppFactory* appFactory, CMContext* context) {
        return new CSServerFetcher_ODBC(appFactory, context);
    }

    std::int32_t fetchObjectDDL(CMBase* object, std::string& ddl, bool flag) override;
    // Posts "ObjectPropertiesFetched" for an ODBC server whatever the fetch answered.
    std::int32_t fetchObjects(CMBase* container, int scope, int detailLevel) override;
    void _assignDatasetRowToObject(ICSPropertyAccessor*, ICSDataset*, CMDatasetRow*) override {}
    void _obtainFetchSQLs(CMBase* object, int scope, int detail, std::vector<std::string>& statements) override;
    // Nothing is read for an ODBC server: its one statement is empty and is not sent.
    std::int32_t _fetchObjectListWithCallback(const OnDataset& onDataset, const std::string& sql, int tag) override;
};
