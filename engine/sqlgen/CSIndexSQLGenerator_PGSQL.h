// The generator of PostgreSQL indexes: CREATE INDEX with its columns, method, storage parameters, tablespace and
// predicate; ALTER INDEX for tablespace and storage parameters; clustering the table on the index; RENAME and DROP.
// The storage parameters written as words (buffering, fastupdate) must be values PostgreSQL knows, or the index is
// refused.
#pragma once

#include <string>

#include "engine/sqlgen/CSSQLGenerator.h"

class CMIndex_PGSQL;

class CSIndexSQLGenerator_PGSQL final : public CSSQLGenerator {
public:
    CSIndexSQLGenerator_PGSQL(ICSAppFactory* appFactory, CMSQLGenParam* param);

    // One CREATE INDEX into the create list; the column lines are the create list of the nested entry 20.
    void obtainCreateSQLs(CMBase* object, CMBase* holder, const CSPropertySet& properties,
                          const CSNestedResults& nested, CMSQLs& output) override;
    // SET TABLESPACE, SET (...), RESET (...) and CLUSTER ON into the alter list, SET WITHOUT CLUSTER into the create
    // list (so that it runs before another index of the table is clustered), and the comment. A change of the
    // columns is not written here.
    void obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                         const CSNestedResults& nested, CMSQLs& output) override;
    // Into the create list, so that the alterations that follow address the new name.
    void obtainRenameSQL(CMBase* object, CMSQLs& output) override;
    void obtainDropSQL(CMBase* object, CMSQLs& output) override;
    // One DROP INDEX naming every index.
    void obtainDropSQLs(const std::vector<CMBase*>& objects, CMSQLs& output) override;

    // "FILLFACTOR = n, BUFFERING = w, ..." for the parameters in the set that have a value.
    std::string buildIndexStorageParameters(const CMIndex_PGSQL& index, const CSPropertySet& properties) const;
    // "FILLFACTOR, ..." for the parameters in the set that are not set.
    std::string buildIndexResetParameters(const CMIndex_PGSQL& index, const CSPropertySet& properties) const;

private:
    // False, with a refusal, when a word parameter in the set holds no value PostgreSQL knows.
    bool checkStorageWords(const CMIndex_PGSQL& index, const CSPropertySet& properties);
    std::string qualifiedName(const CMIndex_PGSQL& index) const;
};
