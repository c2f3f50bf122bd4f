// CMPrivilegeCollection_PGSQL: the model of the privilege manager: the grant entries on the server's objects, kept
// by the server, and per kind of object the set of privilege types the manager shows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/tools/CMPrivilegeCollectionBase_PGSQL.h"

class CMPrivilegeCollection_PGSQL : public CMPrivilegeCollectionBase_PGSQL {
public:
    enum Property : int {
        PropDisplayName = 2,                     // string, read only
        PropDatabasePrivileges = 3,              // object list of CMPrivilege_PGSQL
        PropSchemaPrivileges = 4,                // object list
        PropTablespacePrivileges = 5,            // object list
        PropLanguagePrivileges = 6,              // object list
        PropFunctionPrivileges = 7,              // object list
        PropTablePrivileges = 8,                 // object list
        PropColumnPrivileges = 9,                // object list
        PropViewPrivileges = 10,                 // object list
        PropMaterializedViewPrivileges = 11,     // object list
        PropSequencePrivileges = 12,             // object list
        PropForeignServerPrivileges = 13,        // object list
        PropForeignDataWrapperPrivileges = 14,   // object list
        PropDatabaseFilterTypes = 15,            // int set: privilege type codes
        PropSchemaFilterTypes = 16,              // int set
        PropTablespaceFilterTypes = 17,          // int set
        PropLanguageFilterTypes = 18,            // int set
        PropFunctionFilterTypes = 19,            // int set
        PropTableFilterTypes = 20,               // int set
        PropColumnFilterTypes = 21,              // int set
        PropViewFilterTypes = 22,                // int set
        PropMaterializedViewFilterTypes = 23,    // int set
        PropSequenceFilterTypes = 24,            // int set
        PropForeignServerFilterTypes = 25,       // int set
        PropForeignDataWrapperFilterTypes = 26,  // int set
    };

    using FilterTypes = std::vector<std::int32_t>;

    CMPrivilegeCollection_PGSQL();

    // The name and parent link (no oldName), a copy of every grant entry and every filter set.
    CMPrivilegeCollection_PGSQL* copy() const override;
    // Under a server: "@" followed by the server's current name, so the name follows a renamed server without
    // anything being written while it is read. Elsewhere: the name.
    std::string getName() const override;
    std::string getUniqueIdentifier() const override;

    // The type-filter set of a set id (PropDatabaseFilterTypes .. PropForeignDataWrapperFilterTypes), or null.
    FilterTypes* getFilterTypes(int setId);
    const FilterTypes* getFilterTypes(int setId) const;
    // A set holds each code once. Add appends a code the set does not hold yet; insert puts it before the position
    // (a negative position, or one at or beyond the count, appends); remove takes out the first occurrence. An
    // unknown set id, a code already held or a missing code changes nothing.
    void addFilterType(std::int32_t typeCode, int setId);
    void insertFilterType(std::int32_t typeCode, int index, int setId);
    void removeFilterType(std::int32_t typeCode, int setId);

protected:
    // Takes the name and parent link only; the copy operation fills lists and sets.
    CMPrivilegeCollection_PGSQL(const CMPrivilegeCollection_PGSQL& other);

private:
    static constexpr int FilterSetCount = 12;
    std::array<FilterTypes, FilterSetCount> filterTypes_;
};
