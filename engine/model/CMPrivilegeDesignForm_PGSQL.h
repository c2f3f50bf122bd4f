// CMPrivilegeDesignForm_PGSQL: the model of the designers whose object carries grants (users, roles, groups): which
// kinds of grants the next preparation reads again, and the databases whose grants are loaded.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/model/CMDesignForm.h"
#include "engine/runtime/ObjectTypes.h"

class CMHolder;

class CMPrivilegeDesignForm_PGSQL : public CMDesignForm {
public:
    // (kind name, the database, schema or other holder whose grants are read again, or null).
    using PrivilegeKindScope = std::pair<std::string, CMHolder*>;

    CMPrivilegeDesignForm_PGSQL() : CMDesignForm(ObjectType::CMDesignForm) {}

    // Filled by the privilege saver; the next preparation reads only these kinds, all kinds when it is empty.
    std::vector<PrivilegeKindScope> privilegeKindsToFetch;
    std::set<std::string> loadedDatabaseNames;
};
