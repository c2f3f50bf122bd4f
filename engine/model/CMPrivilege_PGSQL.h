// CMPrivilege_PGSQL: one grant entry: one grantee on one object, with the privilege types granted to it.
#pragma once

#include <string>

#include "engine/model/CMDatabaseEntity_PGSQL.h"
#include "engine/model/CMOwnedList.h"
#include "engine/model/CMPrivilegeTypeState.h"

// The kind words a grant entry names its object by; the fetchers store them and the saver reads them.
namespace PrivilegeObjectKind_PGSQL {
inline constexpr const char* Catalog = "catalog";
inline constexpr const char* Schema = "schema";
inline constexpr const char* Tablespace = "tablespace";
inline constexpr const char* Language = "language";
inline constexpr const char* Function = "function";
inline constexpr const char* Procedure = "procedure";
inline constexpr const char* Table = "table";
inline constexpr const char* View = "view";
inline constexpr const char* MaterializedView = "mview";
inline constexpr const char* Sequence = "sequence";
inline constexpr const char* Column = "field";
inline constexpr const char* ForeignServer = "foreignserver";
inline constexpr const char* ForeignDataWrapper = "foreigndatawrapper";
}  // namespace PrivilegeObjectKind_PGSQL

class CMPrivilege_PGSQL : public CMDatabaseEntity_PGSQL {
public:
    enum Property : int {
        PropName = 0,               // string
        PropOldName = 1,            // string
        PropDisplayName = 2,        // string, read only: the name (as 0)
        PropSchema = 3,             // string
        PropDatabase = 4,           // string
        PropColumnOrArguments = 5,  // string
        PropTypeStates = 6,         // object list of CMPrivilegeTypeState
        PropObject = 7,             // string
        PropGrantee = 8,            // string
        PropObjectKind = 9,         // string
        PropGroupGrantee = 10,      // bool
    };

    using TypeStateList = COList<CMPrivilegeTypeState*>;

    CMPrivilege_PGSQL();
    ~CMPrivilege_PGSQL() override;

    // Both names, parent link, every member and a copy of every type record.
    CMPrivilege_PGSQL* copy() const override;
    // The grantee.
    std::string getName() const override;
    // The fetched grantee (the grantee while none was fetched), ".", the object kind, then "." and each of database,
    // schema, object and column or arguments that is not empty: alice.table.shop.public.orders.
    std::string getUniqueIdentifier() const override;

    // The granted types, in order; the privilege owns the records.
    TypeStateList* getTypeStates() const { return typeStates_.get(); }
    // Append the record, or put it before the position (a negative position, or one at or beyond the count,
    // appends); the privilege owns it from then on.
    void addTypeState(CMPrivilegeTypeState* state);
    void insertTypeStateAt(CMPrivilegeTypeState* state, int index);
    // Take the first occurrence, or the record at a position inside the list, out without deleting it; the caller
    // owns it from then on. A position outside the list changes nothing and answers null.
    void removeTypeState(CMPrivilegeTypeState* state);
    CMPrivilegeTypeState* removeTypeStateAt(int index);
    // Empties the list without deleting the records; the caller deletes them.
    void clearTypeStates();

    // The kind word of the granted object ("catalog", "schema", "table", "field" ...).
    std::string objectKind;
    std::string database;
    std::string schema;
    std::string object;
    // The column of a column privilege, the argument list of a function privilege.
    std::string columnOrArguments;
    std::string grantee;
    // The grantee as fetched from the server; empty for a new privilege.
    std::string fetchedGrantee;
    bool groupGrantee = false;

protected:
    CMPrivilege_PGSQL(const CMPrivilege_PGSQL& other) = default;

private:
    CMOwnedList<CMPrivilegeTypeState, TypeStateList> typeStates_;
};
