// The DDL generator of PostgreSQL operator classes: CREATE OPERATOR CLASS with the member clauses the member
// generators wrote and the storage type, the owner and comment of an edit, rename and drop; every statement after
// CREATE names the index method.
#pragma once

#include <string>

#include "engine/sqlgen/CSSQLGenerator.h"

class CMOperatorClass_PGSQL;

class CSOperatorClassSQLGenerator_PGSQL final : public CSSQLGenerator {
public:
    CSOperatorClassSQLGenerator_PGSQL(ICSAppFactory* appFactory, CMSQLGenParam* param);

    void obtainCreateSQLs(CMBase* object, CMBase* holder, const CSPropertySet& properties,
                          const CSNestedResults& nested, CMSQLs& output) override;
    void obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                         const CSNestedResults& nested, CMSQLs& output) override;
    void obtainRenameSQL(CMBase* object, CMSQLs& output) override;
    void obtainDropSQL(CMBase* object, CMSQLs& output) override;

private:
    // The qualified name, " USING " and the index method.
    std::string target(const CMOperatorClass_PGSQL& opclass, const std::string& name) const;
};
