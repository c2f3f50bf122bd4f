// The usage questions of the information pane: which objects an object uses, which objects use it, which relations
// lie in a tablespace, and which columns a table or view has. Each answer is a result set read straight from the
// server, handed over with its rows fetched; the service writes nothing into the model.
#pragma once

#include <cstdint>

#include "engine/runtime/ICSAppFactory.h"

class CMBase;
class CMSQLResult;

// What to ask about; the texts are not owned and may be null.
struct STObjectUsageTarget {
    std::uint32_t oid = 0;                 // 0: the model object's own OID
    const char* owner = nullptr;           // schema name
    const char* objectName = nullptr;
    const char* typeForFetch = nullptr;    // "TABLE", "VIEW", "COMPOSITE TYPE" ...; empty: the object's own kind
};

// Every operation returns 0 or an error code registered at the error centre. On success `result` is a result the
// caller owns and deletes (it may stay null when no statement ran or the statement gave none); after a failure a
// result that was made is the caller's too.
class ICSObjectDependencyService {
public:
    virtual ~ICSObjectDependencyService() = default;
    // The objects the target depends on.
    virtual std::int32_t fetchUsingObjects(CMBase* object, const STObjectUsageTarget& target,
                                           CMSQLResult** result) = 0;
    // The objects that depend on the target; of the target only its OID is read.
    virtual std::int32_t fetchUsedByObjects(CMBase* object, const STObjectUsageTarget& target,
                                            CMSQLResult** result) = 0;
    // The tables and indexes stored in the tablespace, over every database of its server.
    virtual std::int32_t fetchTablespaceObjects(CMBase* tablespace, CMSQLResult** result) = 0;
    // The columns of a table or view.
    virtual std::int32_t fetchColumns(CMBase* object, const STObjectUsageTarget& target, CMSQLResult** result) = 0;
};

class ICSObjectDependencyServiceFactory : public ICSFactory {
public:
    // A new service owned by the caller for the database kind (2 PostgreSQL), null for other kinds.
    virtual ICSObjectDependencyService* createService(std::int32_t databaseKind) = 0;
};
