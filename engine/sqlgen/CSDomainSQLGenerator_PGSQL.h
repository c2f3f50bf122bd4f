// The DDL generator of PostgreSQL domains: CREATE DOMAIN with its checks, the ALTER DOMAIN actions of an edit, and
// the rename and drop statements the type generators share.
#pragma once

#include "engine/sqlgen/CSTypeSQLGenerator_PGSQL.h"

class CMDomain_PGSQL;

class CSDomainSQLGenerator_PGSQL final : public CSTypeStatementsSQLGenerator_PGSQL {
public:
    CSDomainSQLGenerator_PGSQL(ICSAppFactory* appFactory, CMSQLGenParam* param);

    // The check clauses come from the check generator, under the checks' id of the nested results.
    void obtainCreateSQLs(CMBase* object, CMBase* holder, const CSPropertySet& properties,
                          const CSNestedResults& nested, CMSQLs& output) override;
    void obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                         const CSNestedResults& nested, CMSQLs& output) override;

private:
    // The base type as CREATE DOMAIN writes it: a built-in type in the catalog's own spelling with its length and
    // scale, any other type schema-qualified and quoted.
    std::string baseTypeText(const CMDomain_PGSQL& domain, const CSPropertySet& properties) const;
};
