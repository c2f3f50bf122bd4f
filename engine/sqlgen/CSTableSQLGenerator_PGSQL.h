// The generator of PostgreSQL tables (ordinary, foreign and partitioned): CREATE TABLE with the clauses the nested
// generators wrote for its columns and constraints, the ordered ALTER TABLE of an edit, RENAME and DROP.
#pragma once

#include <string>
#include <vector>

#include "engine/sqlgen/CSSQLGenerator.h"

class CMStringList;
class CMTable_PGSQL;

class CSTableSQLGenerator_PGSQL final : public CSSQLGenerator {
public:
    CSTableSQLGenerator_PGSQL(ICSAppFactory* appFactory, CMSQLGenParam* param);

    void obtainCreateSQLs(CMBase* object, CMBase* holder, const CSPropertySet& properties,
                          const CSNestedResults& nested, CMSQLs& output) override;
    // The old object is the stored table, or the new table's parent when called right after its CREATE.
    void obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                         const CSNestedResults& nested, CMSQLs& output) override;
    void obtainRenameSQL(CMBase* object, CMSQLs& output) override;
    void obtainDropSQL(CMBase* object, CMSQLs& output) override;
    // One DROP TABLE for the ordinary tables and one DROP FOREIGN TABLE for the foreign ones.
    void obtainDropSQLs(const std::vector<CMBase*>& objects, CMSQLs& output) override;

    // The quoted schema (the object's parent's name when the schema is empty) and the quoted name.
    std::string buildQualifiedName(const CMBase& object, const std::string& schemaName) const;
    // The clauses of one child list, each on a line of its own indented by two blanks; the list's comments move to
    // the output's comment list.
    static std::string collectNestedDefinitions(const CSNestedResults& nested, std::int32_t listId, CMSQLs& output);

    // Clause lists of one ALTER TABLE, filled from the nested entries by tag.
    struct AlterClauses {
        std::vector<std::string> renames;
        std::vector<std::string> constraintDrops;
        std::vector<std::string> fieldDrops;
        std::vector<std::string> fieldAdds;
        std::vector<std::string> fieldAlters;
        std::vector<std::string> constraintAdds;
        std::vector<std::string> constraintAlters;
        std::vector<std::string> tableClauses;
    };
    // Sorts the statements of one child list into the lists for renames, drops, adds and alters.
    static void sortNestedAlterStatements(const CSNestedResults& nested, std::int32_t listId, CMSQLs& output,
                                          std::vector<std::string>& renames, std::vector<std::string>& drops,
                                          std::vector<std::string>& adds, std::vector<std::string>& alters);

private:
    // The table when the object is one; null for any other kind.
    static CMTable_PGSQL* tableOf(CMBase* object);
    // "ALTER [FOREIGN] TABLE " or "DROP [FOREIGN] TABLE " by the table's kind.
    static std::string tableKeyword(const CMTable_PGSQL& table);
    // Refuses the table when a parent entry is not a (qualified) table name; true when every entry is one.
    bool checkInherits(const CMTable_PGSQL& table, const CMStringList& entries);
    void collectTableClauses(const CMTable_PGSQL& table, const CMTable_PGSQL* old, const CSPropertySet& changed,
                             const CSNestedResults& nested, CMSQLs& output, AlterClauses& clauses);
};
