// Reads the data types of a PostgreSQL schema (domains and the row types of relations aside) into its type list,
// or one type again; at the deepest level an enum's labels and a composite type's attributes come with it.
#pragma once

#include "engine/fetchers/CSObjectFetcher_PGSQL.h"

class CSTypeFetcher_PGSQL final : public CSObjectFetcher_PGSQL {
public:
    using CSObjectFetcher_PGSQL::CSObjectFetcher_PGSQL;
    static ICSObjectFetcher* make(ICSAppFactory* appFactory, CMContext* context) {
        return new CSTypeFetcher_PGSQL(appFactory, context);
    }

    // The type statement; the schema literal (empty: every schema) and the type literal narrow it.
    static std::string statementFor(std::int64_t version, int detail, const std::string& schemaLiteral,
                                    const std::string& typeLiteral);
    // The attributes of the composite type behind the relation id, and the labels of the enum type of the id.
    static std::string memberStatementFor(std::int64_t version, std::uint32_t relationId);
    static std::string labelStatementFor(std::int64_t version, std::uint32_t typeId);
    // The model's code of the type kind letter; 0 for a letter no type class stands for.
    static std::int32_t objectTypeOfKind(const std::string& kind);

    std::int32_t fetchObjectDDL(CMBase* object, std::string& text, bool flag) override {
        return _fetchObjectDDL(object, text, flag);
    }
    std::int32_t fetchObjects(CMBase* container, int scope, int detail) override;
    void _assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset, CMDatasetRow* row) override;
    void _obtainFetchSQLs(CMBase* object, int scope, int detail, std::vector<std::string>& statements) override;

    std::int32_t _fetchTypeList(CMBase* schema, int scope, int detail);

private:
    // Empties the enum's labels or the composite's attributes (deleting them) before they are read again.
    void _clearDetails(CMBase* type);
    void _assignMember(ICSPropertyAccessor* accessor, ICSDataset* dataset, CMDatasetRow* row);
};
