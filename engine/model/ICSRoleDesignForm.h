// The role designer's form as the controller reaches it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/ICSForm.h"

class ICSRoleDesignForm : public virtual ICSForm {
public:
    // Loads the designed role's grants in the named database (every database for the empty name) into the
    // designer's two roles, once per name. 0, or the first failing fetch's code.
    virtual std::int32_t fetchPrivilegesOfCatalog(const std::string& database) = 0;
};
