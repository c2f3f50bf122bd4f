// Reads the constraints of PostgreSQL tables into the model: primary keys, foreign keys with their referenced
// columns, uniques, checks and exclusion constraints with their elements, for one table or every table of a schema.
#pragma once

#include <string>
#include <vector>

#include "engine/fetchers/CSIndexCatalog_PGSQL.h"
#include "engine/fetchers/CSObjectFetcher_PGSQL.h"

class CSTableConstraintFetcher_PGSQL final : public CSObjectFetcher_PGSQL {
public:
    using CSObjectFetcher_PGSQL::CSObjectFetcher_PGSQL;
    static ICSObjectFetcher* make(ICSAppFactory* appFactory, CMContext* context) {
        return new CSTableConstraintFetcher_PGSQL(appFactory, context);
    }

    // The statements: every constraint, the referenced columns of the foreign keys and, from 9.0, the indexes behind
    // exclusion constraints. `tableLiteral` (quoted) restricts them to one table; empty, to the schema.
    static std::vector<std::string> statementsFor(std::int64_t version, const std::string& schemaLiteral,
                                                  const std::string& tableLiteral);
    // The texts of the columns of the indexes behind exclusion constraints (from 9.0).
    static std::string elementTextsStatementFor(std::int64_t version, const std::string& schemaLiteral,
                                                const std::string& tableLiteral);

    std::int32_t fetchObjectDDL(CMBase*, std::string&, bool) override { return 0; }
    std::int32_t fetchObjects(CMBase* container, int scope, int detail) override;
    void _assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset, CMDatasetRow* row) override;
    void _clearObjectBeforeAssign(ICSPropertyAccessor* accessor, int detail, ICSDataset* dataset) override;
    void _obtainFetchSQLs(CMBase* container, int scope, int detail, std::vector<std::string>& statements) override;

private:
    void _literals(CMBase* container, std::string& schemaLiteral, std::string& tableLiteral);
    void _assignKeyRow(ICSPropertyAccessor* accessor, ICSDataset* dataset, CMDatasetRow* row);
    void _assignForeignKeyRow(ICSPropertyAccessor* accessor, ICSDataset* dataset, CMDatasetRow* row);
    void _assignCheckRow(ICSPropertyAccessor* accessor, ICSDataset* dataset, CMDatasetRow* row);
    void _assignExcludeRow(ICSPropertyAccessor* accessor, ICSDataset* dataset, CMDatasetRow* row);
    void _assignExcludeElements(ICSPropertyAccessor* accessor, ICSDataset* dataset, CMDatasetRow* row);
    // The names of the key's columns from the "conkey" column, through the fields of the constraint's table.
    void _assignKeyColumns(ICSPropertyAccessor* accessor, std::int32_t listId, ICSDataset* dataset, CMDatasetRow* row);

    // Operator-class and operator oid -> (name, schema).
    CSOidNames m_operatorClassNames;
    CSOidNames m_operatorNames;
    CSIndexColumnTexts m_elementTexts;
};
