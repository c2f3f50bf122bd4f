// The profile operations of the tool forms that keep their settings as profile files (data transfer, data and
// structure synchronization, export, backup). A form without profiles does not implement it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/ICSForm.h"

class CMProfile;

// Every operation answers 0 on success, the number of an error the error centre keeps, or a negative code for a
// refusal that has nothing to report.
class ICSFormProfile : public virtual ICSForm {
public:
    // Loads the profile (the record, or the file at the path when there is none) into the form.
    virtual std::int32_t loadProfile(CMProfile* profile, const std::string& path) = 0;
    // Saves the form's settings into its current profile.
    virtual std::int32_t saveProfile() = 0;
    // Saves the form's settings as a new profile of that name, which becomes the current one.
    virtual std::int32_t saveProfileAs(const std::string& name) = 0;
};
