// The base of the PostgreSQL model classes and the question every built-in capable object answers: is it one of
// the server's own objects (a system item)? The rules by which the classes answer it live here once.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/CMObject.h"

class CMCatalog_PGSQL;
class CMProject;
class CMSchema_PGSQL;
class CMServer_PGSQL;

// Implemented by the PostgreSQL classes of which the server ships built-in objects. Objects are always deleted
// through their model class, never through this interface.
class ICMSystemItemCandidate {
public:
    // True when the object is a built-in object of its server; changes nothing.
    virtual bool isSystemItem() const = 0;

protected:
    ~ICMSystemItemCandidate() = default;
};

class CMDatabaseEntity_PGSQL : public CMBase {
public:
    // Every subclass passes its own object-type code.
    explicit CMDatabaseEntity_PGSQL(std::int32_t objectType);

    // PostgreSQL (2).
    std::int32_t getServerType() const override;

    // The nearest holder of that class at or above this object, or null.
    CMServer_PGSQL* getServer() const;
    CMCatalog_PGSQL* getCatalog() const;
    CMSchema_PGSQL* getSchema() const;
    CMProject* getProject() const;

protected:
    CMDatabaseEntity_PGSQL(const CMDatabaseEntity_PGSQL& other) = default;

    // For the copy operations of classes whose copies stay in the source's virtual group: gives the new copy
    // this object's group and answers it.
    template <class T>
    T* keepVirtualGroup(T* copied) const {
        copied->setVirtualGroup(getVirtualGroup());
        return copied;
    }
};

// Whether any model object is a system item: objects that are no candidates never are.
bool isCMObjectSystemItem(const CMObject* object);

// The nearest PostgreSQL server at or above the object, or null.
CMServer_PGSQL* findServer_PGSQL(const CMBase* object);

// The OID rule: the object hangs under a PostgreSQL server and its OID, compared as an unsigned 32-bit number, is
// not greater than that server's last system OID. An OID of 0 names an object that is not on the server yet and
// never counts.
bool isSystemItemByOID(const CMBase* object, std::uint32_t oid);
// The table rule: the same comparison for the signed 64-bit OID of a table; a table that does not pass it counts
// when it is a partition. A table whose OID is 0 is not on the server yet and never counts.
bool isSystemTableByOID(const CMBase* table, std::int64_t oid, bool isPartition);
// The database rule's name part: "template0", ignoring ASCII case.
bool isSystemDatabaseName(const std::string& name);
// The schema rule: "information_schema", or a name whose first three characters are "pg_", ignoring ASCII case.
bool isSystemSchemaName(const std::string& name);
