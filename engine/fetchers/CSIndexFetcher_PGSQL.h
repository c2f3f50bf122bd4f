// Reads the plain indexes of PostgreSQL tables and materialized views, with their columns, into the model. Indexes
// that back a primary key, unique or exclusion constraint belong to the constraint fetcher and are left out.
#pragma once

#include <string>
#include <vector>

#include "engine/fetchers/CSIndexCatalog_PGSQL.h"
#include "engine/fetchers/CSObjectFetcher_PGSQL.h"

class CSIndexFetcher_PGSQL final : public CSObjectFetcher_PGSQL {
public:
    using CSObjectFetcher_PGSQL::CSObjectFetcher_PGSQL;
    static ICSObjectFetcher* make(ICSAppFactory* appFactory, CMContext* context) {
        return new CSIndexFetcher_PGSQL(appFactory, context);
    }

    // The indexes of one container: `containerType` 226 (one index, `nameLiteral` its name), 266 or 477/479 (the
    // indexes of that relation, `nameLiteral` its name) or 406 (every index of the schema). The literals are quoted.
    static std::string statementFor(std::int64_t version, int detail, std::int32_t containerType,
                                    const std::string& schemaLiteral, const std::string& nameLiteral);
    // The texts of the columns of the same indexes.
    static std::string columnTextsStatementFor(std::int64_t version, std::int32_t containerType,
                                               const std::string& schemaLiteral, const std::string& nameLiteral);

    std::int32_t fetchObjectDDL(CMBase* object, std::string& ddl, bool flag) override;
    std::int32_t fetchObjects(CMBase* container, int scope, int detail) override;
    void _assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset, CMDatasetRow* row) override;
    void _clearObjectBeforeAssign(ICSPropertyAccessor* accessor, int detail, ICSDataset* dataset) override;
    void _obtainFetchSQLs(CMBase* container, int scope, int detail, std::vector<std::string>& statements) override;

private:
    // The help the rows need, read on the fetch connection before any row is assigned; the first failing code.
    std::int32_t _fetchHelp(CMBase* container, int detail);
    void _literals(CMBase* container, std::string& schemaLiteral, std::string& nameLiteral);
    void _assignColumns(ICSPropertyAccessor* index, ICSDataset* dataset, CMDatasetRow* row);

    CSOidNames m_collationNames;
    CSOidNames m_operatorClassNames;
    CSIndexColumnTexts m_columnTexts;
    std::int32_t m_blockSize = 0;
};
