// The generators of PostgreSQL aggregates: CREATE AGGREGATE in the form the server version reads (BASETYPE, the
// argument list, the ORDER BY form of ordered-set aggregates), owner, comment, rename and drop by the aggregate's
// signature; and the text of one argument, which the aggregate generator collects from the nested results.
#pragma once

#include <string>

#include "engine/sqlgen/CSSQLGenerator.h"

class CMAggregate_PGSQL;
class CMAggregateInputType_PGSQL;

class CSAggregateSQLGenerator_PGSQL final : public CSSQLGenerator {
public:
    using CSSQLGenerator::CSSQLGenerator;

    void obtainCreateSQLs(CMBase* object, CMBase* holder, const CSPropertySet& properties,
                          const CSNestedResults& nested, CMSQLs& output) override;
    // Owner and comment only.
    void obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                         const CSNestedResults& nested, CMSQLs& output) override;
    void obtainRenameSQL(CMBase* object, CMSQLs& output) override;
    void obtainDropSQL(CMBase* object, CMSQLs& output) override;

private:
    // The qualified name and the argument types in parentheses ("*" for an aggregate without arguments).
    std::string signature(const CMAggregate_PGSQL& aggregate, const std::string& name) const;
    // A support function: qualified when its schema id is in the set and the schema is not empty.
    std::string function(const std::string& schema, const std::string& name, bool withSchema) const;
};

class CSAggregateInputTypeSQLGenerator_PGSQL final : public CSNestedSQLGenerator {
public:
    using CSNestedSQLGenerator::CSNestedSQLGenerator;

    // The argument's text: mode word, quoted argument name, type.
    void obtainDefinitionSQL(CMBase* object, CMBase* target, const CSPropertySet& properties,
                             const CSNestedResults& nested, CMSQLs& output) override;
    void obtainAddSQL(CMBase*, CMBase*, const CSPropertySet&, const CSNestedResults&, CMSQLs&) override {}
    void obtainAlterSQLs(CMBase*, CMBase*, const CSPropertySet&, const CSNestedResults&, CMSQLs&) override {}
    void obtainRenameSQL(CMBase*, CMBase*, const CSPropertySet&, const CSNestedResults&, CMSQLs&) override {}
    void obtainDropSQL(CMBase*, CMSQLs&) override {}
};
