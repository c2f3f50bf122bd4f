// The DDL generator of PostgreSQL operators: CREATE OPERATOR with its definition list, the owner and estimator
// changes, the comment and DROP OPERATOR. An operator is addressed by its name with its operand types; it has no
// rename of its own.
#pragma once

#include <string>

#include "engine/sqlgen/CSSQLGenerator.h"

class CMOperator_PGSQL;

class CSOperatorSQLGenerator_PGSQL final : public CSSQLGenerator {
public:
    CSOperatorSQLGenerator_PGSQL(ICSAppFactory* appFactory, CMSQLGenParam* param);

    void obtainCreateSQLs(CMBase* object, CMBase* holder, const CSPropertySet& properties,
                          const CSNestedResults& nested, CMSQLs& output) override;
    void obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                         const CSNestedResults& nested, CMSQLs& output) override;
    void obtainRenameSQL(CMBase* object, CMSQLs& output) override;
    void obtainDropSQL(CMBase* object, CMSQLs& output) override;

    // The schema-qualified operator with its operand types, "None" for a missing operand: "s.+(None,"s"."t")".
    std::string signature(const CMOperator_PGSQL& op) const;
};
