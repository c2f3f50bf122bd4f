// The object connection action as the layers below the connections see it: how work that runs SQL for a navigation
// object gets a session of the object's server on the object's database. Implemented by the connection layer.
#pragma once

#include <cstdint>

#include "engine/runtime/ICSAppFactory.h"

class CMConnSession;
class CMConnSessionConfig;
class CMContext;
class CMObject;

// Every operation answers 0 or an error number of the error centre. An object without a server answers 0 and
// leaves the out session null: callers check the session before they use it.
class ICSObjectConnAction {
public:
    virtual ~ICSObjectConnAction() = default;
    virtual std::int32_t acquireSession(CMObject* object, CMConnSession** session) = 0;
    // Gives the session back to the server's pool (closed when `close` is set).
    virtual std::int32_t releaseSession(CMObject* object, CMConnSession* session, bool close) = 0;
    // True for a session of the HTTP tunnel; false for null.
    virtual bool isHTTPSession(CMConnSession* session) = 0;
    // Cancels the statement running on the session.
    virtual std::int32_t cancelSession(CMObject* object, CMConnSession* session) = 0;
    // Cancels the running statement and makes the session refuse further statements.
    virtual std::int32_t stopSession(CMObject* object, CMConnSession* session) = 0;
};

class ICSObjectConnActionFactory : public ICSFactory {
public:
    // The action of the server kind (PostgreSQL and ODBC), null for other kinds; owned by the caller.
    virtual ICSObjectConnAction* create(std::int32_t serverKind, CMContext* context) = 0;
    // The same handing the configuration (not owned; may be null) down to the connection action.
    virtual ICSObjectConnAction* create(std::int32_t serverKind, CMConnSessionConfig* config, CMContext* context) = 0;
};

// The error text of callers that were handed no session for an object that needs one.
inline constexpr char kNoSessionForObject[] = "No connection session is available for this object.";
