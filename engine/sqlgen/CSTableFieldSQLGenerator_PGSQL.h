// The nested generator of one table column: its clause in CREATE TABLE and its ADD, ALTER, RENAME and DROP COLUMN
// clauses, which the table generator joins into ALTER TABLE statements.
#pragma once

#include <string>

#include "engine/sqlgen/CSSQLGenerator.h"

class CMTableField_PGSQL;

class CSTableFieldSQLGenerator_PGSQL final : public CSNestedSQLGenerator {
public:
    CSTableFieldSQLGenerator_PGSQL(ICSAppFactory* appFactory, CMSQLGenParam* param);

    void obtainDefinitionSQL(CMBase* object, CMBase* target, const CSPropertySet& properties,
                             const CSNestedResults& nested, CMSQLs& output) override;
    void obtainAddSQL(CMBase* object, CMBase* target, const CSPropertySet& properties, const CSNestedResults& nested,
                      CMSQLs& output) override;
    void obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                         const CSNestedResults& nested, CMSQLs& output) override;
    void obtainRenameSQL(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                         const CSNestedResults& nested, CMSQLs& output) override;
    void obtainDropSQL(CMBase* object, CMSQLs& output) override;

    // The data type text: base type with length and scale, or the (qualified) user type, then "[]" per dimension.
    std::string buildFieldTypeText(const CMTableField_PGSQL& field, const CSPropertySet& properties) const;
    // " GENERATED … AS IDENTITY" and the parenthesised sequence options.
    std::string buildIdentityClause(const CMTableField_PGSQL& field, const CSPropertySet& properties) const;
    // The default text with a nextval on the column's own schema moved to the target schema (none when empty).
    std::string rewriteSequenceDefault(const CMTableField_PGSQL& field, const std::string& targetSchema) const;

private:
    // The definition with the quoted name after the prefix when the name is to be written; empty without a body.
    std::string columnClause(CMBase* object, CMBase* target, const CSPropertySet& properties,
                             const std::string& prefix) const;
    std::string buildFieldDefinitionBody(const CMTableField_PGSQL& field, CMBase* target,
                                         const CSPropertySet& properties) const;
    std::string collationText(const CMTableField_PGSQL& field, const CSPropertySet& properties) const;
};
