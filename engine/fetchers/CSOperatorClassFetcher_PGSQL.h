// Reads PostgreSQL operator classes: a schema's list, every class of a database filed under its loaded schemas, or
// one class again with its operators and support functions, whose operand and argument types are spelt from the
// types of the database.
#pragma once

#include "engine/fetchers/CSObjectFetcher_PGSQL.h"
#include "engine/fetchers/CSTypeNames_PGSQL.h"

class ICSSQLHelper;

class CSOperatorClassFetcher_PGSQL : public CSObjectFetcher_PGSQL {
public:
    using CSObjectFetcher_PGSQL::CSObjectFetcher_PGSQL;
    static ICSObjectFetcher* make(ICSAppFactory* appFactory, CMContext* context) {
        return new CSOperatorClassFetcher_PGSQL(appFactory, context);
    }

    // What narrows the statements: the quoted schema literal (empty: every schema) and, for one class, its quoted
    // name literal, its object id and its index method's name.
    struct Filter {
        std::string schemaLiteral;
        std::string classLiteral;
        std::uint32_t classOid = 0;
        std::string method;
    };
    // The class statement, then for one class the operator and the support-function statements. Empty below 7.3.
    static std::vector<std::string> statementsFor(std::int64_t version, int detail, const Filter& filter);

    std::int32_t fetchObjectDDL(CMBase* object, std::string& ddl, bool flag) override {
        return _fetchObjectDDL(object, ddl, flag);
    }
    std::int32_t fetchObjects(CMBase* container, int scope, int detail) override;
    void _assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset, CMDatasetRow* row) override;
    // Empties both member lists.
    void _clearObjectBeforeAssign(ICSPropertyAccessor* accessor, int detail, ICSDataset* dataset) override;
    void _obtainFetchSQLs(CMBase* object, int scope, int detail, std::vector<std::string>& statements) override;

    // An operand of an operator by its type's OID as a signed number: "NONE" for 0, the bare name of a built-in
    // type ("SET" quoted), else (a negative OID or one above the last system OID) the quoted schema and name.
    static std::string operandText(ICSSQLHelper& helper, std::int32_t oid, const std::string& schema,
                                   const std::string& type, std::int32_t lastSystemOID);

private:
    CSTypeNames m_typeMap;
};
