// Reads PostgreSQL aggregates into the aggregate lists of their schemas, or one aggregate again with its input
// types, its state, final, moving, combine and serial functions. Aggregates of one name are told apart by their
// argument types, spelt through a map of the database's types.
#pragma once

#include <string>
#include <vector>

#include "engine/fetchers/CSObjectFetcher_PGSQL.h"

class CMAggregateTypesMapping;
class ICSObjectFactory;

class CSAggregateFetcher_PGSQL : public CSObjectFetcher_PGSQL {
public:
    CSAggregateFetcher_PGSQL(ICSAppFactory* appFactory, CMContext* context);
    ~CSAggregateFetcher_PGSQL() override;
    static ICSObjectFetcher* make(ICSAppFactory* appFactory, CMContext* context) {
        return new CSAggregateFetcher_PGSQL(appFactory, context);
    }

    // The statement for a server version and detail level over one schema (a quoted literal); `oneAggregate`
    // holds the quoted name and the argument-type OID text of the aggregate a re-read selects, or nothing.
    static std::string statementFor(std::uint64_t version, int detail, const std::string& schemaLiteral,
                                    const std::string& nameLiteral = "", const std::string& typesLiteral = "");

    std::int32_t fetchObjectDDL(CMBase* object, std::string& ddl, bool flag) override {
        return _fetchObjectDDL(object, ddl, flag);
    }
    std::int32_t fetchObjects(CMBase* container, int scope, int detail) override;
    void _assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset, CMDatasetRow* row) override;
    void _obtainFetchSQLs(CMBase* object, int scope, int detail, std::vector<std::string>& statements) override;

    // The aggregate's argument type OIDs as pg_proc prints proargtypes: direct, then aggregated, one blank apart.
    std::string _obtainArgumentTypeOids(CMBase* aggregate);

private:
    std::string _rowKey(ICSDataset* dataset, CMDatasetRow* row);

    ICSObjectFactory* m_objectFactory;             // not owned
    CMAggregateTypesMapping* m_typeMap = nullptr;  // owned
};
