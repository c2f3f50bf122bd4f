// What the datasets need of a relational connection: run a statement over a session and hand its result back.
// Declared here, below the connection layer, which implements it and registers its factory with the application
// factory.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/ICSAppFactory.h"

class CMConnSession;
class CMObject;
class CMSQLResult;

class ICSConnRDBMS {
public:
    virtual ~ICSConnRDBMS() = default;
    // Runs the text and gives its first result that carries rows, with its dataset (earlier results are freed);
    // 0 or an error number of the error centre.
    virtual std::int32_t executeQuery(const std::string& sql, CMSQLResult*& result) = 0;
    // Finishes the result on the connection (its native result is freed) and deletes it; null is ignored.
    virtual void closeResult(CMSQLResult* result) = 0;
};

// `createConnection` makes a connection over the session (owned by the caller) for a server kind; null for a kind
// it does not serve.
class ICSConnFactory : public ICSFactory {
public:
    virtual ICSConnRDBMS* createConnection(std::int32_t serverKind, CMConnSession* session,
                                           CMConnSession* secondSession, CMObject* owner) = 0;
};
