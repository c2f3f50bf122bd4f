// The nested generator of a table's exclusion constraints: the EXCLUDE clause of CREATE TABLE, and the ADD, RENAME
// and DROP CONSTRAINT clauses; a changed constraint only has its comment written. The elements come from the
// nested entry of the element list. A buffering value PostgreSQL does not know refuses the constraint.
#pragma once

#include <optional>
#include <string>

#include "engine/sqlgen/CSSQLGenerator.h"

class CMExclude_PGSQL;

class CSExcludeSQLGenerator_PGSQL final : public CSNestedSQLGenerator {
public:
    CSExcludeSQLGenerator_PGSQL(ICSAppFactory* appFactory, CMSQLGenParam* param);

    void obtainDefinitionSQL(CMBase* object, CMBase* target, const CSPropertySet& properties,
                             const CSNestedResults& nested, CMSQLs& output) override;
    void obtainAddSQL(CMBase* object, CMBase* target, const CSPropertySet& properties, const CSNestedResults& nested,
                      CMSQLs& output) override;
    void obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                         const CSNestedResults& nested, CMSQLs& output) override;
    void obtainRenameSQL(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                         const CSNestedResults& nested, CMSQLs& output) override;
    void obtainDropSQL(CMBase* object, CMSQLs& output) override;

    // The clause, at least "EXCLUDE"; nothing, with a refusal, for an unknown buffering value.
    std::optional<std::string> buildExcludeDefinition(const CMExclude_PGSQL& exclude, const CSPropertySet& properties,
                                                      const CSNestedResults& nested);

private:
    bool namesConstraints() const;
};
