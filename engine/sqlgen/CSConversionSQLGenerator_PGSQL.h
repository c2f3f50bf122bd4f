// The DDL generator of PostgreSQL encoding conversions: CREATE [DEFAULT] CONVERSION, owner and comment of an
// edit, rename, drop, and one DROP for a list.
#pragma once

#include <vector>

#include "engine/sqlgen/CSSQLGenerator.h"

class CSConversionSQLGenerator_PGSQL final : public CSSQLGenerator {
public:
    CSConversionSQLGenerator_PGSQL(ICSAppFactory* appFactory, CMSQLGenParam* param);

    // DEFAULT follows from the set alone: only a default conversion has its flag's id there.
    void obtainCreateSQLs(CMBase* object, CMBase* holder, const CSPropertySet& properties,
                          const CSNestedResults& nested, CMSQLs& output) override;
    void obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                         const CSNestedResults& nested, CMSQLs& output) override;
    void obtainRenameSQL(CMBase* object, CMSQLs& output) override;
    void obtainDropSQL(CMBase* object, CMSQLs& output) override;
    void obtainDropSQLs(const std::vector<CMBase*>& objects, CMSQLs& output) override;
};
