// The filter profiles of the data tabs: filter lists saved under a name in the user defaults, shared by all tabs and
// tables (a profile holds field names, not a table).
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/ICSAppFactory.h"

class CMTableViewForm;

// Codes are 0 or an error number of the error centre. The model is read and written under its own lock.
class ICSTableViewFilterProfile {
public:
    virtual ~ICSTableViewFilterProfile() = default;
    // Replaces the model's profile names with the names stored.
    virtual void loadFilterProfileNames(CMTableViewForm* model) = 0;
    // Replaces the model's filter list with the stored one (negation and field type are not stored) and sets the
    // model's profile name; an unknown name leaves the model as it was.
    virtual std::int32_t loadFilterProfile(CMTableViewForm* model, const std::string& name) = 0;
    // Stores the model's filter list under the name, replacing a profile of that name.
    virtual std::int32_t saveFilterProfile(CMTableViewForm* model, const std::string& name) = 0;
    // Deleting a name that is not stored is no error.
    virtual std::int32_t deleteFilterProfile(CMTableViewForm* model, const std::string& name) = 0;
};

class ICSTableViewFilterProfileFactory : public ICSFactory {
public:
    // A new service owned by the caller.
    virtual ICSTableViewFilterProfile* createFilterProfileService() = 0;
};
