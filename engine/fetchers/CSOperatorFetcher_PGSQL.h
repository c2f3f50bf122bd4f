// Reads PostgreSQL operators into the operator lists of their schemas: every operator of a database at once, the
// operators of one schema, or one operator again with its operand types, functions and related operators.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/fetchers/CSObjectFetcher_PGSQL.h"

class CSOperatorFetcher_PGSQL final : public CSObjectFetcher_PGSQL {
public:
    using CSObjectFetcher_PGSQL::CSObjectFetcher_PGSQL;
    static ICSObjectFetcher* make(ICSAppFactory* appFactory, CMContext* context) {
        return new CSOperatorFetcher_PGSQL(appFactory, context);
    }

    // One operator a re-read selects: quoted literals; an operand without a type is matched as missing.
    struct OperatorFilter {
        std::string nameLiteral;
        std::optional<std::pair<std::string, std::string>> left;   // (schema literal, type literal)
        std::optional<std::pair<std::string, std::string>> right;  // (schema literal, type literal)
    };
    // The statement for a server version and detail level; an empty schema literal reads the whole database.
    static std::string statementFor(std::uint64_t version, int detail, const std::string& schemaLiteral,
                                    const std::optional<OperatorFilter>& filter = std::nullopt);

    std::int32_t fetchObjectDDL(CMBase* object, std::string& ddl, bool flag) override {
        return _fetchObjectDDL(object, ddl, flag);
    }
    std::int32_t fetchObjects(CMBase* container, int scope, int detail) override;
    void _assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset, CMDatasetRow* row) override;
    void _obtainFetchSQLs(CMBase* object, int scope, int detail, std::vector<std::string>& statements) override;
};
