// Reads PostgreSQL sequences into their schema's sequence list, or one sequence again; at the detail levels above
// names each sequence's own relation is read as well for its current state.
#pragma once

#include "engine/fetchers/CSObjectFetcher_PGSQL.h"

class CSSequenceFetcher_PGSQL final : public CSObjectFetcher_PGSQL {
public:
    using CSObjectFetcher_PGSQL::CSObjectFetcher_PGSQL;
    static ICSObjectFetcher* make(ICSAppFactory* appFactory, CMContext* context) {
        return new CSSequenceFetcher_PGSQL(appFactory, context);
    }

    // The catalog statement; the schema literal is required, the name literal (empty for the whole schema) narrows
    // it to one sequence.
    static std::string statementFor(std::int64_t version, int detail, const std::string& schemaLiteral,
                                    const std::string& nameLiteral);
    // The read of one sequence relation, named by its quoted schema and quoted name.
    static std::string stateStatementFor(std::int64_t version, const std::string& quotedSchema,
                                         const std::string& quotedName);

    std::int32_t fetchObjectDDL(CMBase* object, std::string& text, bool flag) override {
        return _fetchObjectDDL(object, text, flag);
    }
    std::int32_t fetchObjects(CMBase* container, int scope, int detail) override;
    void _assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset, CMDatasetRow* row) override;
    void _obtainFetchSQLs(CMBase* object, int scope, int detail, std::vector<std::string>& statements) override;

    // Reads the sequence's own relation into it; the statement's code.
    std::int32_t _fetch_MoreInfo_for_Object(CMBase* sequence);
};
