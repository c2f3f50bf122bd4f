// The generators of user mappings: the mapping's CREATE, ALTER and DROP USER MAPPING, and the nested generator of
// one OPTIONS entry, whose clauses the mapping gathers into its OPTIONS list. The value of a password option is
// sent to the server but shown and logged as a mask only.
#pragma once

#include "engine/sqlgen/CSSQLGenerator.h"

class CMForeignServerUserMapping_PGSQL;

class CSForeignServerUserMappingSQLGenerator_PGSQL final : public CSSQLGenerator {
public:
    CSForeignServerUserMappingSQLGenerator_PGSQL(ICSAppFactory* appFactory, std::int64_t serverVersion);

    void obtainCreateSQLs(CMBase* object, CMBase* holder, const CSPropertySet& properties,
                          const CSNestedResults& nested, CMSQLs& output) override;
    // ALTER USER MAPPING with the OPTIONS changes; nothing when there are none.
    void obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                         const CSNestedResults& nested, CMSQLs& output) override;
    // A user mapping has no name of its own to change: nothing is written and the mapping is refused.
    void obtainRenameSQL(CMBase* object, CMSQLs& output) override;
    // DROP USER MAPPING IF EXISTS, never cascading.
    void obtainDropSQL(CMBase* object, CMSQLs& output) override;

    // Appends the OPTIONS clause of the option clauses gathered under the key (removed options first, then added
    // and changed ones) to the statement and to its display text; false when there is none.
    static bool appendOptions(const CSNestedResults& nested, std::int32_t key, std::string& statement,
                              std::string& display);

private:
    // " FOR " and the user (PUBLIC, USER and CURRENT_USER bare, any other name quoted), then " SERVER " and the
    // quoted server when the mapping has one.
    std::string target(const CMForeignServerUserMapping_PGSQL& mapping) const;
};

class CSForeignServerUserMappingOptionSQLGenerator_PGSQL final : public CSNestedSQLGenerator {
public:
    CSForeignServerUserMappingOptionSQLGenerator_PGSQL(ICSAppFactory* appFactory, std::int64_t serverVersion);

    // The quoted name and the value literal, into the create list.
    void obtainDefinitionSQL(CMBase* object, CMBase* target, const CSPropertySet& properties,
                             const CSNestedResults& nested, CMSQLs& output) override;
    // ADD and the option, into the create list.
    void obtainAddSQL(CMBase* object, CMBase* target, const CSPropertySet& properties, const CSNestedResults& nested,
                      CMSQLs& output) override;
    // SET and the option with its new value, into the create list.
    void obtainAlterSQLs(CMBase* newObject, CMBase* oldObject, const CSPropertySet& changed,
                         const CSNestedResults& nested, CMSQLs& output) override;
    void obtainRenameSQL(CMBase*, CMBase*, const CSPropertySet&, const CSNestedResults&, CMSQLs&) override {}
    // DROP and the quoted name, into the drop list.
    void obtainDropSQL(CMBase* object, CMSQLs& output) override;

    // Whether the option's value is a secret: its name is "password" in any case.
    static bool isSecretOption(const std::string& name);

private:
    void writeOption(CMBase* object, const std::string& keyword, CMSQLs& output) const;
};
