// Reads PostgreSQL domains with their check constraints: a schema's domain list, every domain of a database filed
// under its loaded schemas, or one domain again. A domain with several checks comes as one row per check.
#pragma once

#include <optional>

#include "engine/fetchers/CSObjectFetcher_PGSQL.h"

class CSDomainFetcher_PGSQL : public CSObjectFetcher_PGSQL {
public:
    using CSObjectFetcher_PGSQL::CSObjectFetcher_PGSQL;
    static ICSObjectFetcher* make(ICSAppFactory* appFactory, CMContext* context) {
        return new CSDomainFetcher_PGSQL(appFactory, context);
    }

    // The statement for the version; the literals (quoted, or empty for no filter) narrow it to a schema and a
    // domain. Empty below 7.3.
    static std::string statementFor(std::int64_t version, int detail, const std::string& schemaLiteral,
                                    const std::string& domainLiteral);
    // Length (or precision) and scale of a built-in base type, by its name as the domain shows it, from the type
    // modifier that servers before 8.0 give; what a type has not stays empty.
    struct LengthAndScale {
        std::optional<std::int32_t> length;
        std::optional<std::int32_t> scale;
    };
    static LengthAndScale lengthAndScaleOf(const std::string& type, std::int32_t typmod);
    // The expression of a check definition: "CHECK (" ... ")" unwrapped, a trailing " NOT VALID" dropped first;
    // any other text whole.
    static std::string checkExpressionOf(const std::string& definition);

    std::int32_t fetchObjectDDL(CMBase* object, std::string& ddl, bool flag) override {
        return _fetchObjectDDL(object, ddl, flag);
    }
    std::int32_t fetchObjects(CMBase* container, int scope, int detail) override;
    void _assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset, CMDatasetRow* row) override;
    // Empties the domain's check list before its rows are read.
    void _clearObjectBeforeAssign(ICSPropertyAccessor* accessor, int detail, ICSDataset* dataset) override;
    void _obtainFetchSQLs(CMBase* object, int scope, int detail, std::vector<std::string>& statements) override;
    // Fills one check from the check columns of a row.
    virtual void _assignDatasetRowToCheck(ICSPropertyAccessor* accessor, ICSDataset* dataset, CMDatasetRow* row);
};
