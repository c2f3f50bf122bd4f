// CMCatalog: the database-kind-independent layer of a database on a server. Its child holders are its schemas;
// it keeps the saved queries and query-export profiles kept at database level. Each kind derives its own class.
#pragma once

#include <cstdint>

#include "engine/model/CMQueryHolder.h"

class CMServer;

class CMCatalog : public CMQueryHolder {
public:
    // Property ids of the database level (the kinds' database accessors serve them under these ids).
    enum Property : int {
        PropName = 0,                  // string
        PropOldName = 1,               // string
        PropDisplayName = 2,           // string, read only
        PropQueries = 22,              // object list
        PropQueryGroups = 24,          // object list
        PropQueryExportProfiles = 25,  // object list
    };

    // Databases are not copied through this operation: the kind's class copies.
    CMCatalog* copy() const override;
    // The server that holds this database, or null.
    CMServer* getServer();

protected:
    explicit CMCatalog(std::int32_t objectType);
    ~CMCatalog() override;
};
