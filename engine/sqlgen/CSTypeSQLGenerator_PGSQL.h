// The DDL generators of PostgreSQL types: base, composite, enum, range and shell (pseudo) types. They share the
// RENAME, DROP and list DROP statements, which the domain generator takes over with its own keyword.
#pragma once

#include <string>
#include <vector>

#include "engine/sqlgen/CSSQLGenerator.h"

// The statements every type kind writes alike: "ALTER <kind> … RENAME TO …", "DROP <kind> …" and one DROP for a
// whole list. The schema prefix is that of the object's own nearest schema.
class CSTypeStatementsSQLGenerator_PGSQL : public CSSQLGenerator {
public:
    CSTypeStatementsSQLGenerator_PGSQL(ICSAppFactory* appFactory, CMSQLGenParam* param, const char* keyword);

    void obtainRenameSQL(CMBase* object, CMSQLs& output) override;
    void obtainDropSQL(CMBase* object, CMSQLs& output) override;
    // One DROP naming every object of the list; nothing for an empty list.
    void obtainDropSQLs(const std::vector<CMBase*>& objects, CMSQLs& output) override;

protected:
    // The quoted schema and "." of the object's nearest schema; empty without one.
    std::string ownSchemaPrefix(const CMBase* object) const;
    // "<schema>.<name> OWNER TO <owner>" under "ALTER <kind> ", the schema taken from the given object.
    void writeOwner(const CMBase* schemaSource, const std::string& name, const std::string& owner,
                    CMSQLs& output) const;

    const char* m_keyword;
};

class CSTypeBaseSQLGenerator_PGSQL : public CSTypeStatementsSQLGenerator_PGSQL {
public:
    CSTypeBaseSQLGenerator_PGSQL(ICSAppFactory* appFactory, CMSQLGenParam* param);

    void obtainCreateSQLs(CMBase* object, CMBase* holder, const CSPropertySet& properties,
                          const CSNestedResults& nested, CMSQLs& output) override;
    // OWNER TO and the comment; a changed name is the rename's work.
    void obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                         const CSNestedResults& nested, CMSQLs& output) override;
};

// CREATE TYPE … AS (…) from the attribute clauses the attribute generator wrote under the members' id.
class CSTypeCompositeSQLGenerator_PGSQL final : public CSTypeBaseSQLGenerator_PGSQL {
public:
    using CSTypeBaseSQLGenerator_PGSQL::CSTypeBaseSQLGenerator_PGSQL;

    void obtainCreateSQLs(CMBase* object, CMBase* holder, const CSPropertySet& properties,
                          const CSNestedResults& nested, CMSQLs& output) override;
    // Attribute drops, additions and type changes in one ALTER TYPE; each attribute rename in its own, ahead of it.
    void obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                         const CSNestedResults& nested, CMSQLs& output) override;
};

// CREATE TYPE … AS ENUM (…) and ADD VALUE for each label the edited list gained.
class CSTypeEnumSQLGenerator_PGSQL final : public CSTypeBaseSQLGenerator_PGSQL {
public:
    using CSTypeBaseSQLGenerator_PGSQL::CSTypeBaseSQLGenerator_PGSQL;

    void obtainCreateSQLs(CMBase* object, CMBase* holder, const CSPropertySet& properties,
                          const CSNestedResults& nested, CMSQLs& output) override;
    void obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                         const CSNestedResults& nested, CMSQLs& output) override;
};

// CREATE TYPE … AS RANGE (…).
class CSTypeRangeSQLGenerator_PGSQL final : public CSTypeBaseSQLGenerator_PGSQL {
public:
    using CSTypeBaseSQLGenerator_PGSQL::CSTypeBaseSQLGenerator_PGSQL;

    void obtainCreateSQLs(CMBase* object, CMBase* holder, const CSPropertySet& properties,
                          const CSNestedResults& nested, CMSQLs& output) override;
};

// A shell type: CREATE TYPE with the name alone; its ALTER writes the owner only.
class CSTypePseudoSQLGenerator_PGSQL final : public CSTypeBaseSQLGenerator_PGSQL {
public:
    using CSTypeBaseSQLGenerator_PGSQL::CSTypeBaseSQLGenerator_PGSQL;

    void obtainCreateSQLs(CMBase* object, CMBase* holder, const CSPropertySet& properties,
                          const CSNestedResults& nested, CMSQLs& output) override;
    void obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                         const CSNestedResults& nested, CMSQLs& output) override;
};
