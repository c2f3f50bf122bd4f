// Reads PostgreSQL rewrite rules from pg_rewrite (the rules that implement views excepted): the rules of a table or
// view, every rule of a schema filed under its tables and views, or one rule again.
#pragma once

#include "engine/fetchers/CSObjectFetcher_PGSQL.h"

class CSRuleFetcher_PGSQL final : public CSObjectFetcher_PGSQL {
public:
    using CSObjectFetcher_PGSQL::CSObjectFetcher_PGSQL;
    static ICSObjectFetcher* make(ICSAppFactory* appFactory, CMContext* context) {
        return new CSRuleFetcher_PGSQL(appFactory, context);
    }

    // The statement for the version; each literal (quoted, or empty for no filter) narrows it.
    static std::string statementFor(std::int64_t version, const std::string& schemaLiteral,
                                    const std::string& relationLiteral, const std::string& ruleLiteral);
    // The WHERE condition and the action of a rule definition, in the definition's own letter case.
    static std::string conditionOf(const std::string& definition);
    static std::string actionOf(const std::string& definition);

    std::int32_t fetchObjectDDL(CMBase*, std::string&, bool) override { return 0; }
    std::int32_t fetchObjects(CMBase* container, int scope, int detail) override;
    void _assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset, CMDatasetRow* row) override;
    void _obtainFetchSQLs(CMBase* object, int scope, int detail, std::vector<std::string>& statements) override;
};
