// The filter-profile service of the data tabs: saved filter condition lists under a name, kept in the user defaults.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/ICSAppFactory.h"

class CMTableViewForm;

// Codes are 0 or an error number of the error centre.
class ICSTableViewFilterProfile {
public:
    virtual ~ICSTableViewFilterProfile() = default;
    // Puts the names of every saved profile into the model.
    virtual void loadFilterProfileNames(CMTableViewForm* model) = 0;
    virtual std::int32_t loadFilterProfile(CMTableViewForm* model, const std::string& name) = 0;
    virtual std::int32_t saveFilterProfile(CMTableViewForm* model, const std::string& name) = 0;
    virtual std::int32_t deleteFilterProfile(CMTableViewForm* model, const std::string& name) = 0;
};

class ICSTableViewFilterProfileFactory : public ICSFactory {
public:
    // A new service owned by the caller, or null when there is none.
    virtual ICSTableViewFilterProfile* createFilterProfileService() = 0;
};
