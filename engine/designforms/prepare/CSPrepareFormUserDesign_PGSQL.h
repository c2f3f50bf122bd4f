// The user designer's prepare form: a user with its grants, read kind by kind through the privilege fetchers.
#pragma once

#include "engine/designforms/prepare/CSPrepareFormDesign_PGSQL.h"

class CMPrivilegeDesignForm_PGSQL;

class CSPrepareFormUserDesign_PGSQL final
    : public CSPrepareFormKindDesign<CMUser_PGSQL, CMServer_PGSQL, ObjectType::CMUser_PGSQL, CSDesignLookupKey::Name> {
public:
    // The object-type codes under which the fetcher factory hands out the privilege fetchers.
    static constexpr std::int32_t kDatabasePrivileges = 328;
    static constexpr std::int32_t kTablespacePrivileges = 357;
    static constexpr std::int32_t kSchemaPrivileges = 349;
    static constexpr std::int32_t kSchemaChildObjectPrivileges = 350;
    static constexpr std::int32_t kFunctionPrivileges = 343;
    static constexpr std::int32_t kLanguagePrivileges = 344;

    using CSPrepareFormKindDesign::CSPrepareFormKindDesign;
    static CSPrepareForm* make(ICSAppFactory* appFactory, CMContext* context);

    // The saved user found again takes copies of the editing user's grants; then the base's re-preparation, with
    // the grants read for the kinds the model asks for, whose list is emptied afterwards.
    std::int32_t reprepareAfterSave(ICSForm* form, bool rebuild) override;
    // The user, then its grants: every kind (tablespaces from release 8.0 on) when the model names none, else the
    // named kinds in order. The first failing code ends the reading.
    std::int32_t _fetchObjectDetails(ICSForm* form, CMBase* object) override;
    // The editing user becomes a copy of the source named "<name>_Copy", "<name>_Copy1", ... (the first name no
    // user of the server has), with an empty password.
    void _prepareDuplicateFromSource(ICSForm* form, CMBase* source) override;

private:
    // A privilege fetcher's reading for the user: the common fetch (databases, tablespaces) or the fetch in the
    // named database, every database for an empty name. 0 when no fetcher serves the kind.
    std::int32_t fetchPrivilegesOfKind(std::int32_t kind, CMBase* user, const std::string& database);
    bool isNameFree(CMBase* holder, const std::string& name);
};
