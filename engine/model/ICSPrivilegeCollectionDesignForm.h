// The privilege designer's form as the controller reaches it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/ICSForm.h"

class ICSPrivilegeCollectionDesignForm : public virtual ICSForm {
public:
    // Loads the grants of one object kind (an object-type code) in the database of the object (the object itself
    // when it lies in no database) into the form's model. The text does not change the result. 0 or the failure.
    virtual std::int32_t loadPrivileges(CMBase* object, const std::string& text, std::int32_t objectKind) = 0;
};
