// The nested generator of a check constraint of a table or domain: its clause in CREATE, ADD, RENAME and DROP
// CONSTRAINT, and the comment. The expression is not altered in place.
#pragma once

#include <string>

#include "engine/sqlgen/CSSQLGenerator.h"

class CMCheck_PGSQL;

class CSCheckSQLGenerator_PGSQL final : public CSNestedSQLGenerator {
public:
    CSCheckSQLGenerator_PGSQL(ICSAppFactory* appFactory, CMSQLGenParam* param);

    void obtainDefinitionSQL(CMBase* object, CMBase* target, const CSPropertySet& properties,
                             const CSNestedResults& nested, CMSQLs& output) override;
    void obtainAddSQL(CMBase* object, CMBase* target, const CSPropertySet& properties, const CSNestedResults& nested,
                      CMSQLs& output) override;
    void obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                         const CSNestedResults& nested, CMSQLs& output) override;
    // The RENAME CONSTRAINT clause, then the other changes (a comment changed with the name is kept).
    void obtainRenameSQL(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                         const CSNestedResults& nested, CMSQLs& output) override;
    void obtainDropSQL(CMBase* object, CMSQLs& output) override;

private:
    // "CHECK (…)" and " NO INHERIT"; empty without the expression, since a check cannot be written without one.
    std::string checkBody(const CMCheck_PGSQL& check, const CSPropertySet& properties) const;
};
