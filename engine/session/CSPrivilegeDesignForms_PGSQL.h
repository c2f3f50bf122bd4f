// The design forms of the PostgreSQL designers that need more than the plain design form: the aggregate designer
// (the input types' qualified type texts written before each save), the privilege manager (grants loaded page by
// page, one object kind in one database at a time), the role designer (a role's grants loaded database by database)
// and the group and user designers (the plain form over a grant-aware model).
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/ICSPrivilegeCollectionDesignForm.h"
#include "engine/model/ICSRoleDesignForm.h"
#include "engine/session/CSDesignForm.h"

class CSAggregateDesignForm_PGSQL final : public CSDesignForm {
public:
    using CSDesignForm::CSDesignForm;
    static ICSDesignForm* make(ICSAppFactory* appFactory, CMContext* context);

    // Writes each input type's qualified type text, then the design form's save.
    std::int32_t save(bool saveAsNew, std::int32_t* status, std::int32_t* refreshResult) override;
};

class CSPrivilegeCollectionDesignForm_PGSQL final : public CSDesignForm, public ICSPrivilegeCollectionDesignForm {
public:
    using CSDesignForm::CSDesignForm;
    // The form over a new privilege designer model.
    static ICSDesignForm* make(ICSAppFactory* appFactory, CMContext* context);

    // The collection is never fetched as a whole.
    std::int32_t fetch() override { return 0; }
    std::int32_t loadPrivileges(CMBase* object, const std::string& text, std::int32_t objectKind) override;
};

class CSRoleDesignForm_PGSQL final : public CSDesignForm, public ICSRoleDesignForm {
public:
    using CSDesignForm::CSDesignForm;
    static ICSDesignForm* make(ICSAppFactory* appFactory, CMContext* context);

    // Nothing for a new role or a database already loaded. Otherwise the designed role's grants are read (server-wide
    // ones, then those of the database); the server-wide lists of the two designer roles are replaced by copies, and
    // the database's entries not yet loaded are added to them.
    std::int32_t fetchPrivilegesOfCatalog(const std::string& database) override;
};

// The plain design form over a new grant-aware model: the group and user designers.
ICSDesignForm* makeGranteeDesignForm_PGSQL(ICSAppFactory* appFactory, CMContext* context);
