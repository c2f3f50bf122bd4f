// The saver of the objects that carry grants: roles, users, groups and the server's privilege collection. The
// grantee's own statements run as for any object; its grant entries become GRANT and REVOKE statements kept apart,
// each with the database it must run in, and run afterwards on a session of that database. The designer learns
// which kinds of grants of which database changed, so that the next preparation reads only those.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/designforms/save/CSObjectSaveInRemote.h"
#include "engine/model/CMPrivilege_PGSQL.h"

class CSPrivilegeSaveInRemote_PGSQL : public CSObjectSaveInRemote_PGSQL {
public:
    // One GRANT or REVOKE: the kind of grants it changes ("schemaChildObject" for tables, views, materialized
    // views and sequences), the database it runs in, and its text.
    struct PendingStatement {
        std::string kind;
        std::string database;
        std::string text;
    };

    using CSObjectSaveInRemote_PGSQL::CSObjectSaveInRemote_PGSQL;

    // A failing generation answers its code with state 2 and sends nothing.
    std::int32_t save(CMDesignForm* model, bool forceCreate, std::int32_t& state) override;
    std::int32_t obtainSQLPreview(CMDesignForm* model, bool forceCreate, std::string& name,
                                  std::string& text) override;
    // The grantee's own statements, then every grant statement on a session of its database. A statement whose
    // database the connection does not hold is refused before anything runs (grants on databases and
    // tablespaces run on the server's own session). State 0 when everything ran, 1 when something ran before the
    // failure, 2 when nothing did.
    std::int32_t _execute(CMDesignForm* model, CMBase* object, CMSQLs& sqls, std::int32_t& state) override;
    // The name, and (for a grantee) the grantee of every grant entry.
    void _setObjectName(CMBase* object, const std::string& name) override;

    virtual std::int32_t _obtainPrivilegeCreateSQLs(CMDesignForm* model, CMSQLs& sqls);
    virtual std::int32_t _obtainPrivilegeAlterSQLs(CMDesignForm* model, CMSQLs& sqls);

    const std::vector<PendingStatement>& pendingStatements() const { return m_pending; }

    // Whether two lists of granted types hold the same codes with the same grant options. The lists are not
    // changed: sorted copies are compared.
    static bool _listsAreEqual(const CMPrivilege_PGSQL::TypeStateList& a, const CMPrivilege_PGSQL::TypeStateList& b);

private:
    using Codes = std::set<std::int32_t>;

    std::int32_t generate(CMDesignForm* model, CMSQLs& sqls, bool creating);
    // The grant lists of the edited object's kind, in the order they are walked.
    static std::vector<int> listsOf(CMBase* grantee);
    void _grantEntriesOf(int kind);
    void _diffEntriesOf(int kind);
    void _obtainGrantSQLs(const CMPrivilege_PGSQL& entry);
    void _obtainAlterSQLs(const CMPrivilege_PGSQL& newEntry, const CMPrivilege_PGSQL& oldEntry);
    std::string _obtainPrivilegeListText(const Codes& codes, const std::string& column);
    void addStatement(const std::string& verb, const Codes& codes, const CMPrivilege_PGSQL& entry,
                      const std::string& direction, const std::string& tail);
    std::string quote(const std::string& name);

    CMBase* m_edited = nullptr;    // not owned; during generation
    CMBase* m_baseline = nullptr;  // not owned; during generation
    std::int64_t m_serverVersion = 0;
    std::vector<PendingStatement> m_pending;
};
