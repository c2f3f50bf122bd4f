// The sequence generator: CREATE SEQUENCE with its options and the setval call that places its current value,
// ALTER SEQUENCE with the changed options and the owning column, owner, comment, rename and DROP SEQUENCE (one
// statement for a list).
#pragma once

#include "engine/sqlgen/CSSQLGenerator.h"

class CMSequence_PGSQL;

class CSSequenceSQLGenerator_PGSQL final : public CSSQLGenerator {
public:
    CSSequenceSQLGenerator_PGSQL(ICSAppFactory* appFactory, CMSQLGenParam* param);

    void obtainCreateSQLs(CMBase* object, CMBase* holder, const CSPropertySet& properties,
                          const CSNestedResults& nested, CMSQLs& output) override;
    void obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                         const CSNestedResults& nested, CMSQLs& output) override;
    void obtainRenameSQL(CMBase* object, CMSQLs& output) override;
    void obtainDropSQL(CMBase* object, CMSQLs& output) override;
    void obtainDropSQLs(const std::vector<CMBase*>& objects, CMSQLs& output) override;

private:
    // The option lines of the set, each led by a line feed, in the form of CREATE or of ALTER.
    static std::string optionLines(const CMSequence_PGSQL& sequence, const CSPropertySet& properties, bool create);
    // SELECT setval of the qualified name with the current value; is_called as the sequence says.
    std::string setValue(const CMSequence_PGSQL& sequence, const std::string& qualifiedName) const;
};
