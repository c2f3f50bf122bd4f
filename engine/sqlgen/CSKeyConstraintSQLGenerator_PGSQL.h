// The nested generators of a table's primary key and unique constraints: the constraint clause of CREATE TABLE,
// ADD, RENAME and DROP CONSTRAINT, and the comment. Key columns, fill factor, tablespace and deferral are not
// altered in place.
#pragma once

#include <string>

#include "engine/sqlgen/CSSQLGenerator.h"

class CMKeyConstraint_PGSQL;

class CSKeyConstraintSQLGenerator_PGSQL : public CSNestedSQLGenerator {
public:
    void obtainDefinitionSQL(CMBase* object, CMBase* target, const CSPropertySet& properties,
                             const CSNestedResults& nested, CMSQLs& output) override;
    void obtainAddSQL(CMBase* object, CMBase* target, const CSPropertySet& properties, const CSNestedResults& nested,
                      CMSQLs& output) override;
    void obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                         const CSNestedResults& nested, CMSQLs& output) override;
    void obtainRenameSQL(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                         const CSNestedResults& nested, CMSQLs& output) override;
    void obtainDropSQL(CMBase* object, CMSQLs& output) override;

    std::string buildKeyConstraintClause(const CMKeyConstraint_PGSQL& key, const CSPropertySet& properties) const;

protected:
    CSKeyConstraintSQLGenerator_PGSQL(ICSAppFactory* appFactory, CMSQLGenParam* param, std::int32_t objectType,
                                      const char* keyword, bool commentNeedsNames);

private:
    // The object when it is of this generator's kind, else null.
    CMKeyConstraint_PGSQL* ownKind(CMBase* object) const;

    std::int32_t m_objectType;
    const char* m_keyword;
    bool m_commentNeedsNames;
};

class CSPrimaryKeySQLGenerator_PGSQL final : public CSKeyConstraintSQLGenerator_PGSQL {
public:
    CSPrimaryKeySQLGenerator_PGSQL(ICSAppFactory* appFactory, CMSQLGenParam* param);
};

class CSUniqueSQLGenerator_PGSQL final : public CSKeyConstraintSQLGenerator_PGSQL {
public:
    CSUniqueSQLGenerator_PGSQL(ICSAppFactory* appFactory, CMSQLGenParam* param);
};
