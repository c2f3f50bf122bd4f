// Reads the encoding conversions of a PostgreSQL schema into its conversion list, or one conversion again.
#pragma once

#include "engine/fetchers/CSObjectFetcher_PGSQL.h"

class CSConversionFetcher_PGSQL final : public CSObjectFetcher_PGSQL {
public:
    using CSObjectFetcher_PGSQL::CSObjectFetcher_PGSQL;
    static ICSObjectFetcher* make(ICSAppFactory* appFactory, CMContext* context) {
        return new CSConversionFetcher_PGSQL(appFactory, context);
    }

    // The statement; the schema literal (empty: every schema) and the name literal (empty: every conversion of the
    // schema) narrow it.
    static std::string statementFor(int detail, const std::string& schemaLiteral, const std::string& nameLiteral);

    std::int32_t fetchObjectDDL(CMBase* object, std::string& text, bool flag) override {
        return _fetchObjectDDL(object, text, flag);
    }
    std::int32_t fetchObjects(CMBase* container, int scope, int detail) override;
    void _assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset, CMDatasetRow* row) override;
    void _obtainFetchSQLs(CMBase* object, int scope, int detail, std::vector<std::string>& statements) override;
};
