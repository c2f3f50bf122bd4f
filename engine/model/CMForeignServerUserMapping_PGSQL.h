// CMForeignServerUserMapping_PGSQL: one user mapping of a foreign server: a local role (the name) mapped to
// credentials on the foreign server, with its own options. User and password are kept both as fields and as the
// options "user" and "password"; the setters keep those options in step.
#pragma once

#include <string>
#include <vector>

#include "engine/model/CMDatabaseEntity_PGSQL.h"
#include "engine/model/CMForeignServerUserMappingOption_PGSQL.h"
#include "engine/model/CMOwnedList.h"

class CMForeignServerUserMapping_PGSQL : public CMDatabaseEntity_PGSQL {
public:
    enum Property : int {
        PropName = 0,         // string: the local role
        PropOldName = 1,      // string, read only
        PropDisplayName = 2,  // string, read only
        PropUser = 3,         // string, mirrored by the option "user"
        PropPassword = 4,     // string, mirrored by the option "password"
        PropOptions = 5,      // object list of CMForeignServerUserMappingOption_PGSQL
    };

    using OptionList = COObjectList<CMForeignServerUserMappingOption_PGSQL>;

    CMForeignServerUserMapping_PGSQL();
    ~CMForeignServerUserMapping_PGSQL() override;

    // Names, parent link, user, password, foreign server name, and a copy of every option entry passed through
    // addOption (so entries of one name collapse into one holding the later value).
    CMForeignServerUserMapping_PGSQL* copy() const override;
    // The options.
    std::vector<CMObject*> getSubObjects() const override;

    std::string getUser() const { return user_; }
    std::string getPassword() const { return password_; }
    // Store the field and give every option "user" or "password" the value; when the list has none, a new option
    // entry of that name and value is added.
    void setUser(const std::string& value);
    void setPassword(const std::string& value);

    // The options in order; the mapping owns the entries.
    OptionList* getOptions() const { return options_.get(); }
    // The merge rule of the option lists (addOptionEntry): the mapping takes the entry over in every case, and an
    // entry merged into a listed one of the same name is deleted. Answers the listed entry holding the option.
    CMForeignServerUserMappingOption_PGSQL* addOption(CMForeignServerUserMappingOption_PGSQL* option);
    // Makes the mapping the entry's parent and puts it before the position without merging (a negative position,
    // or one at or beyond the count, appends).
    void insertOption(CMForeignServerUserMappingOption_PGSQL* option, int index);
    // Take the first occurrence, or the entry at a position inside the list, out without deleting it; the caller
    // owns it from then on. A position outside the list changes nothing and answers null.
    void removeOption(CMForeignServerUserMappingOption_PGSQL* option);
    CMForeignServerUserMappingOption_PGSQL* removeOptionAt(int index);
    // Empties the list without deleting the entries; the caller deletes them.
    void clearOptions();

    // The foreign server the mapping belongs to.
    std::string foreignServerName;

protected:
    CMForeignServerUserMapping_PGSQL(const CMForeignServerUserMapping_PGSQL& other) = default;

private:
    std::string user_;
    std::string password_;
    CMOwnedList<CMForeignServerUserMappingOption_PGSQL> options_;
};
