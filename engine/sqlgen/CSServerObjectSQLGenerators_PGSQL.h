// The generators of the objects that live under a server or a database rather than in a schema: schemas,
// databases, tablespaces, casts, procedural languages and groups. Their names are never schema-qualified.
#pragma once

#include "engine/sqlgen/CSSQLGenerator.h"

class CMGroup_PGSQL;

// CREATE SCHEMA with its owner; rename, owner and comment in ALTER; DROP SCHEMA, which never cascades.
class CSSchemaSQLGenerator_PGSQL final : public CSSQLGenerator {
public:
    CSSchemaSQLGenerator_PGSQL(ICSAppFactory* appFactory, CMSQLGenParam* param);

    void obtainCreateSQLs(CMBase* object, CMBase* holder, const CSPropertySet& properties,
                          const CSNestedResults& nested, CMSQLs& output) override;
    void obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                         const CSNestedResults& nested, CMSQLs& output) override;
    // The rename comes from ALTER.
    void obtainRenameSQL(CMBase*, CMSQLs&) override {}
    void obtainDropSQL(CMBase* object, CMSQLs& output) override;
};

// CREATE DATABASE with its WITH options; rename (into the create list, ahead of every alteration), owner,
// tablespace, connection options and comment in ALTER; DROP DATABASE.
class CSCatalogSQLGenerator_PGSQL final : public CSSQLGenerator {
public:
    CSCatalogSQLGenerator_PGSQL(ICSAppFactory* appFactory, std::int64_t serverVersion);

    void obtainCreateSQLs(CMBase* object, CMBase* holder, const CSPropertySet& properties,
                          const CSNestedResults& nested, CMSQLs& output) override;
    void obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                         const CSNestedResults& nested, CMSQLs& output) override;
    void obtainRenameSQL(CMBase* object, CMSQLs& output) override;
    void obtainDropSQL(CMBase* object, CMSQLs& output) override;
};

// CREATE TABLESPACE; owner and comment in ALTER; the rename only from obtainRenameSQL; DROP TABLESPACE.
class CSTablespaceSQLGenerator_PGSQL final : public CSSQLGenerator {
public:
    CSTablespaceSQLGenerator_PGSQL(ICSAppFactory* appFactory, std::int64_t serverVersion);

    void obtainCreateSQLs(CMBase* object, CMBase* holder, const CSPropertySet& properties,
                          const CSNestedResults& nested, CMSQLs& output) override;
    void obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                         const CSNestedResults& nested, CMSQLs& output) override;
    void obtainRenameSQL(CMBase* object, CMSQLs& output) override;
    void obtainDropSQL(CMBase* object, CMSQLs& output) override;
};

// CREATE CAST with its method and context; only the comment in ALTER; no rename; DROP CAST.
class CSCastSQLGenerator_PGSQL final : public CSSQLGenerator {
public:
    CSCastSQLGenerator_PGSQL(ICSAppFactory* appFactory, CMSQLGenParam* param);

    void obtainCreateSQLs(CMBase* object, CMBase* holder, const CSPropertySet& properties,
                          const CSNestedResults& nested, CMSQLs& output) override;
    void obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                         const CSNestedResults& nested, CMSQLs& output) override;
    void obtainRenameSQL(CMBase*, CMSQLs&) override {}
    void obtainDropSQL(CMBase* object, CMSQLs& output) override;
};

// CREATE [TRUSTED] LANGUAGE with handler and validator; owner and comment in ALTER; rename; DROP LANGUAGE.
class CSLanguageSQLGenerator_PGSQL final : public CSSQLGenerator {
public:
    CSLanguageSQLGenerator_PGSQL(ICSAppFactory* appFactory, CMSQLGenParam* param);

    void obtainCreateSQLs(CMBase* object, CMBase* holder, const CSPropertySet& properties,
                          const CSNestedResults& nested, CMSQLs& output) override;
    void obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                         const CSNestedResults& nested, CMSQLs& output) override;
    void obtainRenameSQL(CMBase* object, CMSQLs& output) override;
    void obtainDropSQL(CMBase* object, CMSQLs& output) override;
};

// CREATE GROUP with its users; rename (into the create list) and member changes in ALTER; DROP GROUP, one
// statement for a list, never cascading. No comment is written for groups.
class CSGroupSQLGenerator_PGSQL final : public CSSQLGenerator {
public:
    CSGroupSQLGenerator_PGSQL(ICSAppFactory* appFactory, std::int64_t serverVersion);

    void obtainCreateSQLs(CMBase* object, CMBase* holder, const CSPropertySet& properties,
                          const CSNestedResults& nested, CMSQLs& output) override;
    void obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                         const CSNestedResults& nested, CMSQLs& output) override;
    void obtainRenameSQL(CMBase* object, CMSQLs& output) override;
    void obtainDropSQL(CMBase* object, CMSQLs& output) override;
    void obtainDropSQLs(const std::vector<CMBase*>& objects, CMSQLs& output) override;

    // The distinct names of the first list that the second lacks, in ascending byte order.
    static std::vector<std::string> memberDifference(const std::vector<std::string>& from,
                                                     const std::vector<std::string>& without);

private:
    // Each name quoted, joined by ", ".
    std::string memberList(const std::vector<std::string>& names) const;
};
