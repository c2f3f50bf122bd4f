// The generators of PostgreSQL functions and procedures: one writes CREATE OR REPLACE from the routine's separate
// properties, the other runs the complete definition text the user edits, dropping the old routine first when the
// new text could not replace it. Both write the same owner, rename and drop statements, addressed by the routine's
// argument-type signature.
#pragma once

#include <string>

#include "engine/sqlgen/CSSQLGenerator.h"

class CMFunction_PGSQL;

// What both routine generators share: the OWNER TO, RENAME TO and DROP statements.
class CSRoutineSQLGenerator_PGSQL : public CSSQLGenerator {
public:
    using CSSQLGenerator::CSSQLGenerator;

    void obtainRenameSQL(CMBase* object, CMSQLs& output) override;

protected:
    // "FUNCTION " or "PROCEDURE " by the routine's kind.
    static std::string routineKeyword(const CMFunction_PGSQL& routine);
    // The routine's signature argument list: modes except IN, quoted names, types.
    std::string signature(const CMFunction_PGSQL& routine) const;
    // ALTER ... OWNER TO, tag 2, into the alter list; the schema is the one the statement names the routine in.
    void writeOwner(const CMFunction_PGSQL& routine, const std::string& schema, CMSQLs& output) const;
    // DROP of the routine under the name it has on the server (the current one when that is empty), tag 4.
    std::string dropStatement(const CMFunction_PGSQL& routine) const;
};

// CREATE OR REPLACE of a routine from its properties; its DROP goes to the create list.
class CSFunctionSQLGenerator_PGSQL final : public CSRoutineSQLGenerator_PGSQL {
public:
    using CSRoutineSQLGenerator_PGSQL::CSRoutineSQLGenerator_PGSQL;

    void obtainCreateSQLs(CMBase* object, CMBase* holder, const CSPropertySet& properties,
                          const CSNestedResults& nested, CMSQLs& output) override;
    // Owner and comment only.
    void obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                         const CSNestedResults& nested, CMSQLs& output) override;
    void obtainDropSQL(CMBase* object, CMSQLs& output) override;

private:
    // The SET lines of the configuration settings; false (and the routine refused) for an entry without "=".
    bool appendSettings(const CMFunction_PGSQL& routine, std::string& statement);
};

// The routine's complete definition text, with the drop of the old routine when the new text changes its result
// type or renames a parameter; its DROP goes to the drop list.
class CSFunctionWithFullDefinitionSQLGenerator_PGSQL final : public CSRoutineSQLGenerator_PGSQL {
public:
    using CSRoutineSQLGenerator_PGSQL::CSRoutineSQLGenerator_PGSQL;

    void obtainCreateSQLs(CMBase* object, CMBase* holder, const CSPropertySet& properties,
                          const CSNestedResults& nested, CMSQLs& output) override;
    void obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                         const CSNestedResults& nested, CMSQLs& output) override;
    void obtainDropSQL(CMBase* object, CMSQLs& output) override;
};

// The result text of a routine definition's header (what follows RETURNS, blank runs collapsed); empty when the
// text does not parse.
std::string routineHeaderResultText(const std::string& definition);
