// Reads PostgreSQL materialized views: a schema's list, or one view again; reading one view with its children also
// reads its indexes.
#pragma once

#include "engine/fetchers/CSObjectFetcher_PGSQL.h"

class CSMaterializedViewFetcher_PGSQL : public CSObjectFetcher_PGSQL {
public:
    using CSObjectFetcher_PGSQL::CSObjectFetcher_PGSQL;
    static ICSObjectFetcher* make(ICSAppFactory* appFactory, CMContext* context) {
        return new CSMaterializedViewFetcher_PGSQL(appFactory, context);
    }

    // The statement for the version; the literals (quoted, or empty for no filter) narrow it to a schema and a
    // view. Empty below 9.3, which has no materialized views.
    static std::string statementFor(std::int64_t version, int detail, const std::string& schemaLiteral,
                                    const std::string& viewLiteral);
    // The fill factor of a storage-options array as the server prints it; empty when it has none.
    static std::string fillFactorOf(const std::string& options);
    // The query text as stored, from a text whose line breaks are already normalised: trimmed of blanks, tabs and
    // line breaks, one trailing ";" dropped.
    static std::string definitionOf(const std::string& text);

    std::int32_t fetchObjectDDL(CMBase* object, std::string& ddl, bool flag) override {
        return _fetchObjectDDL(object, ddl, flag);
    }
    std::int32_t fetchObjects(CMBase* container, int scope, int detail) override;
    void _assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset, CMDatasetRow* row) override;
    void _obtainFetchSQLs(CMBase* object, int scope, int detail, std::vector<std::string>& statements) override;
};
