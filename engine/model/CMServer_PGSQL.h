// CMServer_PGSQL: one saved PostgreSQL connection and what is known about the server behind it: the connection
// settings, its databases (the child holders), roles, the users and groups of servers before release 8.1,
// tablespaces, the server-wide privilege collection, and the version, last system OID and DateStyle read from it.
// Every object below a server asks it for the version and the last system OID.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMGroup_PGSQL.h"
#include "engine/model/CMOwnedList.h"
#include "engine/model/CMPrivilegeCollection_PGSQL.h"
#include "engine/model/CMRole_PGSQL.h"
#include "engine/model/CMServer.h"
#include "engine/model/CMServerSettings_PGSQL.h"
#include "engine/model/CMTablespace_PGSQL.h"
#include "engine/model/CMUser_PGSQL.h"

class CMServer_PGSQL : public CMServer {
public:
    enum Property : int {
        PropName = 0,                      // string
        PropOldName = 1,                   // string
        PropDisplayName = 2,               // string, read only
        PropActiveSessions = 3,            // int, read only
        PropServerEdition = 4,             // int: the version number the designers and generators build for
        PropServerVersionText = 5,         // string
        PropVirtualGroup = 6,              // object: a CMVirtualGroup, not owned
        PropServerType = 7,                // int, read only: 2
        PropSettings = 8,                  // object, read only: the CMServerSettings_PGSQL
        PropQueries = 9,                   // object list of CMQuery
        PropUsers = 10,                    // object list of CMUser_PGSQL (insert appends)
        PropRoles = 11,                    // object list of CMRole_PGSQL (insert appends)
        PropGroups = 12,                   // object list of CMGroup_PGSQL (insert appends)
        PropTablespaces = 13,              // object list of CMTablespace_PGSQL (insert appends)
        PropCatalogs = 14,                 // object list of CMCatalog_PGSQL (insert honours the index)
        PropPrivilegeCollection = 15,      // object, read only: the CMPrivilegeCollection_PGSQL (count 1)
        PropQueryGroups = 16,              // object list of CMVirtualGroup
        PropQueryExportProfiles = 17,      // object list of CMQueryExportProfile
        PropLastSystemOID = 18,            // unsigned
        PropConnectionId = 19,             // string
        PropCloudText2 = 20,               // string
        PropFlag21 = 21,                   // bool
        PropFlag22 = 22,                   // bool
        PropIsChanged = 23,                // bool
        PropCloudText3 = 24,               // string
        PropText25 = 25,                   // string
        PropText26 = 26,                   // string
        PropValue27 = 27,                  // int64
        PropValue28 = 28,                  // int64
        PropValue29 = 29,                  // int64
        PropSyncUserName = 30,             // bool
        PropSyncSSHUserName = 31,          // bool
        PropSyncHTTPUserName = 32,         // bool
        PropFlag33 = 33,                   // bool
        PropAlternativeUserName = 34,      // string
        PropAlternativeSSHUserName = 35,   // string
        PropAlternativeHTTPUserName = 36,  // string
        PropText37 = 37,                   // string
        PropDateStyle = 38,                // string
    };

    CMServer_PGSQL();
    // Deletes the settings, the databases, users, roles, groups, tablespaces and the privilege collection, each
    // once, then the generic server part.
    ~CMServer_PGSQL() override;

    // The databases, users, roles, groups and tablespaces, in this order, and last the settings object.
    std::vector<CMObject*> getSubObjects() const override;
    // A connection definition, not a copy of the server's contents: a new server with the name and parent link,
    // a clone of the settings, the version, last system OID and DateStyle, and the connection members the
    // connection windows keep (flags 21 and 23, the cloud identifiers, the synchronisation flags, flag 33 and the
    // alternative user names and text 37). No databases, users, roles, groups, tablespaces, queries or groups.
    CMServer_PGSQL* copy() const override;
    std::int32_t getServerType() const override;
    // 21 databases, 149 groups, 333 the privilege collections, 367 query-export profiles, 377 saved queries,
    // 395 roles, 501 tablespaces, 532 users; null for any other code (query groups included).
    COObjectListView* getObjectList(std::int32_t objectType) const override;
    CMServerSettings* getServerSettings() const override;
    std::uint64_t getServerVersion() const override;

    CMServerSettings_PGSQL* getSettings() const { return settings_.get(); }
    // The collection of grants on server-wide objects; it answers "@" and the server's name as its name.
    CMPrivilegeCollection_PGSQL* getPrivilegeCollection() const { return privilegeCollection_.get(); }

    // The databases are the child holders.
    COReadableList<CMHolder*>* getCatalogs() const { return getObjects(); }
    void addCatalog(CMCatalog_PGSQL* catalog);
    // Negative index, or one at or beyond the count: append; otherwise before that position.
    void insertCatalog(CMCatalog_PGSQL* catalog, int index);
    void removeCatalog(CMCatalog_PGSQL* catalog);

    COObjectList<CMUser_PGSQL>* getUsers() const { return users_.get(); }
    COObjectList<CMRole_PGSQL>* getRoles() const { return roles_.get(); }
    COObjectList<CMGroup_PGSQL>* getGroups() const { return groups_.get(); }
    COObjectList<CMTablespace_PGSQL>* getTablespaces() const { return tablespaces_.get(); }
    COObjectList<CMPrivilegeCollection_PGSQL>* getPrivilegeCollections() const { return privilegeCollections_.get(); }

    // Each makes the server the object's parent and appends it; the server owns it. No duplicate check.
    void addUser(CMUser_PGSQL* user);
    void addRole(CMRole_PGSQL* role);
    void addGroup(CMGroup_PGSQL* group);
    void addTablespace(CMTablespace_PGSQL* tablespace);
    // Each takes the first occurrence out without deleting it or touching its parent link; the caller owns it.
    void removeUser(CMUser_PGSQL* user);
    void removeRole(CMRole_PGSQL* role);
    void removeGroup(CMGroup_PGSQL* group);
    void removeTablespace(CMTablespace_PGSQL* tablespace);

    // The object whose unique identifier (its name) equals the text byte for byte, or null.
    CMCatalog_PGSQL* findCatalog(const std::string& uniqueIdentifier) const;
    CMUser_PGSQL* findUser(const std::string& uniqueIdentifier) const;
    CMRole_PGSQL* findRole(const std::string& uniqueIdentifier) const;
    CMGroup_PGSQL* findGroup(const std::string& uniqueIdentifier) const;
    CMTablespace_PGSQL* findTablespace(const std::string& uniqueIdentifier) const;

    // The server's version in the numeric form of server_version_num; 0 until known.
    std::int32_t serverVersion = 0;
    // The highest OID of the server's built-in objects; 0 until the server is fetched.
    std::uint32_t lastSystemOID = 0;
    // The DateStyle setting as "SHOW datestyle" reports it.
    std::string dateStyle;

private:
    std::unique_ptr<CMServerSettings_PGSQL> settings_;
    std::unique_ptr<CMPrivilegeCollection_PGSQL> privilegeCollection_;
    CMOwnedList<CMUser_PGSQL> users_;
    CMOwnedList<CMRole_PGSQL> roles_;
    CMOwnedList<CMGroup_PGSQL> groups_;
    CMOwnedList<CMTablespace_PGSQL> tablespaces_;
    // Lists the privilege collection without owning it.
    std::unique_ptr<COObjectList<CMPrivilegeCollection_PGSQL>> privilegeCollections_;
};
