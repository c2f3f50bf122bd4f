// Reads PostgreSQL views from pg_class: a schema's view list, every view of a database filed under its schemas, or
// one view again. At the deepest detail level the rules below the same container are read afterwards.
#pragma once

#include "engine/fetchers/CSObjectFetcher_PGSQL.h"

class CSViewFetcher_PGSQL final : public CSObjectFetcher_PGSQL {
public:
    using CSObjectFetcher_PGSQL::CSObjectFetcher_PGSQL;
    static ICSObjectFetcher* make(ICSAppFactory* appFactory, CMContext* context) {
        return new CSViewFetcher_PGSQL(appFactory, context);
    }

    // The statement for the version; the literals (quoted, or empty for no filter) narrow it to a schema and a view.
    static std::string statementFor(std::int64_t version, const std::string& schemaLiteral,
                                    const std::string& viewLiteral);
    // The view's query text as stored: line breaks normalised by the caller, cut before its last semicolon.
    static std::string definitionOf(const std::string& text);

    std::int32_t fetchObjectDDL(CMBase* object, std::string& ddl, bool flag) override {
        return _fetchObjectDDL(object, ddl, flag);
    }
    std::int32_t fetchObjects(CMBase* container, int scope, int detail) override;
    void _assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset, CMDatasetRow* row) override;
    void _obtainFetchSQLs(CMBase* object, int scope, int detail, std::vector<std::string>& statements) override;
};
