// The nested generator of a table's foreign keys: the constraint clause of CREATE TABLE, and the ADD, ALTER,
// RENAME and DROP CONSTRAINT clauses. Referential actions are written only when they are one of the five actions
// PostgreSQL knows; any other text refuses the key.
#pragma once

#include <string>

#include "engine/sqlgen/CSSQLGenerator.h"

class CMForeignKey_PGSQL;

class CSForeignKeySQLGenerator_PGSQL final : public CSNestedSQLGenerator {
public:
    CSForeignKeySQLGenerator_PGSQL(ICSAppFactory* appFactory, CMSQLGenParam* param);

    void obtainDefinitionSQL(CMBase* object, CMBase* target, const CSPropertySet& properties,
                             const CSNestedResults& nested, CMSQLs& output) override;
    // The target is the context whose schema replaces a reference to the key's own schema.
    void obtainAddSQL(CMBase* object, CMBase* target, const CSPropertySet& properties, const CSNestedResults& nested,
                      CMSQLs& output) override;
    void obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                         const CSNestedResults& nested, CMSQLs& output) override;
    void obtainRenameSQL(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                         const CSNestedResults& nested, CMSQLs& output) override;
    void obtainDropSQL(CMBase* object, CMSQLs& output) override;

    // The clause; empty when nothing is to be written, and empty with a refusal for an unknown action.
    std::string buildForeignKeyDefinition(const CMForeignKey_PGSQL& key, CMBase* context,
                                          const CSPropertySet& properties);

private:
    bool namesEqual(const std::string& a, const std::string& b) const;
};
