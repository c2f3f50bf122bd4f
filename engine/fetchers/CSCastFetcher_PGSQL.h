// Reads the casts of a PostgreSQL database, each with the signature of its cast function spelt from the types of
// the database, or one cast again.
#pragma once

#include <memory>

#include "engine/fetchers/CSObjectFetcher_PGSQL.h"
#include "engine/fetchers/CSTypeNames_PGSQL.h"

class CMFunction_PGSQL;
class ICSSQLHelper;

class CSCastFetcher_PGSQL : public CSObjectFetcher_PGSQL {
public:
    using CSObjectFetcher_PGSQL::CSObjectFetcher_PGSQL;
    static ICSObjectFetcher* make(ICSAppFactory* appFactory, CMContext* context) {
        return new CSCastFetcher_PGSQL(appFactory, context);
    }

    // The source and target type literals (quoted: source schema, source type, target schema, target type) narrow
    // the statement to one cast; empty ones leave it at every cast. Empty below 7.3.
    struct Filter {
        std::string sourceSchema, sourceType, targetSchema, targetType;
    };
    static std::string statementFor(std::int64_t version, int detail, const Filter& filter);

    // The parameter columns of a cast's function row, as array texts.
    struct FunctionColumns {
        std::string name, names, modes, allTypes, argumentTypes, defaults;
    };
    // A function of the name with the parameters the columns describe, types spelt from the map: by the modes
    // (IN, OUT, INOUT, VARIADIC; table columns make none) with all the types, or, without modes, one IN parameter
    // per argument type; the last input parameters take the defaults.
    static std::unique_ptr<CMFunction_PGSQL> signatureFunction(const FunctionColumns& columns, const CSTypeNames& typeMap,
                                                               std::uint32_t lastSystemOID, ICSSQLHelper& helper);

    std::int32_t fetchObjectDDL(CMBase* object, std::string& ddl, bool flag) override {
        return _fetchObjectDDL(object, ddl, flag);
    }
    std::int32_t fetchObjects(CMBase* container, int scope, int detail) override;
    void _assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset, CMDatasetRow* row) override;
    void _obtainFetchSQLs(CMBase* object, int scope, int detail, std::vector<std::string>& statements) override;

    const CSTypeNames& typeMap() const { return m_typeMap; }

private:
    // The quoted function name with its input argument types in parentheses, from the parameter columns of a row.
    std::string _functionSignature(ICSDataset* dataset, CMDatasetRow* row);

    CSTypeNames m_typeMap;
};
