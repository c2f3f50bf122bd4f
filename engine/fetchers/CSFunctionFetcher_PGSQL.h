// Reads PostgreSQL functions and procedures into the function lists of their schemas: every function of a
// database at once, the functions of one schema, or one function again with all its properties, its parameters
// and its CREATE text. Overloads are told apart by their argument types, spelt through a map of the database's
// types.
#pragma once

#include <string>
#include <vector>

#include "engine/fetchers/CSObjectFetcher_PGSQL.h"
#include "engine/fetchers/CSTypeNames_PGSQL.h"

class CSFunctionFetcher_PGSQL : public CSObjectFetcher_PGSQL {
public:
    using CSObjectFetcher_PGSQL::CSObjectFetcher_PGSQL;
    static ICSObjectFetcher* make(ICSAppFactory* appFactory, CMContext* context) {
        return new CSFunctionFetcher_PGSQL(appFactory, context);
    }

    // What the statement is read for, and its filters (literals already quoted; empty or 0: no filter).
    struct Request {
        bool wholeCatalog = false;  // every function of the database, grouped by schema
        std::string schemaLiteral;
        std::string nameLiteral;
        std::uint32_t oid = 0;
    };
    // The statement for a server version and detail level; empty for a whole database above level 0.
    static std::string statementFor(std::uint64_t version, int detail, const Request& request);

    // Splits array text as the catalog prints it ({a,"b c"}) and the comma-separated list of default
    // expressions: parenthesised runs stay whole; in a brace array double-quoted elements are unescaped (and,
    // with keepQuotes, wrapped in double quotes again); in an expression list quoted literals and identifiers are
    // copied as they stand. Elements are trimmed.
    static std::vector<std::string> _splitArrayText(const std::string& text, bool keepQuotes);

    std::int32_t fetchObjectDDL(CMBase* object, std::string& ddl, bool flag) override {
        return _fetchObjectDDL(object, ddl, flag);
    }
    std::int32_t fetchObjects(CMBase* container, int scope, int detail) override;
    void _assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset, CMDatasetRow* row) override;
    void _obtainFetchSQLs(CMBase* object, int scope, int detail, std::vector<std::string>& statements) override;

private:
    // The function's name and the qualified types of the row's argument OIDs that the type map knows.
    std::string _rowKey(ICSDataset* dataset, CMDatasetRow* row);
    // The quoted schema and type name of an OID the type map holds; empty for any other.
    std::string _qualifiedTypeName(const std::string& oid);
    // Writes the CREATE statement generated from the filled function into its full definition.
    void _storeCreateText(ICSPropertyAccessor* accessor);

    CSTypeNames m_typeMap;
};
