// The nested generator of one attribute of a composite type: its definition inside CREATE TYPE … AS (…) and the
// ADD, ALTER … TYPE, RENAME and DROP ATTRIBUTE actions of an ALTER TYPE, without the ALTER TYPE head.
#pragma once

#include <string>

#include "engine/sqlgen/CSSQLGenerator.h"

class CMTypeCompositeMember_PGSQL;

class CSTypeCompositeMemberSQLGenerator_PGSQL final : public CSNestedSQLGenerator {
public:
    CSTypeCompositeMemberSQLGenerator_PGSQL(ICSAppFactory* appFactory, std::int64_t serverVersion);

    void obtainDefinitionSQL(CMBase* object, CMBase* target, const CSPropertySet& properties,
                             const CSNestedResults& nested, CMSQLs& output) override;
    void obtainAddSQL(CMBase* object, CMBase* target, const CSPropertySet& properties, const CSNestedResults& nested,
                      CMSQLs& output) override;
    void obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                         const CSNestedResults& nested, CMSQLs& output) override;
    // RENAME ATTRIBUTE, then ALTER ATTRIBUTE … TYPE when anything besides the name changed.
    void obtainRenameSQL(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                         const CSNestedResults& nested, CMSQLs& output) override;
    void obtainDropSQL(CMBase* object, CMSQLs& output) override;

    // The type part after the name, led by the separator (" " or " TYPE "); empty for an empty set.
    std::string attributeTypeText(const CMTypeCompositeMember_PGSQL& member, const CSPropertySet& properties,
                                  const char* separator) const;
};
