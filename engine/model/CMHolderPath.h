// CMHolderPath: names the place of an object in the model tree by keys instead of pointers (project, server
// connection, database, schema), so the window history, command-line runs, find in database and the cloud centre
// can keep it across reloads and turn it back into holders.
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/CMStruct.h"

class CMBase;

class CMHolderPath : public CMStruct {
public:
    enum Property : int {
        PropProjectOwnerId = 0,  // string: the project's owner account identifier; empty for the local project
        PropProjectName = 1,     // string
        PropProjectKind = 2,     // int: 0 the local project, 1 a cloud project
        PropProjectId = 3,       // string: the project's cloud identifier
        PropConnectionId = 4,    // string: the server's connection identifier
        PropServerName = 5,      // string
        PropServerType = 6,      // int: the server's database kind
        PropCatalogName = 7,     // string: empty when the path ends above a database
        PropSchemaName = 8,      // string: empty when the path ends above a schema
    };

    CMHolderPath();

    // The string members by ids 0, 1, 3, 4, 5, 7, 8 and the integers by ids 2 and 6; the index is ignored.
    std::string* getStringRef(int propertyId, int index) override;
    std::int32_t* getIntRef(int propertyId, int index) override;

    // Empties every string and sets both integers to 0.
    virtual void clear();
    // All nine members equal: strings byte for byte up to the first NUL, integers by value.
    virtual bool equals(const CMHolderPath& other) const;
    virtual void assign(const CMHolderPath& other);
    // A new path with the same members; it belongs to the caller.
    virtual CMHolderPath* clone() const;

    // The names the jump records use for clear and equals.
    void reset() { clear(); }
    bool isEqual(const CMHolderPath& other) const { return equals(other); }

    // Fills the path from the place of the object: from its nearest holder (the object itself when it is one)
    // upwards, the nearest project, server, database and schema each give their keys; a level without such a
    // holder leaves its members as they are, and an object without any holder leaves the whole path. The model
    // takes no locks: the caller holds the read lock of the object's lock owner.
    void makeFromObject(CMBase* object);

    std::string projectOwnerId;
    std::string projectName;
    std::int32_t projectKind = 0;
    std::string projectId;
    std::string connectionId;
    std::int32_t serverType = 0;
    std::string serverName;
    std::string catalogName;
    std::string schemaName;
};
