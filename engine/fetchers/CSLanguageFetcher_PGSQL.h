// Reads the procedural languages of a PostgreSQL database into its language list, or one language again.
#pragma once

#include "engine/fetchers/CSObjectFetcher_PGSQL.h"

class CSLanguageFetcher_PGSQL final : public CSObjectFetcher_PGSQL {
public:
    using CSObjectFetcher_PGSQL::CSObjectFetcher_PGSQL;
    static ICSObjectFetcher* make(ICSAppFactory* appFactory, CMContext* context) {
        return new CSLanguageFetcher_PGSQL(appFactory, context);
    }

    // The statement for the version; the name literal (empty for every language) narrows it to one language.
    static std::string statementFor(std::int64_t version, int detail, const std::string& nameLiteral);

    std::int32_t fetchObjectDDL(CMBase* object, std::string& text, bool flag) override {
        return _fetchObjectDDL(object, text, flag);
    }
    std::int32_t fetchObjects(CMBase* container, int scope, int detail) override;
    void _assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset, CMDatasetRow* row) override;
    void _obtainFetchSQLs(CMBase* object, int scope, int detail, std::vector<std::string>& statements) override;
};
