// The generators of views and materialized views: CREATE, the alterations an edited one can take in place,
// rename, DROP and DROP of a list in one statement.
#pragma once

#include <optional>

#include "engine/sqlgen/CSSQLGenerator.h"

class CMView_PGSQL;

class CSViewSQLGenerator_PGSQL final : public CSSQLGenerator {
public:
    CSViewSQLGenerator_PGSQL(ICSAppFactory* appFactory, CMSQLGenParam* param);

    // CREATE VIEW with the security barrier and the check option.
    void obtainCreateSQLs(CMBase* object, CMBase* holder, const CSPropertySet& properties,
                          const CSNestedResults& nested, CMSQLs& output) override;
    // CREATE OR REPLACE VIEW for a changed definition; otherwise ALTER VIEW ... SET/RESET for a changed security
    // barrier or check option; the owner and the comment.
    void obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                         const CSNestedResults& nested, CMSQLs& output) override;
    void obtainRenameSQL(CMBase* object, CMSQLs& output) override;
    void obtainDropSQL(CMBase* object, CMSQLs& output) override;
    void obtainDropSQLs(const std::vector<CMBase*>& objects, CMSQLs& output) override;

private:
    // The stored check-option word when it is LOCAL or CASCADED in any case, empty when there is none; the view is
    // refused and nullopt answered for any other word.
    std::optional<std::string> checkedCheckOption(const CMView_PGSQL& view);
};

class CSMaterializedViewSQLGenerator_PGSQL final : public CSSQLGenerator {
public:
    CSMaterializedViewSQLGenerator_PGSQL(ICSAppFactory* appFactory, CMSQLGenParam* param);

    void obtainCreateSQLs(CMBase* object, CMBase* holder, const CSPropertySet& properties,
                          const CSNestedResults& nested, CMSQLs& output) override;
    // One ALTER MATERIALIZED VIEW with the owner, tablespace and fill factor actions; the comment.
    void obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                         const CSNestedResults& nested, CMSQLs& output) override;
    void obtainRenameSQL(CMBase* object, CMSQLs& output) override;
    void obtainDropSQL(CMBase* object, CMSQLs& output) override;
    // One statement for the list, which never cascades.
    void obtainDropSQLs(const std::vector<CMBase*>& objects, CMSQLs& output) override;

    // The fill factor read as a decimal number (leading blanks skipped, anything after the digits ignored) when it
    // lies between 1 and 99; nullopt otherwise.
    static std::optional<int> fillFactorOf(const std::string& text);
};
