// Object services of the server-level kinds: roles and their membership entries, users, groups and tablespaces, and
// of privileges (the grant entries of a role, user or group). None of them asks the server for used names: a copy
// made with names from the server keeps its own name, while the name check of a designer sees the model's lists.
#pragma once

#include <cstdint>

#include "engine/connections/CSObjectNamer.h"
#include "engine/session/CSSerializer.h"
#include "engine/session/services/CSObjectServices.h"

// Roles: the names of the server's roles (the container must be the server). A new role may log in no more than it
// may do anything else, inherits privileges and has no connection limit.
class CSRole_PGSQL : public CSObjectNamer, public CSNewObjectValuePreparator, public CSSerializer {
public:
    explicit CSRole_PGSQL(ICSAppFactory* appFactory) : CSObjectNamer(appFactory), CSSerializer(appFactory) {}
    void collectModelNames(CSUsedNames& usedNames, CMBase* container) override;
    void prepareNewObject(CMBase* object, std::int64_t serverVersion) override;
};

// Membership entries are named after roles, so their names are the server's role names.
class CSRoleMember_PGSQL : public CSObjectNamer, public CSNewObjectValuePreparator, public CSSerializer {
public:
    explicit CSRoleMember_PGSQL(ICSAppFactory* appFactory) : CSObjectNamer(appFactory), CSSerializer(appFactory) {}
    void collectModelNames(CSUsedNames& usedNames, CMBase* container) override;
    void prepareNewObject(CMBase* object, std::int64_t serverVersion) override;
};

class CSUser_PGSQL : public CSObjectNamer, public CSNewObjectValuePreparator, public CSSerializer {
public:
    explicit CSUser_PGSQL(ICSAppFactory* appFactory) : CSObjectNamer(appFactory), CSSerializer(appFactory) {}
    void collectModelNames(CSUsedNames& usedNames, CMBase* container) override;
    void prepareNewObject(CMBase* object, std::int64_t serverVersion) override;
};

class CSGroup_PGSQL : public CSObjectNamer, public CSNewObjectValuePreparator, public CSSerializer {
public:
    explicit CSGroup_PGSQL(ICSAppFactory* appFactory) : CSObjectNamer(appFactory), CSSerializer(appFactory) {}
    void collectModelNames(CSUsedNames& usedNames, CMBase* container) override;
    void prepareNewObject(CMBase* object, std::int64_t serverVersion) override;
};

// Tablespaces: the names of the tablespaces of the container's server. Structure synchronization compares copies
// reset like new tablespaces.
class CSTablespace_PGSQL : public CSObjectNamer, public CSSerializer, public CSNewObjectValuePreparator {
public:
    explicit CSTablespace_PGSQL(ICSAppFactory* appFactory) : CSObjectNamer(appFactory), CSSerializer(appFactory) {}
    void collectModelNames(CSUsedNames& usedNames, CMBase* container) override;
    void prepareNewObject(CMBase* object, std::int64_t serverVersion) override;
    void prepareSyncObject(CMBase* object, std::int32_t genParamValue,
                           const CMSQLGenParam::NameMappings& nameMappings) override;
};

// Grant entries collect no names; a new one names no object and holds one empty privilege-type entry.
class CSPrivilege_PGSQL : public CSObjectNamer, public CSSerializer, public CSNewObjectValuePreparator {
public:
    explicit CSPrivilege_PGSQL(ICSAppFactory* appFactory) : CSObjectNamer(appFactory), CSSerializer(appFactory) {}
    void prepareNewObject(CMBase* object, std::int64_t serverVersion) override;
};

// The kinds of this file, of schemas and of operator classes in the factories of the roles each serves.
void registerRoleServices(ICSAppFactory* appFactory);
