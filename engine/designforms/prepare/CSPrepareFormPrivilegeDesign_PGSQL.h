// The prepare forms of the designers whose objects carry grants kind by kind: roles and groups (the grantee with the
// grants the window asks for, per kind and database) and the server's privilege collection (grants of every grantee,
// loaded one object kind in one database at a time and merged into what the window already holds).
#pragma once

#include <cstdint>
#include <string>

#include "engine/designforms/CSPrepareForm.h"

class CMPrivilegeCollectionBase_PGSQL;

// The object-type codes under which the fetcher factory hands out the privilege fetchers.
namespace CSPrivilegeFetcherKind {
inline constexpr std::int32_t Databases = 328;
inline constexpr std::int32_t Tablespaces = 357;
inline constexpr std::int32_t Schemas = 349;
inline constexpr std::int32_t SchemaChildObjects = 350;
inline constexpr std::int32_t Columns = 337;
inline constexpr std::int32_t Functions = 343;
inline constexpr std::int32_t Languages = 344;
inline constexpr std::int32_t ForeignServers = 339;
inline constexpr std::int32_t ForeignDataWrappers = 340;
}  // namespace CSPrivilegeFetcherKind

// A privilege fetcher's reading for a grantee or collection: the common fetch (databases, tablespaces) or the fetch
// in the named database, in every database for the empty name. 0 when no fetcher serves the kind.
std::int32_t fetchGranteePrivileges(ICSAppFactory* appFactory, CMContext* context, std::int32_t kind, CMBase* grantee,
                                    const std::string& database);

// What roles and groups share: the grants of a kind read for the grantee, a duplicate's free name and the
// emptying of the grant lists (emptied entries go to the garbage centre).
class CSPrepareFormGranteeDesign_PGSQL : public CSPrepareForm {
public:
    using CSPrepareForm::CSPrepareForm;

    CMBase* obtainParentHolder(CMBase* object) override;
    // A re-read keeps the designed object in duplicate mode: a duplicate's grants are read from its source.
    std::int32_t fetchDesignedObject(ICSForm* form) override;
    // The editing grantee becomes a copy of the source named "<name>_Copy", "<name>_Copy1", ... (the first name the
    // design form finds free).
    void _prepareDuplicateFromSource(ICSForm* form, CMBase* source) override;

protected:
    // A privilege fetcher's reading for the grantee: the common fetch (databases, tablespaces) or the fetch in the
    // database of the scope object, in every database when it is null. 0 when no fetcher serves the kind.
    std::int32_t fetchPrivilegesOfKind(std::int32_t kind, CMBase* grantee, CMBase* scope);
    // Empties the twelve grant lists (the caller holds the write lock of the grantee's tree).
    void emptyPrivileges(CMPrivilegeCollectionBase_PGSQL* grantee);
    // The fetcher of the grantee's own kind at scope 0 and the detail level.
    std::int32_t fetchGrantee(CMBase* grantee, int detailLevel);
    virtual void clearDuplicateSecrets(CMBase*) {}
};

class CSPrepareFormRoleDesign_PGSQL final : public CSPrepareFormGranteeDesign_PGSQL {
public:
    using CSPrepareFormGranteeDesign_PGSQL::CSPrepareFormGranteeDesign_PGSQL;
    static CSPrepareForm* make(ICSAppFactory* appFactory, CMContext* context);

    // The role opened starts without grants: they arrive as the window asks for them.
    std::int32_t prepareExisting(ICSForm* form, CMBase* object) override;
    // The saved role found again, its grants emptied, the model's scopes and fetched databases forgotten.
    std::int32_t reprepareAfterSave(ICSForm* form, bool rebuild) override;
    // The role's own properties, then the grants of each scope the model names, in order.
    std::int32_t _fetchObjectDetails(ICSForm* form, CMBase* object) override;
    CMBase* newObject(CMBase* parent) override;
    CMBase* findDesignedObject(CMBase* holder, CMDesignForm* model) override;

protected:
    void clearDuplicateSecrets(CMBase* object) override;
};

class CSPrepareFormGroupDesign_PGSQL final : public CSPrepareFormGranteeDesign_PGSQL {
public:
    using CSPrepareFormGranteeDesign_PGSQL::CSPrepareFormGranteeDesign_PGSQL;
    static CSPrepareForm* make(ICSAppFactory* appFactory, CMContext* context);

    // The saved group found again takes copies of the editing group's grants; the model's scopes are forgotten.
    std::int32_t reprepareAfterSave(ICSForm* form, bool rebuild) override;
    // The group, then its grants: a fixed set in every database when the model names no scope, else the scopes.
    std::int32_t _fetchObjectDetails(ICSForm* form, CMBase* object) override;
    CMBase* newObject(CMBase* parent) override;
    CMBase* findDesignedObject(CMBase* holder, CMDesignForm* model) override;
};

class CSPrepareFormPrivilegeCollectionDesign_PGSQL final : public CSPrepareForm {
public:
    using CSPrepareForm::CSPrepareForm;
    static CSPrepareForm* make(ICSAppFactory* appFactory, CMContext* context);

    // Empties the collection, names it "@" and its server's name and makes empty baseline and editing copies.
    std::int32_t prepareExisting(ICSForm* form, CMBase* object) override;
    // Empties the baseline, editing and designed collections; the window loads them again.
    std::int32_t reprepareAfterSave(ICSForm* form, bool rebuild) override;
    // Merge the object into the baseline and the baseline into the editing copy (copies made when missing).
    void _copyToBaseline(ICSForm* form, CMBase* object) override;
    void _afterPrepare(ICSForm* form) override;
    CMBase* newObject(CMBase*) override { return nullptr; }
    CMBase* obtainParentHolder(CMBase* object) override;
    CMBase* findDesignedObject(CMBase* holder, CMDesignForm* model) override;

    // Adds to the target a copy of every grant of the source the target lacks (by unique identifier).
    void _copyObjects(CMBase* source, CMBase* target);
    // The grants of the object kind (an object-type code) in the database arrive in the collection; grantee lists
    // of the server still empty are read first. 0, the privilege fetcher's failure, or 0 for a kind none serves.
    std::int32_t _fetchPrivileges(CMBase* collection, CMBase* database, std::int32_t objectKind);
    // One page of the privilege designer: fetched into the designed collection and merged into the copies.
    std::int32_t preparePrivileges(ICSForm* form, CMBase* database, std::int32_t objectKind);
};
