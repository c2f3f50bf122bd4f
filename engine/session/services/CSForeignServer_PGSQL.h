// Object services of foreign servers and what hangs below them: their options, their user mappings and the options
// of a user mapping. Foreign servers belong to a database, so their names are free or taken among the database's
// foreign servers.
#pragma once

#include <cstdint>

#include "engine/connections/CSObjectNamer.h"
#include "engine/session/CSSerializer.h"
#include "engine/session/services/CSObjectServices.h"

class CSForeignServer_PGSQL : public CSObjectNamer, public CSSerializer, public CSNewObjectValuePreparator {
public:
    explicit CSForeignServer_PGSQL(ICSAppFactory* appFactory) : CSObjectNamer(appFactory), CSSerializer(appFactory) {}

    // The names of the foreign servers of the database that holds the container (the container itself when it is
    // one); a container in no database adds nothing.
    void collectModelNames(CSUsedNames& usedNames, CMBase* container) override;
    // Empty names, owner, comment, server type and version; the wrapper "postgres_fdw". The OID, access list,
    // host, port, database name, options text and both lists stay.
    void prepareNewObject(CMBase* object, std::int64_t serverVersion) override;
};

class CSForeignServerOption_PGSQL : public CSObjectNamer, public CSNewObjectValuePreparator {
public:
    explicit CSForeignServerOption_PGSQL(ICSAppFactory* appFactory) : CSObjectNamer(appFactory) {}
    // Empty option name, old name and value.
    void prepareNewObject(CMBase* object, std::int64_t serverVersion) override;
};

class CSForeignServerUserMapping_PGSQL : public CSObjectNamer, public CSSerializer, public CSNewObjectValuePreparator {
public:
    explicit CSForeignServerUserMapping_PGSQL(ICSAppFactory* appFactory)
        : CSObjectNamer(appFactory), CSSerializer(appFactory) {}
    // Empty names and foreign server name; user and password emptied through their setters, so the options "user"
    // and "password" hold the empty value (added when missing).
    void prepareNewObject(CMBase* object, std::int64_t serverVersion) override;
};

class CSForeignServerUserMappingOption_PGSQL : public CSObjectNamer, public CSNewObjectValuePreparator {
public:
    explicit CSForeignServerUserMappingOption_PGSQL(ICSAppFactory* appFactory) : CSObjectNamer(appFactory) {}
    // Empty option name, old name and value.
    void prepareNewObject(CMBase* object, std::int64_t serverVersion) override;
};

// The four kinds in the factories of the roles each serves.
void registerForeignServerServices(ICSAppFactory* appFactory);
