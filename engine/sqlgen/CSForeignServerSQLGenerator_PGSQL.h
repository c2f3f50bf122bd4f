// The generators of foreign servers: CREATE, ALTER and DROP SERVER, and the nested generator of one OPTIONS entry,
// whose clauses the server gathers into its OPTIONS list.
#pragma once

#include "engine/sqlgen/CSSQLGenerator.h"

class CSForeignServerSQLGenerator_PGSQL final : public CSSQLGenerator {
public:
    CSForeignServerSQLGenerator_PGSQL(ICSAppFactory* appFactory, std::int64_t serverVersion);

    // CREATE SERVER with its type, version, wrapper and options.
    void obtainCreateSQLs(CMBase* object, CMBase* holder, const CSPropertySet& properties,
                          const CSNestedResults& nested, CMSQLs& output) override;
    // Version and option changes, owner and comment; the rename comes only from obtainRenameSQL.
    void obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                         const CSNestedResults& nested, CMSQLs& output) override;
    void obtainRenameSQL(CMBase* object, CMSQLs& output) override;
    // DROP SERVER IF EXISTS.
    void obtainDropSQL(CMBase* object, CMSQLs& output) override;
};

class CSForeignServerOptionSQLGenerator_PGSQL final : public CSNestedSQLGenerator {
public:
    CSForeignServerOptionSQLGenerator_PGSQL(ICSAppFactory* appFactory, std::int64_t serverVersion);

    // The quoted name and the value literal, into the create list.
    void obtainDefinitionSQL(CMBase* object, CMBase* target, const CSPropertySet& properties,
                             const CSNestedResults& nested, CMSQLs& output) override;
    // ADD and the option, into the create list.
    void obtainAddSQL(CMBase* object, CMBase* target, const CSPropertySet& properties, const CSNestedResults& nested,
                      CMSQLs& output) override;
    // SET and the option with its new value, into the create list.
    void obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                         const CSNestedResults& nested, CMSQLs& output) override;
    void obtainRenameSQL(CMBase*, CMBase*, const CSPropertySet&, const CSNestedResults&, CMSQLs&) override {}
    // DROP and the quoted name, into the drop list.
    void obtainDropSQL(CMBase* object, CMSQLs& output) override;

private:
    void writeOption(CMBase* object, const std::string& keyword, CMSQLs& output) const;
};
