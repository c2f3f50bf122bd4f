// The generators of rules and triggers, the objects that hang on a table or view: CREATE, the alterations an
// edited one can take in place, rename and DROP. The rule or trigger name is never schema-qualified, its table is.
#pragma once

#include "engine/sqlgen/CSSQLGenerator.h"

class CMRule_PGSQL;
class CMTrigger_PGSQL;

class CSRuleSQLGenerator_PGSQL final : public CSSQLGenerator {
public:
    CSRuleSQLGenerator_PGSQL(ICSAppFactory* appFactory, CMSQLGenParam* param);

    void obtainCreateSQLs(CMBase* object, CMBase* holder, const CSPropertySet& properties,
                          const CSNestedResults& nested, CMSQLs& output) override;
    // A changed rule is replaced: a rule moved to another table drops the stored rule first, a renamed one is
    // renamed first, so the old rule never stays active beside the new. Then ENABLE/DISABLE and the comment.
    void obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                         const CSNestedResults& nested, CMSQLs& output) override;
    void obtainRenameSQL(CMBase* object, CMSQLs& output) override;
    void obtainDropSQL(CMBase* object, CMSQLs& output) override;

private:
    // The rule after CREATE [OR REPLACE] RULE; `readInstead` makes INSTEAD depend on the flag as well as the set.
    std::string ruleBody(const CMRule_PGSQL& rule, const std::string& schema, const CSPropertySet& properties,
                         bool readInstead) const;
    // False, with the rule refused, when its event is not one of SELECT, INSERT, UPDATE and DELETE.
    bool checkEvent(const CMRule_PGSQL& rule);
};

class CSTriggerSQLGenerator_PGSQL final : public CSSQLGenerator {
public:
    CSTriggerSQLGenerator_PGSQL(ICSAppFactory* appFactory, CMSQLGenParam* param);

    // CREATE [CONSTRAINT] TRIGGER with its events, FROM, deferral, level, WHEN and function.
    void obtainCreateSQLs(CMBase* object, CMBase* holder, const CSPropertySet& properties,
                          const CSNestedResults& nested, CMSQLs& output) override;
    // The comment and ENABLE/DISABLE TRIGGER; every other change is a drop and create.
    void obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                         const CSNestedResults& nested, CMSQLs& output) override;
    void obtainRenameSQL(CMBase* object, CMSQLs& output) override;
    void obtainDropSQL(CMBase* object, CMSQLs& output) override;

private:
    // False, with the trigger refused, when its timing or level is not a word PostgreSQL knows there.
    bool checkWords(const CMTrigger_PGSQL& trigger, const CSPropertySet& properties);
};
